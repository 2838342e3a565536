/*
 * Sets up saving to disk with scripted answers in place of a person's. The constructor connects
 * the dialogs to the saver and registers the document sections before the saver and the stores,
 * then loads the unlockable items.
 */
#include "tests/support/game/saving_app.h"

#include "game/base/options/display_options.h"
#include "game/base/options/gameplay_options.h"
#include "game/base/options/sound_options.h"
#include "game/save/hall_of_fame.h"
#include "game/save/storage/user_data_folder.h"
#include "game/save/unlockables_mgr.h"
#include "platform/os/file_system.h"

namespace test {

using namespace zb_skateboarding;

bool CScriptedDialogs::Show(std::string_view message, std::span<const DSAnswer> /*answers*/,
                            int32_t /*selectedButton*/) {
    // Each call uses up one refusal: with 2 set, two calls fail and the third succeeds. A refused
    // question is neither recorded nor given a button from the list.
    if (refusals-- > 0) return false;
    questions.emplace_back(message);
    m_answer = buttons.empty() ? 0 : buttons.front();
    if (!buttons.empty()) buttons.pop_front();
    return true;
}

std::filesystem::path SaveFolder() {
    return platform::ToDiskPath(GetUserDataFolder(true));
}

CSavingApp::CSavingApp() : saver(kCompanyFolder, kProductFolder) {
    if (!std::filesystem::exists("assets")) LinkAssets();
    saver.SetDialogSystem(&dialogs);
    SaveLoad().RegisterSection(DisplayOptions());
    SaveLoad().RegisterSection(SoundOptions());
    SaveLoad().RegisterSection(GameplayOptions());
    SaveLoad().RegisterSection(HallOfFame());
    SaveLoad().SetDataSaver(&saver);
    SaveLoad().RegisterStores();
    App().GetManagers().unlockables = CreateObject<CUnlockablesMgr>();
    EXPECT_TRUE(App().Get<CUnlockablesMgr>().LoadItems("assets/variables.xml"));
    MenuOptions().SetCurrentLevel(0);
}

CSavingApp::~CSavingApp() {
    // These documents outlive this object, so they are reset here, while the saver that SaveLoad
    // was given still exists.
    SaveLoad() = {};
    HallOfFame() = {};
    DisplayOptions() = {};
    SoundOptions() = {};
    GameplayOptions() = {};
}

}  // namespace test
