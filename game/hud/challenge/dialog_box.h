/// The box in which a character puts its challenge: a portrait, a name, a text, and the keys to answer with. A text
/// that is too long for the box begins to scroll once there has been time to read it.
#pragma once

#include <span>

#include "game/hud/hud_widget.h"
#include "game/hud/widgets/parts.h"

namespace zb_skateboarding {

struct DialogAnswer {
    ActionId action;
    std::string_view label;
};

class CDialogBox {
public:
    explicit CDialogBox(COverlayElement& group);

    /// Shows the first two answers.
    void Open(int32_t character, std::string_view name, std::string_view text, std::span<const DialogAnswer> answers);
    void Close() { m_fader.Hide(); }
    void Update(float seconds);

private:
    static constexpr float kReadingSeconds = 9.1f;
    static constexpr float kSecondsPerLine = 0.7f;

    COverlayElement& m_group;
    CFader& m_fader;
    float m_secondsToScroll = kReadingSeconds;
};

}  // namespace zb_skateboarding
