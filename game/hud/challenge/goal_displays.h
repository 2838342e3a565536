/// What a challenge's conditions put on the screen. Each follows one command (see HudCommand) or event.
#pragma once

#include <optional>

#include "engine/core/container/sorted_vector_map.h"
#include "game/hud/hud.h"
#include "game/hud/hud_widget.h"
#include "game/hud/widgets/parts.h"

namespace zb_skateboarding {

class CPlayerSkater;
class CSkaterScore;

/// Posts HUD_EVENT_ITEM_COUNTER_COLLECTED_ALL when the count reaches its total. The engaged challenge's lines say what
/// is counted, and its icon shows it; a challenge without them shows the count alone.
class CHUDItemCounter : public CHUDWidget {
public:
    explicit CHUDItemCounter(const HudContext& context);
    void OnEvent(const Event& event) override;

    /// False, taking nothing, for an icon that names no picture.
    [[nodiscard]] bool AddLines(std::string_view challenge, PickupLines lines);

private:
    void ShowEngagedChallengesLines();

    const IObject& m_hud;
    COverlayElement& m_group;
    CFader& m_fader;
    CPopper& m_popper;
    SortedVectorMap<std::string, PickupLines> m_lines;
    std::optional<WordPair> m_count;  ///< None while hidden.
};

/// The points won since a baseline, against those that are asked for.
class CHUDScoreTarget : public CHUDWidget {
public:
    CHUDScoreTarget(const HudContext& context, const CSkaterScore& score);
    void Update(float seconds) override;
    void OnEvent(const Event& event) override;

private:
    const CSkaterScore& m_score;
    COverlayElement& m_group;
    COverlayElement& m_points;
    CFader& m_fader;
    CBar m_bar;
    uint32_t m_target = 0;
    uint32_t m_baseline = 0;
};

/// Lights its red lamp in state 0, its yellow one in 1 and its green one in 2.
class CHUDStreetLight : public CHUDWidget {
public:
    explicit CHUDStreetLight(const HudContext& context);
    void OnEvent(const Event& event) override;

private:
    COverlayElement& m_group;
    CFader& m_fader;
    CPopper& m_popper;
};

/// Points from a player's skater to a place in the level; up is where that player's camera looks.
class CHUDArrow : public CHUDWidget {
public:
    CHUDArrow(const HudContext& context, const CPlayerSkater& skater);
    void Update(float seconds) override;
    void OnEvent(const Event& event) override;

private:
    const CPlayerSkater& m_skater;
    const float m_turnRate;
    COverlayElement& m_group;
    COverlayElement& m_pointer;
    COverlayElement& m_shadow;
    CFader& m_fader;
    CVector3 m_target;
};

}  // namespace zb_skateboarding
