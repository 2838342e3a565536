/// The start-up switches. A switch counts wherever its text occurs in the command line, with case, and they are tested
/// in a fixed order, so that of two that set the same thing the later in that order wins.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zb_skateboarding {

/// Each group is applied once what it acts on exists.
enum class SwitchGroup { kBeforeStartUp, kBeforeInitialize, kAfterInitialize };

/// The arguments joined by blanks. The program's own path is left out, since it could hold a switch.
std::string JoinArguments(std::span<const char* const> argv);

void ApplySwitches(std::string_view commandLine, SwitchGroup group);

/// The first switch of a run for a script ("/SMOKETEST=", "/TIMEDEMO", "/PLAYBACK" or "/RECORD") in the command line,
/// matched as every switch is; empty for a player's run.
std::string_view FindScriptSwitch(std::string_view commandLine);

}  // namespace zb_skateboarding
