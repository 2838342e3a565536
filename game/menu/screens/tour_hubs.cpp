/*
 * Runs the screens that are tables of buttons: the hub adds the table's names to the layout
 * elements and turns a press into the target beside the name. The tour's summary needs no more
 * than its table. The tour's home also brings the tour's skater into the preview and saves in the
 * first update after entry, and the settings save the options before going back. Where back leads
 * is kept in the menu manager, and the tour's home registers itself there on entry.
 */
#include "game/menu/screens/tour_hubs.h"

#include <algorithm>

#include "game/base/game_env.h"
#include "game/base/options/menu_options.h"
#include "game/base/tricks/trick_manager.h"
#include "game/menu/layers/backgrounds.h"
#include "game/menu/layers/skater_background.h"
#include "game/save/save_load.h"
#include "game/skater/custom/custom_skater_object.h"

namespace menus {
namespace {

constexpr MenuLink kHomeLinks[] = {
    {"TourPlayGameButton", kScreenLoading},          {"TourSelectLevelButton", kScreenSelectLevel},
    {"TourSelectSkaterButton", kScreenSelectPlayer}, {"TourCustomizeSkaterButton", kScreenCustomizeSkater},
    {"TourSummaryButton", kScreenTourSummary},       {"TourSettingsButton", kScreenSettings},
    {"TourExitMainMenuButton", kScreenMainMenu},
};

constexpr MenuLink kSummaryLinks[] = {
    {"TourChallengesButton", kScreenChallenges}, {"TourTrickListButton", kScreenTrickBook},
    {"TourSponsorsButton", kScreenSponsors},     {"TourGoodiesButton", kScreenGoodies},
    {"TourCreditsButton", kScreenCredits},
};

constexpr MenuLink kSettingsLinks[] = {
    {"ControlsButton", kScreenControls},
    {"DisplayButton", kScreenDisplayOptions},
    {"SoundButton", kScreenSoundOptions},
};

void AdoptTourSkater() {
    CCustomSkaterManager& skaters = Env().Get<CCustomSkaterManager>();
    // Syncing comes first, since its result names the skater to select for the first player. The
    // body option is then taken from the custom skater's record before his unique tricks are
    // built.
    skaters.SelectSkater(0, skaters.SyncCurrentSkater(0));
    MenuOptions().SetCustomBody(skaters.GetSkaterRecord(kCustomSkater)[eSEL_BODY]);
    MenuOptions().GetTrickManager().BuildCustomSkaterUniqueTricks();
}

}  // namespace

// Only the span is kept, so the table must outlive the screen; the tables above are constants with
// static storage.
CMenuStateHub::CMenuStateHub(std::string name, std::string_view scenePath, std::span<const MenuLink> links,
                             uint32_t layerFlags)
    : CSkateboardingMenuBase(std::move(name), scenePath, layerFlags), m_links(links) {}

void CMenuStateHub::ListLayoutElements(std::vector<std::string_view>& names) const {
    CSkateboardingMenuBase::ListLayoutElements(names);
    for (const MenuLink& link : m_links) names.push_back(link.button);
}

void CMenuStateHub::OnButtonPressed(std::string_view name) {
    // A name that is not in the table leaves the target alone, and if a name stood there twice,
    // the first entry would win.
    const auto link = std::ranges::find(m_links, name, &MenuLink::button);
    if (link != m_links.end()) SetTarget(link->target);
}

CMenuStateTourHome::CMenuStateTourHome() : CMenuStateHub("TourHomeMenu", "menus/Tourhome/Tourhome.osf", kHomeLinks) {}

void CMenuStateTourHome::Enter(bool asScreen) {
    CMenuStateHub::Enter(asScreen);
    // The tour's skater is selected before ShowSkater marks the preview for a rebuild.
    AdoptTourSkater();
    ShowSkater();
    GetManager().RefreshLevelBackground();
    // Without this, the settings opened from here would go back to whichever screen was registered
    // before.
    GetManager().SetSettingsReturnScreen(kScreenTourHome);
    // The save itself waits for Update, which clears the flag as it reads it: one entry gives one
    // save, and a failed one is not repeated by each update.
    m_savePending = true;
}

void CMenuStateTourHome::ShowSkater() {
    CCustomSkaterObject& preview = *GetManager().GetPreviewSkater();
    preview.MarkForRebuild();
    preview.SetBlinkEnabled(true);
    preview.SetSpinEnabled(false);
    preview.SetIdleAnimationsEnabled(true);
    GetManager().ShowSkaterBackground(true, false);
    GetManager().GetSkaterBackground()->ResetLights();
}

void CMenuStateTourHome::OnReady() {
    GetManager().SetMenuMode(kMenuModeInTour);
}

void CMenuStateTourHome::Update(float seconds) {
    CMenuStateHub::Update(seconds);
    // False only in the tutorial or without a slot, where there is nothing to save; a failed write is the save dialogs'
    // to tell.
    if (std::exchange(m_savePending, false)) (void)SaveLoad().SaveTour();
}

void CMenuStateTourHome::Exit() {
    // There may be no background menu, hence the test.
    if (CBackgroundMenu* background = GetManager().GetBackgroundMenu()) background->ResetSkaterPanel();
    CMenuStateHub::Exit();
}

void CMenuStateTourHome::GoTo(int32_t) {
    // The id is ignored: GoTo leads to the main menu, while the buttons set their own targets.
    CMenuStateHub::GoTo(kScreenMainMenu);
}

CMenuStateTourSummary::CMenuStateTourSummary()
    : CMenuStateHub("TourSummaryMenu", "menus/Toursummary/Toursummary.osf", kSummaryLinks) {}

CMenuStateSettings::CMenuStateSettings()
    : CMenuStateHub("SettingsMenu", "menus/Settings/Settings.osf", kSettingsLinks) {}

void CMenuStateSettings::GoTo(int32_t) {
    // A failed write is the save dialogs' to tell.
    (void)SaveLoad().SaveGlobalData();
    // The return is not held up by the result of the save.
    CMenuStateHub::GoTo(GetManager().GetSettingsReturnScreen());
}

}  // namespace menus
