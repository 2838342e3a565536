/*
 * Keeps both players' item counts and works out who has won. A HUD command sets a player's count
 * and total outright, while a pickup event adds one to the count. The first count of 0 to arrive
 * after a pickup ends the round: the verdict is taken from the counters before they can be
 * overwritten.
 */
#include "game/hud/challenge/pickup_duel.h"

#include "game/hud/widgets/parts.h"

namespace zb_skateboarding {

CHUDPickupDuel::Counter::Counter(const HudContext& context, uint32_t player)
    : group(context.GetOfPlayer(player, "duel_count")), fader(group.Add<CFader>()), popper(group.Add<CPopper>()) {}

void CHUDPickupDuel::Counter::Set(WordPair countAndTotal) {
    std::tie(count, total) = countAndTotal;
    group["count"].SetText(FormatCount(count, total));
    popper.Pop();
}

CHUDPickupDuel::CHUDPickupDuel(const HudContext& context)
    : m_verdictSeconds(GetDuelVerdictSeconds(context.settings)),
      m_counters{Counter(context, 0), Counter(context, 1)},
      m_verdict(context.Get(kLayerStamps, "duel_verdict")),
      m_verdictFader(m_verdict.Add<CFader>()) {}

void CHUDPickupDuel::OnEvent(const Event& event) {
    for (uint32_t player = 0; player < kMaxPlayers; ++player) {
        // Player 2's event types have to follow directly on player 1's, here and in the next line,
        // as they are reached by adding the player's index.
        if (event.Is(CLASS_HUD, kHudPlayer1Counter + player)) SetCounter(player, event);
        if (event.Is(CLASS_CHALLENGE, kChallengePlayer1Pickup + player)) CountPickup(player, event.value);
    }
}

void CHUDPickupDuel::SetCounter(uint32_t player, const Event& event) {
    const WordPair* count = GetPayload<WordPair>(event);
    if (!count) return;
    // A round ends by clearing both counters, so the first of the two still finds its result. The counts stay on
    // show beside the winner's until the round's level goes.
    if (count->first == 0 && m_itemsLeft) {
        AnnounceWinner();
        // Keeps the other player's clearing from announcing the result again.
        m_itemsLeft.reset();
        // One for each player's clearing. The first is used up just below and the second by the
        // other player; a 0 after that is written to its counter as usual.
        m_clearsKept = kMaxPlayers;
    }
    if (count->first == 0 && m_clearsKept > 0) {
        --m_clearsKept;
    } else {
        m_counters[player].Set(*count);
    }
    m_counters[player].fader.SetShown(event.value != 0);
}

void CHUDPickupDuel::CountPickup(uint32_t player, float itemsLeft) {
    // The same number left as at the last contact means the same item reported again, so only the
    // first report counts. At the start of a round, reports of 4, 4 and 3 make two pickups.
    if (std::exchange(m_itemsLeft, itemsLeft) == itemsLeft) return;
    Counter& counter = m_counters[player];
    counter.Set({counter.count + 1, counter.total});
}

void CHUDPickupDuel::AnnounceWinner() {
    const uint32_t first = m_counters[0].count;
    const uint32_t second = m_counters[1].count;
    m_verdict["winner"].SetText(first == second  ? "It's a draw!"
                                : first > second ? "Player 1 wins!"
                                                 : "Player 2 wins!");
    m_verdict["result"].SetText(std::to_string(first) + " : " + std::to_string(second));
    m_verdictFader.Show(m_verdictSeconds);
}

}  // namespace zb_skateboarding
