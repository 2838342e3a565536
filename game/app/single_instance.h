/// One game at a time for each user. A second start asks the first to raise its window, and ends; if the first is
/// quitting meanwhile, the second starts in its place.
#pragma once

#include <string>

namespace zb_skateboarding {

/// How long a second start waits for the first to take its request (a running game looks once a second) or to end.
inline constexpr unsigned kInstanceAnswerMs = 2000;

/// False when another instance runs. Otherwise this process is the one, until it ends.
bool ClaimSingleInstance();

/// The file whose lock the one instance holds.
std::string GetInstanceLockPath();

/// Whether a second start has asked for the window since the last call.
bool TakeRaiseRequest();

}  // namespace zb_skateboarding
