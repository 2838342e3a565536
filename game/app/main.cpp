#include <cstdlib>

#include "game/app/command_line.h"
#include "game/app/game_main.h"
#include "game/app/single_instance.h"
#include "platform/os/crash_report.h"

int main(int argc, char** argv) {
    using namespace zb_skateboarding;
    platform::InstallCrashHandler();
    if (!ClaimSingleInstance()) return EXIT_SUCCESS;
    return GameMain(JoinArguments({argv, static_cast<size_t>(argc)}));
}
