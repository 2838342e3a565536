/// Plays a level: sets it up on entering, runs and draws one frame of it in each update, and tears it down when it is
/// destroyed, which is after the next state has entered.
#pragma once

#include "engine/core/event/event_subscription.h"
#include "game/base/framework/state_machine.h"

namespace zb_skateboarding {

class CAppStateGame : public IState {
public:
    ~CAppStateGame() override;

    /// A level that can't be set up is a fatal error.
    [[nodiscard]] bool Enter(IStateMachine& machine, CStateStack& stack, int32_t previousId, int32_t id) override;
    void Update(float seconds) override;

    /// All of a frame but its drawing.
    static void Advance(float seconds);
    /// Draws and presents the frame.
    static void Render();

private:
    /// Everything that a pause holds still.
    static void Simulate(float seconds);
    int32_t OnGameEvent(const Event& event);
    void CountSmokeTestFrame();

    CEventSubscription m_gameEvents;
    int m_smokeTestFrames = 0;
};

}  // namespace zb_skateboarding
