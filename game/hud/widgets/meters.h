/// The gauges of one player's skater. Each reads it every frame, and shows only while it has something to tell.
#pragma once

#include "game/hud/hud_widget.h"
#include "game/hud/widgets/parts.h"

namespace zb_skateboarding {

class CPlayerSkater;

/// Always there. It glows while the skater's unique tricks are allowed.
class CHUDJuiceMeter : public CHUDWidget {
public:
    CHUDJuiceMeter(const HudContext& context, const CPlayerSkater& skater);
    void Update(float seconds) override;

private:
    const CPlayerSkater& m_skater;
    COverlayElement& m_group;
    COverlayElement& m_glow;
    CBar m_bar;
    CPopper& m_iconPopper;
    float m_share = 0;
    float m_glowSeconds = 0;
};

/// How far a crouch has charged the next jump.
class CHUDOllieMeter : public CHUDWidget {
public:
    CHUDOllieMeter(const HudContext& context, const CPlayerSkater& skater);
    void Update(float seconds) override;

private:
    const CPlayerSkater& m_skater;
    COverlayElement& m_group;
    CFader& m_fader;
    CBar m_bar;
};

/// A needle on a scale: above the skater for a sideways balance, and beside the skater for a lengthways one.
class CHUDBalanceMeter : public CHUDWidget {
public:
    CHUDBalanceMeter(const HudContext& context, const CPlayerSkater& skater);
    void Update(float seconds) override;

private:
    const CPlayerSkater& m_skater;
    const float m_warningLean;
    COverlayElement& m_group;
    COverlayElement& m_swing;
    COverlayElement& m_needle;
    CFader& m_fader;
};

/// The power-up that the skater carries, and how much of it is left.
class CHUDPowerUp : public CHUDWidget {
public:
    CHUDPowerUp(const HudContext& context, CPlayerSkater& skater);
    void Update(float seconds) override;

private:
    CPlayerSkater& m_skater;
    COverlayElement& m_group;
    CFader& m_fader;
    CPopper& m_iconPopper;
    CBar m_bar;
    PowerUpKind m_kind = POWER_NONE;
    int32_t m_jumpsLeft = 0;
};

}  // namespace zb_skateboarding
