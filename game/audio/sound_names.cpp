#include "game/audio/sound_names.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "engine/core/object/object.h"
#include "game/base/data/xml_loader.h"
#include "game/base/diagnostics/fatal_error.h"

namespace zb_skateboarding {
namespace {

/// The names of PlaySound, PlayLevelSound and the samples of the menus and the developer keys.
constexpr std::string_view kGameSounds[] = {
    "AMBIENT_GAUNTLET",
    "BAIL",
    "BOOST",
    "CHALLENGE_FAILURE",
    "CHALLENGE_LANCESAURUS_GROWL",
    "CHALLENGE_NEW",
    "CHALLENGE_PICKUP_ITEM",
    "CHALLENGE_PICKUP_TOKEN",
    "CHALLENGE_SUCCESS",
    "COLLIDE",
    "COMBO_LANDED",
    "FLIP",
    "GAP",
    "GRAB",
    "GRIND",
    "JUICE_FULL",
    "LAND",
    "MENU_CLICK1",
    "MENU_SCREENWIPE1",
    "OLLIE",
    "POWER_SLIDE",
    "POWERUP_GET",
    "ROLL",
    "SAMPLE_CORLA",
    "SAMPLE_QUIM",
    "STAMP",
    "TELEPORT",
    "TIMER_TICK",
};

/// The names of PlayMenuSound: the clicks and the screen wipes.
constexpr std::string_view kMenuSounds[] = {
    "MENU_BACK1",       "MENU_CLICK1",      "MENU_ROLLOVER1",   "MENU_SCREENWIPE1",
    "MENU_SCREENWIPE2", "MENU_SCREENWIPE3", "MENU_SCREENWIPE4",
};

/// The names that a sounds file defines, of one kind of element.
class CSoundNameReader : public CXMLLoader {
public:
    explicit CSoundNameReader(std::string_view element) : m_element(element) {}
    const std::vector<std::string>& GetNames() const { return m_names; }

private:
    void OnElement(const CXmlTag& tag) override {
        if (tag.Is(m_element)) m_names.emplace_back(tag.GetText("name"));
    }

    std::string_view m_element;
    std::vector<std::string> m_names;
};

std::vector<std::string> ReadNames(const std::string& file, std::string_view element) {
    const auto reader = CreateObject<CSoundNameReader>(element);
    (void)ParseSettingsFile(*reader, file);  // true, or the file's fault was fatal
    return reader->GetNames();
}

template <class Names>
void RequireNames(const Names& wanted, const std::vector<std::string>& defined, std::string_view file,
                  std::string_view element) {
    for (const std::string_view name : wanted) {
        if (std::ranges::find(defined, name) == defined.end())
            FatalError("%.*s error: the game plays the sound \"%.*s\", which no \"%.*s\" element defines.",
                       static_cast<int>(file.size()), file.data(), static_cast<int>(name.size()), name.data(),
                       static_cast<int>(element.size()), element.data());
    }
}

}  // namespace

void CheckSoundNames(const std::string& folder) {
    RequireNames(kMenuSounds, ReadNames(folder + "menu_sounds.xml", "menu"), "menu_sounds.xml", "menu");
    std::vector<std::string> events = ReadNames(folder + "sounds.xml", "event");
    std::ranges::copy(ReadNames(folder + "menu_sounds.xml", "event"), std::back_inserter(events));
    RequireNames(kGameSounds, events, "sounds.xml", "event");
}

}  // namespace zb_skateboarding
