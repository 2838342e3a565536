/// One game at a time for each user. A player's second start asks the first to raise its window, and ends; if the
/// first is quitting meanwhile, the second starts in its place. A script's start asks nothing of the first, and only
/// waits as long to see whether it quits.
#pragma once

#include <string>

namespace zb_skateboarding {

/// How long a second start waits for the first to take its request (a running game looks once a second) or to end.
inline constexpr unsigned kInstanceAnswerMs = 2000;

enum class InstanceClaim {
    kClaimed,           ///< This process is the one, until it ends; also where no lock can be made at all.
    kOtherCameForward,  ///< Another game runs, and has taken the request to raise its window.
    kOtherRuns,  ///< Another game still holds the lock and has not taken a request (none was made, or it is busy).
};

enum class InstanceRequest {
    kAskToComeForward,  ///< A player's start: the other is asked to raise its window, and given time to answer.
    kAskNothing,        ///< A script's start: the other is left alone, but may still quit meanwhile.
};

InstanceClaim ClaimSingleInstance(InstanceRequest request = InstanceRequest::kAskToComeForward);

/// The file whose lock the one instance holds.
std::string GetInstanceLockPath();

/// Whether a second start has asked for the window since the last call.
[[nodiscard]] bool TakeRaiseRequest();

}  // namespace zb_skateboarding
