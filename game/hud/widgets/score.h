/// A player's points: the total, and the combo that is being skated.
#pragma once

#include <string>

#include "game/hud/hud_widget.h"

namespace zb_skateboarding {

class CPlayerSkater;
class CSkaterScore;

/// Counts up to each new total, and then posts HUD_EVENT_SPINNER_DONE.
class CHUDScore : public CHUDWidget {
public:
    CHUDScore(const HudContext& context, const CPlayerSkater& skater);
    void Update(float seconds) override;

private:
    const IObject& m_hud;
    const CSkaterScore& m_score;
    CSpinner& m_spinner;
    CPopper& m_popper;
    bool m_wasSpinning = false;
};

/// The running combo's points and its latest tricks; afterwards, for a moment, what it won. It gives way while a
/// character's dialog box is up, which would otherwise show it through its plate.
class CHUDCombo : public CHUDWidget {
public:
    CHUDCombo(const HudContext& context, const CPlayerSkater& skater);
    void Update(float seconds) override;
    void OnEvent(const Event& event) override;

private:
    void ShowRunningCombo();
    void ListTricks(size_t first);
    void ShowResult(uint32_t won);

    const CPlayerSkater& m_skater;
    const float m_holdSeconds;
    COverlayElement& m_group;
    COverlayElement& m_points;
    COverlayElement& m_tricks;
    const COverlayElement& m_dialogBox;
    CFader& m_fader;
    CPopper& m_popper;
    std::string m_line;  ///< Kept for its capacity.
    size_t m_firstListed = 0;
    size_t m_trickCount = 0;
};

/// Praises a trick that the skater finished just as his board came down, in his own view.
class CHUDPerfectLanding : public CHUDWidget {
public:
    CHUDPerfectLanding(const HudContext& context, const CPlayerSkater& skater);
    void OnEvent(const Event& event) override;

private:
    const CPlayerSkater& m_skater;
    const float m_holdSeconds;
    CFader& m_fader;
};

}  // namespace zb_skateboarding
