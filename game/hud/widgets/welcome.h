/// What a level begins with: its title during the intro, and in the tutorial a card with the keys.
#pragma once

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

/// Comes with the level's welcome, and leaves early for a talk.
class CHUDKeyCard : public CHUDWidget {
public:
    explicit CHUDKeyCard(const HudContext& context);
    /// It goes while a character's dialog box is up, however that was opened, since the box's plate would show it.
    void Update(float seconds) override;
    void OnEvent(const Event& event) override;

private:
    void Fill();

    const float m_seconds;
    COverlayElement& m_group;
    const COverlayElement& m_dialogBox;
    CFader& m_fader;
};

}  // namespace zb_skateboarding
