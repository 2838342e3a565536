/*
 * Counts the level's tokens and stamps afresh from the saved tour, once at the start and again
 * after each event that adds one. The event only chooses which tally pops; the numbers come from
 * the save data.
 */
#include "game/hud/widgets/tallies.h"

#include "game/base/options/menu_options.h"
#include "game/hud/widgets/parts.h"
#include "game/save/save_load.h"
#include "game/save/tokens.h"

namespace zb_skateboarding {
namespace {

constexpr float kGrowth = 0.5f;

void ShowTally(COverlayElement& tally, uint32_t count, uint32_t total) {
    tally.SetVisible(total > 0);
    tally["count"].SetText(FormatCount(count, total));
}

}  // namespace

CHUDTallies::CHUDTallies(const HudContext& context)
    : m_group(context.Get(kLayerGoals, "tallies")),
      m_fader(m_group.Add<CFader>()),
      m_tokenPopper(m_group["tokens"].Add<CPopper>(kGrowth)),
      m_stampPopper(m_group["stamps"].Add<CPopper>(kGrowth)) {
    Recount();
    m_fader.Show();
}

void CHUDTallies::OnEvent(const Event& event) {
    if (event.Is(CLASS_SKATER, SKATER_EVENT_COLLECT_TOKEN)) {
        m_tokenPopper.Pop();
        Recount();
    } else if (event.Is(CLASS_CHALLENGE, CHALLENGE_EVENT_GET_STAMP)) {
        m_stampPopper.Pop();
        Recount();
    }
}

void CHUDTallies::Recount() {
    const int32_t level = MenuOptions().GetCurrentLevel();
    // The tutorial is treated as having no tour. Without a tour both totals are 0, which makes
    // ShowTally hide both counts, and `tour` is not dereferenced.
    const CTourData* tour = level == kTutorialLevel ? nullptr : SaveLoad().GetCurrentTour();
    const std::string_view prefix = GetLevelIdPrefix(level);
    ShowTally(m_group["tokens"], CountCollectedTokens(level), tour ? MenuOptions().GetTokenCount() : 0);
    ShowTally(m_group["stamps"], tour ? tour->CountLocksWithPrefixAndState(prefix, kLockCompleted) : 0,
              tour ? tour->CountLocksWithPrefix(prefix) : 0);
}

}  // namespace zb_skateboarding
