/*
 * Moves overlay elements over time by setting their visibility, opacity, offset, scale or text on
 * each Update. Calls such as Show, Pop and SpinTo only record a goal, which shows from the next
 * Update on.
 */
#include "game/hud/overlay/manipulators.h"

#include <algorithm>
#include <cmath>

namespace zb_skateboarding {
namespace {

constexpr float kFadeInSeconds = 0.15f;
constexpr float kFadeOutSeconds = 0.3f;
constexpr float kPopSeconds = 0.25f;

}  // namespace

CFader::CFader(COverlayElement& element, kit::Vec2 slide) : m_element(element), m_slide(slide) {
    element.SetVisible(false);
}

void CFader::Update(float seconds) {
    // Steps from the present value, so a reversal midway doesn't jump. A frame of 0.03 seconds
    // adds 0.2 while shown and takes 0.1 while leaving.
    m_presence = std::clamp(m_presence + seconds / (IsShown() ? kFadeInSeconds : -kFadeOutSeconds), 0.0f, 1.0f);
    m_secondsLeft = std::max(m_secondsLeft - seconds, 0.0f);

    const float absence = 1 - m_presence;
    m_element.SetVisible(m_presence > 0);
    m_element.SetOpacity(m_presence);
    m_element.SetOffset(m_slide * absence * absence);
}

void CPopper::Update(float seconds) {
    m_left = std::max(m_left - seconds / kPopSeconds, 0.0f);
    m_element.SetScale(kit::Vec2(1 + m_growth * m_left * m_left));
}

CSpinner::CSpinner(COverlayElement& element, float spinSeconds) : m_element(element), m_spinSeconds(spinSeconds) {
    element.SetText(FormatPoints(m_shown));
}

void CSpinner::SpinTo(uint32_t target) {
    m_from = m_shown;
    m_target = target;
    m_elapsed = 0;
}

void CSpinner::Update(float seconds) {
    if (!IsSpinning()) return;
    m_elapsed += seconds;
    // Slows towards the end: from 0 to 1000, half the time gives 0.25 left and shows 750. At the
    // end it is exactly 0, which lands on the target and stops the spin.
    const double left = m_elapsed < m_spinSeconds ? 1 - m_elapsed / m_spinSeconds : 0;
    m_shown = static_cast<uint32_t>(std::lerp(static_cast<double>(m_target), static_cast<double>(m_from), left * left));
    m_element.SetText(FormatPoints(m_shown));
}

std::string FormatPoints(uint32_t points) {
    constexpr size_t kGroup = 3;
    std::string text = std::to_string(points);
    // Works from the right, so earlier commas don't shift later places: 1234567 becomes 1234,567,
    // then 1,234,567.
    for (size_t end = text.size(); end > kGroup; end -= kGroup) text.insert(end - kGroup, 1, ',');
    return text;
}

}  // namespace zb_skateboarding
