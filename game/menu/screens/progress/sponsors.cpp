/*
 * Shows the five sponsors of the level that the spinner names, along with totals over all levels.
 * Nothing is stored here: whether a sponsor is signed is read from the lock state of its item each
 * time a page shows, and the boss challenges are counted from the tour's lock states. The rows of
 * kSponsors follow the level numbers, and its columns follow kItemKinds.
 */
#include "game/menu/screens/progress/sponsors.h"

#include <algorithm>

#include "engine/core/io/text.h"
#include "game/base/options/levels.h"
#include "game/save/save_load.h"
#include "game/save/unlockables_mgr.h"

namespace menus {
namespace {

struct Sponsor {
    std::string_view name;
    std::string_view item;
};

constexpr uint32_t kRowCount = 5;
// A sponsor's column decides its kind, so moving an entry within a level in kSponsors also changes
// the kind shown beside it.
constexpr std::string_view kItemKinds[kRowCount] = {"HELMETS", "SHIRTS", "DECKS", "SHOES", "WHEELS"};

/// By level; the skate park has none.
// clang-format off
constexpr Sponsor kSponsors[][kRowCount] = {
    {{"TIN LID HELMETS", "tinlid"}, {"OTTER SHED", "otter"}, {"NUT & BOLT'S SKATESHOP", "nutbolt"},
     {"NEWT STEP", "newtstep"}, {"ORBIT WORKS", "orbit"}},
    {{"NOGGIN BOX", "noggin"}, {"KELP COVE SHORES", "kelpcove"}, {"CUB PLANK", "cubplank"},
     {"QUIET KICKS", "quietkicks"}, {"ROLLAWHIRL", "rollawhirl"}},
    {{"CAP LAB HELMETS", "caplab"}, {"ODDBALL THREADS", "oddball"}, {"HAUSA DECKS", "hausadeck"},
     {"KERB HOPPER SHOES", "kerbhopper"}, {"SPINNY THINGS", "spinnythings"}},
    {{"ACORNCAP HELMETS", "acorncap"}, {"JOLLY OLD TURRETVALE", "turretvale"}, {"DR. FINEPLY", "fineply"},
     {"HALDISHOE", "haldishoe"}, {"PITCH HUBS", "pitchhubs"}},
};
// clang-format on

/// Of the sponsors that the pages list; a challenge may sign more than one. A boss challenge signs an ultimate one.
constexpr int32_t kSponsorTotal = std::size(kSponsors) * kRowCount;
constexpr int32_t kUltimateSponsorTotal = 3;
// The values are frame numbers of the row icons, so their order matters: 0 is signed and 1
// unsigned.
enum IconFrame : uint32_t { kFrameSigned, kFrameUnsigned };

bool IsSigned(const Sponsor& sponsor) {
    // Only the selectable state counts as signed; every other lock state shows as unsigned.
    return Unlockables().GetItemState(sponsor.item) == kLockSelectable;
}

int32_t CountSigned() {
    int32_t count = 0;
    for (const auto& level : kSponsors) count += static_cast<int32_t>(std::ranges::count_if(level, IsSigned));
    return count;
}

/// `suffixes` are challenge ids without their level's prefix.
int32_t CountCompleted(std::initializer_list<std::string_view> suffixes) {
    int32_t count = 0;
    // The loop number serves as the level number for GetLevelIdPrefix, so the rows of kSponsors
    // must stay in level order.
    for (int32_t level = 0; level < std::ssize(kSponsors); ++level) {
        for (const std::string_view suffix : suffixes)
            count += GetTourLockState(std::string(GetLevelIdPrefix(level)).append(suffix)) == kLockCompleted;
    }
    return count;
}

}  // namespace

CMenuStateSponsors::CMenuStateSponsors()
    : CSpinnerScreen("SponsorsMenu", "menus/Sponsors/menu_sponsors.osf",
                     {"LevelSpinner", "BTN_SCROLL_L", "BTN_SCROLL_R"}) {
    AddWheelList({"BTN_SCROLL_L", "BTN_SCROLL_R", "Sponsor_Name_001", "Unlocked_Items_005"});
}

void CMenuStateSponsors::ShowPage(uint32_t index) {
    // An index past the table has no sponsors to show: the rows are left alone and only the totals
    // are set.
    if (index < std::size(kSponsors)) RefreshSponsors(index);
    ShowSponsorCounts();
}

void CMenuStateSponsors::RefreshSponsors(uint32_t level) {
    for (uint32_t row = 0; row < kRowCount; ++row) {
        const Sponsor& sponsor = kSponsors[level][row];
        const bool isSigned = IsSigned(sponsor);
        // Sets font and caption together, so that a sponsor's name and its kind always look alike.
        // Both texts show for unsigned sponsors too, in the locked font.
        const auto show = [&](const std::string& element, std::string_view text) {
            SetElementFont(element, isSigned ? kOpenFont : kLockedFont);
            SetElementCaption(element, text);
        };
        show(Format("Sponsor_Name_%03u", row + 1), sponsor.name);
        show(Format("Unlocked_Items_%03u", row + 1), kItemKinds[row]);
        SetElementFrame(Format("icon_square%u", row + 1), isSigned ? kFrameSigned : kFrameUnsigned);
    }
}

void CMenuStateSponsors::ShowSponsorCounts() {
    // These totals cover all levels, not just the one on the page. The element names, odd signs
    // included, have to match the scene's.
    SetElementCaption("Total_Sponsors_Signed:_#'s", Format("%i OF %i", CountSigned(), kSponsorTotal));
    SetElementCaption("Ultimate_Skate_Park_Sponsors_#'s",
                      Format("%i OF %i", CountCompleted({"B_1"}), kUltimateSponsorTotal));
}

}  // namespace menus
