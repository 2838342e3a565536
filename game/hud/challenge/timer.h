/// The challenge's clock. It runs on the game clock, so it stands still while the game is paused.
///
/// With a limit it shows the time left, ticks through the last ten seconds (posting CHALLENGE_EVENT_COUNTDOWN at the
/// first of them) and posts HUD_EVENT_TIMER_END at zero. A challenge without a limit is timed too, unseen, for its
/// best time.
#pragma once

#include <optional>

#include "game/hud/hud_widget.h"

namespace zb_skateboarding {

class CHUDTimer : public CHUDWidget {
public:
    explicit CHUDTimer(const HudContext& context);
    void Update(float seconds) override;
    void OnEvent(const Event& event) override;
    void OnShowHud(bool shown) override;

    float GetElapsed() const;

private:
    enum State { kStopped, kRunning, kPaused };

    void Start(std::optional<float> limit);
    /// Keeps the elapsed time readable.
    void Halt(State state);
    void ShowSecondsLeft(int32_t seconds);

    const IObject& m_hud;
    COverlayElement& m_digits;
    CFader& m_fader;
    CPopper& m_popper;

    State m_state = kStopped;
    std::optional<float> m_limit;
    double m_start = 0;   ///< On the game clock, while running.
    float m_elapsed = 0;  ///< While not running.
    std::optional<int32_t> m_shownSeconds;
};

}  // namespace zb_skateboarding
