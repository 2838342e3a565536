/// The two players' item counters, and who has won when they are cleared.
#pragma once

#include <array>
#include <optional>

#include "game/hud/hud_widget.h"

namespace zb_skateboarding {

/// For which the winner of a round of the two-player game shows, from the round's end.
inline float GetDuelVerdictSeconds(const HudSettings& settings) {
    return 2 * settings.m_fStampTime;
}

class CHUDPickupDuel : public CHUDWidget {
public:
    explicit CHUDPickupDuel(const HudContext& context);
    void OnEvent(const Event& event) override;

private:
    struct Counter {
        Counter(const HudContext& context, uint32_t player);
        void Set(WordPair countAndTotal);

        COverlayElement& group;
        CFader& fader;
        CPopper& popper;
        uint32_t count = 0;
        uint32_t total = 0;
    };

    void SetCounter(uint32_t player, const Event& event);
    void CountPickup(uint32_t player, float itemsLeft);
    void AnnounceWinner();

    const float m_verdictSeconds;
    std::array<Counter, kMaxPlayers> m_counters;
    COverlayElement& m_verdict;
    CFader& m_verdictFader;
    /// By the last contact. One item may be reported several times, and for both players.
    std::optional<float> m_itemsLeft;
    /// The clearings of the counters that end the round, which leave the counts as they were.
    uint32_t m_clearsKept = 0;
};

}  // namespace zb_skateboarding
