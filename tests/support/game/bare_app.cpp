/*
 * Puts the generated data into the working folder, as a link to its folder or as one pack, and
 * installs a bare application and menu options that the destructor takes away again. Both data
 * functions depend on the current working folder, so enter the test's own folder before calling
 * them.
 */
#include "tests/support/game/bare_app.h"

#include <filesystem>

#include "tests/support/platform/sandbox.h"
#include "tools/datagen/formats/pack_writer.h"

namespace test {

using namespace zb_skateboarding;

void LinkAssets() {
    std::filesystem::create_directory_symlink(BinFolder() / "assets", "assets");
}

void PackAssets() {
    const std::filesystem::path folder = BinFolder() / "assets";
    datagen::CPackWriter pack;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string contents = ReadFile(entry.path());
        // Names are kept relative to the folder and with forward slashes: "assets/a/b.xml" goes in
        // as "a/b.xml".
        pack.Add(entry.path().lexically_relative(folder).generic_string(),
                 {reinterpret_cast<const uint8_t*>(contents.data()), contents.size()});
    }
    WriteFile(kPackFile, pack.Build());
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
