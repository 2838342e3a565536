/*
 * Times a challenge by noting the game clock at its start and subtracting, not by adding up
 * frames. Challenge events move it between stopped, running and paused. Update turns the time left
 * into whole seconds, redraws when the second changes, and at zero stops the clock and posts the
 * end.
 */
#include "game/hud/challenge/timer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/io/text.h"
#include "game/audio/sound_manager.h"
#include "game/base/game_env.h"
#include "game/hud/palette.h"

namespace zb_skateboarding {
namespace {

constexpr int32_t kCountdownSeconds = 10;
constexpr int32_t kSecondsPerMinute = 60;
// 99:59, the most that fits two digits of minutes: 100 * 60 - 1 = 5999 seconds.
constexpr float kMostShownSeconds = 100 * kSecondsPerMinute - 1;
constexpr kit::Vec2 kFromAbove{0, -24};

}  // namespace

CHUDTimer::CHUDTimer(const HudContext& context)
    : m_hud(context.hud),
      m_digits(context.Get(kLayerGoals, "timer")["digits"]),
      m_fader(context.Get(kLayerGoals, "timer").Add<CFader>(kFromAbove)),
      m_popper(m_digits.Add<CPopper>()) {}

float CHUDTimer::GetElapsed() const {
    const float elapsed = m_state == kRunning ? static_cast<float>(Env().GetGameClock() - m_start) : m_elapsed;
    // A late frame can't report more than the limit: 30.02 seconds against 30 read as 30. Without
    // a limit the value is compared with itself and stays as it is.
    return std::min(elapsed, m_limit.value_or(elapsed));
}

void CHUDTimer::Start(std::optional<float> limit) {
    m_state = kRunning;
    m_limit = limit;
    m_start = Env().GetGameClock();
    // Otherwise a new run that begins on the second last shown would not be drawn.
    m_shownSeconds.reset();
    m_fader.SetShown(limit.has_value());
}

void CHUDTimer::Halt(State state) {
    // Must come before the change of state, since GetElapsed reads the clock only while running.
    m_elapsed = GetElapsed();
    m_state = state;
}

void CHUDTimer::OnEvent(const Event& event) {
    if (event.eventClass != CLASS_CHALLENGE) return;
    switch (event.eventType) {
        // A negative value becomes a limit of 0, not a timer without a limit.
        case CHALLENGE_EVENT_START_TIMER: Start(event.value > 0 ? event.value : 0); break;
        case CHALLENGE_EVENT_ACCEPT:
        case CHALLENGE_EVENT_RESTART:
            // A timer that already runs or is paused keeps its limit; only a stopped one starts
            // the unseen timing.
            if (m_state == kStopped) Start(std::nullopt);
            break;
        case CHALLENGE_EVENT_STOP_TIMER:
            Halt(kStopped);
            m_fader.Hide();
            break;
        case CHALLENGE_EVENT_PAUSE_TIMER:
            if (m_state == kRunning) Halt(kPaused);
            break;
        case CHALLENGE_EVENT_RESUME_TIMER:
            if (m_state != kPaused) break;
            // Shifts the start by the length of the pause. With 12 seconds elapsed and the clock
            // at 100, the start becomes 88, and the time goes on from 12.
            m_start = Env().GetGameClock() - m_elapsed;
            m_state = kRunning;
            break;
        default: break;
    }
}

void CHUDTimer::OnShowHud(bool shown) {
    if (shown) return;
    m_state = kStopped;
    m_elapsed = 0;
    m_fader.Hide();
}

void CHUDTimer::Update(float) {
    if (m_state == kStopped || !m_limit) return;
    const float left = *m_limit - GetElapsed();
    // Rounded up, so that 9.2 seconds left show as 0:10, and 0:00 appears only when the time is
    // up.
    ShowSecondsLeft(static_cast<int32_t>(std::ceil(std::min(left, kMostShownSeconds))));
    if (left > 0) return;
    // Without this, each later frame would post the end again.
    Halt(kStopped);
    PostGameEvent(m_hud, CLASS_HUD, HUD_EVENT_TIMER_END);
}

void CHUDTimer::ShowSecondsLeft(int32_t seconds) {
    const std::optional<int32_t> before = std::exchange(m_shownSeconds, seconds);
    if (before == seconds) return;
    const bool countingDown = seconds <= kCountdownSeconds;
    m_digits.SetText(Format("%d:%02d", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute));
    m_digits.SetColor(countingDown ? palette::kCoral : palette::kCream);
    if (!countingDown) return;

    m_popper.Pop();
    Env().Get<CSoundManager>().PlaySound("TIMER_TICK");
    // Posted on the way into the last ten seconds: from 11 to 10, but not from 10 to 9. A timer
    // that starts with ten or fewer has no second before it and posts at once.
    if (!before || *before > kCountdownSeconds) PostGameEvent(m_hud, CLASS_CHALLENGE, CHALLENGE_EVENT_COUNTDOWN);
}

}  // namespace zb_skateboarding
