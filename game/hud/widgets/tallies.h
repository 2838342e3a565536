/// What the tour has gathered in this level: its tokens, and a stamp for each challenge won. A level that has none of
/// either shows no count of them.
#pragma once

#include "game/hud/hud_widget.h"

namespace zb_skateboarding {

class CHUDTallies : public CHUDWidget {
public:
    explicit CHUDTallies(const HudContext& context);
    void OnEvent(const Event& event) override;
    void OnShowHud(bool shown) override { m_fader.SetShown(shown); }

private:
    void Recount();

    COverlayElement& m_group;
    CFader& m_fader;
    CPopper& m_tokenPopper;
    CPopper& m_stampPopper;
};

}  // namespace zb_skateboarding
