/// What a level begins with: its title during the intro, and in the tutorial a card with the keys.
#pragma once

#include <optional>

#include "game/hud/hud_widget.h"
#include "game/hud/widgets/parts.h"

namespace zb_skateboarding {

class CHUDIntro : public CHUDWidget {
public:
    explicit CHUDIntro(const HudContext& context);
    void OnEvent(const Event& event) override;

    [[nodiscard]] bool IsShowing() const { return m_fader.IsShown(); }
    void SetSkipKey(std::string_view keys);

private:
    COverlayElement& m_layer;
    CFader& m_fader;
};

/// Comes with the level's welcome, and leaves early for a talk: in the tutorial, and in each view of the two-player
/// game, where it shows that player's keys under his name.
class CHUDKeyCard : public CHUDWidget {
public:
    /// The tutorial's, over the whole screen.
    explicit CHUDKeyCard(const HudContext& context);
    /// The card of `player` of the two-player game, in his view, in two columns, with his pause key.
    CHUDKeyCard(const HudContext& context, uint32_t player);
    /// It goes while a character's dialog box is up, however that was opened, since the box's plate would show it.
    void Update(float seconds) override;
    void OnEvent(const Event& event) override;

private:
    CHUDKeyCard(const HudContext& context, COverlayElement& group, std::optional<uint32_t> player);
    void Fill();
    /// Lays the rows out in two columns, and answers the width of both.
    float FillColumns();

    const float m_seconds;
    const std::optional<uint32_t> m_player;  ///< Of the two-player game.
    COverlayElement& m_group;
    const COverlayElement& m_dialogBox;
    CFader& m_fader;
};

}  // namespace zb_skateboarding
