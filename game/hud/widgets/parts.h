/// Small arrangements of overlay elements that several widgets use.
#pragma once

#include <string>
#include <string_view>

#include "game/base/input/action_ids.h"
#include "game/hud/overlay/overlay_element.h"

namespace zb_skateboarding {

/// A group with a "fill" that is as long as its track when full.
class CBar {
public:
    explicit CBar(COverlayElement& group) : m_fill(group["fill"]), m_length(m_fill.GetSize().x) {}

    /// 0 to 1; more counts as 1.
    void SetShare(float share);
    void SetColor(kit::Color color) { m_fill.SetColor(color); }

private:
    COverlayElement& m_fill;
    float m_length;
};

/// A group with the pictures of some "keys" and, after them, a "label".
class CKeyHint {
public:
    /// The keys are `player`'s, in the button font of his input.
    explicit CKeyHint(COverlayElement& group, uint32_t player = 0) : m_group(group), m_player(player) {}

    /// Answers the width, which runs to the right of the group's position.
    float Set(std::string_view keys, std::string_view label);
    /// The same, but centred on x = 0 of the group's parent.
    float SetCentred(std::string_view keys, std::string_view label);
    COverlayElement& GetGroup() const { return m_group; }

private:
    COverlayElement& m_group;
    uint32_t m_player;
};

/// The player's, in the button font.
std::string GetKeys(ActionId action, uint32_t player = 0);
/// `text` with each "{ACTION_NAME}" in it replaced by the first player's keys for that action, in words, for a line
/// that is not in the button font. A mark that names no action stays as it is.
std::string NameKeys(std::string_view text);
/// Makes `plate` as wide as `contentWidth` and a margin on both sides.
void FitPlate(COverlayElement& plate, float contentWidth);
/// A star in a ring stands in for somebody who has no portrait.
void SetPortrait(COverlayElement& picture, int32_t character);
/// "3/10".
std::string FormatCount(uint32_t count, uint32_t total);

}  // namespace zb_skateboarding
