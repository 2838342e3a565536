// "challenges.xml": what the menus say about each challenge.

#include "game/base/data/xml_loader.h"
#include "game/base/game_env.h"
#include "game/base/options/menu_options.h"

namespace zb_skateboarding {
namespace {

// Passes each "challenge" element to the menu options as it is met and keeps nothing itself.
// Entries are keyed by "name", so a later element with the same name replaces the earlier one.
class CChallengeInfoLoader : public CXMLLoader {
    void OnElement(const CXmlTag& tag) override {
        if (!tag.Is("challenge")) return;
        MenuOptions().SetChallengeInfo(tag.GetText("name"),
                                       {std::string(tag.GetText("text")), std::string(tag.GetText("NPCName"))});
    }
};

}  // namespace

// The loader stores through `MenuOptions()`, not through this object, so SetMenuOptions must have
// run first.
bool CMenuOptions::LoadChallengeInfo(std::string_view fileName) {
    return ParseSettingsFile(*CreateObject<CChallengeInfoLoader>(), fileName);
}

}  // namespace zb_skateboarding
