#include "game/app/game_main.h"

#include <cstdlib>

#include "engine/startup/engine_kinds.h"
#include "game/app/command_line.h"
#include "game/app/skateboarding_app.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/options/menu_options.h"
#include "platform/os/heap_block.h"

namespace zb_skateboarding {
namespace {

/// The engine's own reason, such as a display that doesn't answer, tells the user more than the step that failed.
[[noreturn]] void FailToStart(const char* step) {
    CheckEngineError();
    FatalError("%s", step);
}

}  // namespace

void StartGame(std::string_view commandLine) {
    // A refusal only costs the memory that the heap holds between levels.
    (void)platform::MapLargeBlocksOnTheirOwn();
    RegisterEngineKinds();
    const OrmoMemConfig memory;
    if (!OrmoMemLazyInit(&memory)) FailToStart("The engine did not start.");

    SetApp(CreateObject<CSkateboardingApp>());
    if (!FindApp()) FatalError("Error creating main application object!");
    ApplySwitches(commandLine, SwitchGroup::kBeforeStartUp);
    if (!App().PreInitialize()) FailToStart("Error pre-initializing main application object!");

    SetMenuOptions(CreateObject<CMenuOptions>());
    if (!FindMenuOptions()) FatalError("Error creating menu options object!");
    if (!MenuOptions().Init()) FatalError("Error initializing menu options object!");

    ApplySwitches(commandLine, SwitchGroup::kBeforeInitialize);
    if (!App().Initialize()) FailToStart("Error initializing main application object!");
    ApplySwitches(commandLine, SwitchGroup::kAfterInitialize);
}

int GameMain(std::string_view commandLine) {
    StartGame(commandLine);
    App().Run();
    const bool endedWell = App().CheckHowTheRunEnded();
    ShutdownGame();
    return endedWell ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace zb_skateboarding
