/*
 * Gives a test the game's global app and menu options, with a data loader and input managers but
 * nothing started, and clears both globals when the `CBareApp` goes.
 */
#include "tests/support/bare_app.h"

#include <filesystem>

#include "tests/support/sandbox.h"

namespace test {

using namespace zb_skateboarding;

void LinkAssets() {
    // The link is made in the current folder, and this throws if "assets" is already there.
    std::filesystem::create_directory_symlink(BinFolder() / "assets", "assets");
}

CBareApp::CBareApp() {
    SetApp(CreateObject<CSkateboardingApp>());
    SetMenuOptions(CreateObject<CMenuOptions>());
    App().GetManagers().dataLoader = MakeDataLoader();
    for (auto& input : App().GetManagers().input) input = CreateObject<CInputMgr>();
}

CBareApp::~CBareApp() {
    SetApp(nullptr);
    SetMenuOptions(nullptr);
}

}  // namespace test
