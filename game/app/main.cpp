/*
 * Sets up the process's handlers, claims the place of the one running game, and then either hands
 * over to `GameMain` or ends. The command line is joined before the claim, because a script switch
 * in it decides both what the claim asks of another game and how a refusal ends.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/app/command_line.h"
#include "game/app/game_main.h"
#include "game/app/single_instance.h"
#include "game/base/diagnostics/fatal_error.h"
#include "platform/os/crash_report.h"
#include "platform/os/stop_signal.h"

int main(int argc, char** argv) {
    using namespace zb_skateboarding;
    // The handlers come first, so that a failure while claiming the instance is covered too.
    platform::InstallCrashHandler();
    platform::InstallStopSignalHandlers();
    ReportUncaughtExceptions();
    const std::string commandLine = JoinArguments({argv, static_cast<size_t>(argc)});
    // A script's run beside a player's game would write the same saves and options as that game, under its feet.
    const std::string_view scriptSwitch = FindScriptSwitch(commandLine);
    switch (
        ClaimSingleInstance(scriptSwitch.empty() ? InstanceRequest::kAskToComeForward : InstanceRequest::kAskNothing)) {
        case InstanceClaim::kClaimed: return GameMain(commandLine);
        case InstanceClaim::kOtherCameForward:
            std::fprintf(stderr, "Another Zelbrink Skateboarding game is running, and was brought forward.\n");
            return EXIT_SUCCESS;
        case InstanceClaim::kOtherRuns: break;
    }
    // Only `kOtherRuns` gets here, as the other cases return.
    if (scriptSwitch.empty()) {
        std::fprintf(stderr,
                     "Another Zelbrink Skateboarding game is running, and was asked to come forward; it has not "
                     "answered yet.\n");
        return EXIT_SUCCESS;
    }
    // The switch is a view, which need not end in a null, so its length is passed with it.
    FatalError(
        "Cannot run %.*s: another Zelbrink Skateboarding game is running for this user (it holds %s), and the "
        "two would write the same saved games. Quit it first.",
        static_cast<int>(scriptSwitch.size()), scriptSwitch.data(), GetInstanceLockPath().c_str());
}
