/// The ways in which overlay elements move. Add one to an element and keep the reference:
/// `CFader& fader = element.Add<CFader>()`.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "game/hud/overlay/overlay_element.h"

namespace zb_skateboarding {

/// Shows and hides its element softly, and takes over its visibility. It starts hidden.
class CFader : public IGOManipulator {
public:
    static constexpr float kForever = std::numeric_limits<float>::infinity();

    /// The element comes from `slide` units away, and leaves that way.
    explicit CFader(COverlayElement& element, kit::Vec2 slide = kit::Vec2(0));

    /// Hides again by itself after that long.
    void Show(float seconds = kForever) { m_secondsLeft = seconds; }
    void Hide() { m_secondsLeft = 0; }
    void SetShown(bool shown) { m_secondsLeft = shown ? kForever : 0; }
    /// Gone at once, without fading.
    void Vanish() {
        Hide();
        m_presence = 0;
    }
    /// False as soon as it begins to leave.
    [[nodiscard]] bool IsShown() const { return m_secondsLeft > 0; }
    [[nodiscard]] bool IsGone() const { return !IsShown() && m_presence == 0; }

    void Update(float seconds) override;

private:
    COverlayElement& m_element;
    kit::Vec2 m_slide;
    float m_secondsLeft = 0;
    float m_presence = 0;
};

/// Lets its element jump in size and settle again.
class CPopper : public IGOManipulator {
public:
    /// `growth` is the share of its size by which it grows.
    explicit CPopper(COverlayElement& element, float growth = 0.3f) : m_element(element), m_growth(growth) {}

    void Pop() { m_left = 1; }
    void Update(float seconds) override;

private:
    COverlayElement& m_element;
    float m_growth;
    float m_left = 0;
};

/// Counts its element's text up to a number, in the same time however far that is.
class CSpinner : public IGOManipulator {
public:
    CSpinner(COverlayElement& element, float spinSeconds);

    void SpinTo(uint32_t target);
    uint32_t GetTarget() const { return m_target; }
    [[nodiscard]] bool IsSpinning() const { return m_shown != m_target; }

    void Update(float seconds) override;

private:
    COverlayElement& m_element;
    float m_spinSeconds;
    float m_elapsed = 0;
    uint32_t m_from = 0;
    uint32_t m_shown = 0;
    uint32_t m_target = 0;
};

/// With a comma between the thousands. Short enough never to allocate.
std::string FormatPoints(uint32_t points);

}  // namespace zb_skateboarding
