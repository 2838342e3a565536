/// The whole game on the generated data, in this process, stepped by the test instead of by the clock.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/event/event_subscription.h"
#include "engine/input/input_device.h"
#include "game/app/skateboarding_app.h"

namespace test {

class CRunningGame : public virtual ormo::IObject {
public:
    /// "/WINDOWED" is added to the switches.
    explicit CRunningGame(std::string_view switches = "/NOMENUS /NOINTRO");
    ~CRunningGame() override;

    /// Frames of a sixtieth of a second. A level in play is not drawn, which makes this quick.
    void Play(float seconds);
    /// False when `done` hasn't come true in that time.
    bool PlayUntil(const std::function<bool()>& done, float seconds = 10);
    /// One whole frame, drawn.
    void DrawFrame();
    /// Draws a frame and, if ZELBRINK_CAPTURES names a folder, keeps it there as `name`.png.
    void Capture(std::string_view name);

    /// Keys are the engine's codes: 'V', ' ', kKeyUp.
    void Press(uint32_t key);
    void Release(uint32_t key);
    /// Each in turn: down, two frames, up, one frame.
    void Tap(std::initializer_list<uint32_t> keys);

    /// The game's own events so far, in order.
    const std::vector<ormo::Event>& GetEvents() const { return m_events; }
    size_t CountEvents(uint32_t eventClass, uint32_t type) const;

    int32_t OnEvent(const ormo::Event& event);

private:
    void Step();

    std::vector<ormo::Event> m_events;
    ormo::CEventSubscription m_subscription;
};

}  // namespace test
