/*
 * Fills the box's elements on each opening, sets the answers out in a row, and counts down to
 * scroll the text. Open restarts the countdown; Update runs it only while the box is shown, and
 * moves the text on each time it runs out.
 */
#include "game/hud/challenge/dialog_box.h"

namespace zb_skateboarding {
namespace {

constexpr kit::Vec2 kFromBelow{0, 40};
constexpr size_t kAnswerCount = 2;
constexpr float kAnswerGap = 18;

}  // namespace

CDialogBox::CDialogBox(COverlayElement& group) : m_group(group), m_fader(group.Add<CFader>(kFromBelow)) {}

void CDialogBox::Open(int32_t character, std::string_view name, std::string_view text,
                      std::span<const DialogAnswer> answers) {
    SetPortrait(m_group["portrait"], character);
    m_group["name"].SetText(name);
    m_group["tab"].SetVisible(!name.empty());
    FitPlate(m_group["tab"], m_group["name"].GetTextSize().x);
    // Emptied first, so that the same text starts at its top again.
    m_group["text"].SetText({});
    m_group["text"].SetText(text);

    float width = 0;
    for (size_t index = 0; index < kAnswerCount; ++index) {
        COverlayElement& hint = m_group["answer" + std::to_string(index)];
        hint.SetVisible(index < answers.size());
        if (!hint.IsVisible()) continue;
        // Each hint starts a gap after the one before. With widths of 50 and 30, the first lies at
        // 18, the second at 68 + 18 = 86, and the row ends at 116.
        hint.SetX(width + kAnswerGap);
        width += kAnswerGap + CKeyHint(hint).Set(GetKeys(answers[index].action), answers[index].label);
    }
    // Moves the row back by its whole width, so its right end stays in place however long the
    // labels are.
    m_group["answers"].SetOffset({-width, 0});

    m_secondsToScroll = kReadingSeconds;
    m_fader.Show();
}

void CDialogBox::Update(float seconds) {
    if (!m_fader.IsShown()) return;
    m_secondsToScroll -= seconds;
    if (m_secondsToScroll > 0) return;
    m_group["text"].ScrollForward();
    m_secondsToScroll = kSecondsPerLine;
}

}  // namespace zb_skateboarding
