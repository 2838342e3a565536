/*
 * Holds the layout arithmetic and text lookups that widgets share: bar lengths, key hints, plate
 * widths, portraits and key names. Widths are measured from texts already set, so the font and the
 * text must come first.
 */
#include "game/hud/widgets/parts.h"

#include <algorithm>

#include "game/base/data/name_tables.h"
#include "game/base/game_env.h"
#include "game/base/input/input_mgr.h"
#include "game/base/input/key_names.h"
#include "game/base/options/gameplay_options.h"

namespace zb_skateboarding {
namespace {

constexpr float kKeyGap = 6;
constexpr float kPlateMargin = 12;

/// Only the first player's keys are a control set that may be a pad's.
std::string_view GetButtonFont(uint32_t player) {
    const bool isPad = player == 0 && GameplayOptions().GetControlSet() == kControlSetGamepad;
    return isPad ? "Buttons_Gamepad" : "Buttons_Keyboard";
}

}  // namespace

void CBar::SetShare(float share) {
    // The full length was measured when the bar was made, so a CBar has to be built while its fill
    // still has its full width. With a length of 200, a share of 0.25 gives 50, and 1.7 gives 200.
    m_fill.SetWidth(m_length * std::clamp(share, 0.0f, 1.0f));
}

float CKeyHint::Set(std::string_view keys, std::string_view label) {
    COverlayElement& keyText = m_group["keys"];
    COverlayElement& labelText = m_group["label"];
    keyText.SetFont(GetButtonFont(m_player));
    keyText.SetText(keys);
    labelText.SetText(label);
    // The label follows the keys, or starts at 0 if there are none. Keys 30 wide put it at 36, and
    // a label 50 wide then makes the result 86.
    labelText.SetX(keys.empty() ? 0 : keyText.GetTextSize().x + kKeyGap);
    return labelText.GetPosition().x + labelText.GetTextSize().x;
}

float CKeyHint::SetCentred(std::string_view keys, std::string_view label) {
    const float width = Set(keys, label);
    m_group.SetX(-width / 2);
    return width;
}

std::string GetKeys(ActionId action, uint32_t player) {
    return Env().GetInputMgr(player)->GetKeyName(action);
}

std::string NameKeys(std::string_view text) {
    std::string named;
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        const std::optional<ActionId> action = FindActionId(text.substr(open + 1, close - open - 1));
        named += text.substr(0, open);
        // Known actions become words, and unknown marks are copied with both braces. The result
        // goes into `named`, which is not searched again, so braces in a replacement do no harm.
        // After an opening brace with no closing one, the rest is added unchanged.
        named += action ? GetKeyWords(GetKeys(*action)) : text.substr(open, close + 1 - open);
        text.remove_prefix(close + 1);
    }
    return named += text;
}

void FitPlate(COverlayElement& plate, float contentWidth) {
    plate.SetWidth(contentWidth + 2 * kPlateMargin);
}

void SetPortrait(COverlayElement& picture, int32_t character) {
    const std::string portrait = "portrait_" + std::to_string(character);
    picture.SetSprite(picture.HasSprite(portrait) ? portrait : "portrait_none");
}

std::string FormatCount(uint32_t count, uint32_t total) {
    return std::to_string(count) + '/' + std::to_string(total);
}

}  // namespace zb_skateboarding
