/// Plays the start-up movies, then changes to the menus. A key or a button skips them all, as "/NOINTRO" does; one that
/// is missing is passed over.
#pragma once

#include "engine/core/event/event_subscription.h"
#include "game/base/framework/state_machine.h"

namespace ormo {
class IVideoElement;
}

namespace zb_skateboarding {

class CAppStateMovie : public IState {
public:
    ~CAppStateMovie() override;

    [[nodiscard]] bool Enter(IStateMachine& machine, CStateStack& stack, int32_t previousId, int32_t id) override;
    void Update(float seconds) override;
    int32_t HandleEvent(const Event& event) override;

private:
    /// False when none is left.
    [[nodiscard]] bool PlayNextMovie();
    void DrawMovie();
    void CleanUp();

    size_t m_nextMovie = 0;
    OrmoPtr<IVideoElement> m_movie;
    OrmoPtr<ICamera> m_camera;
    CEventSubscription m_input;
};

}  // namespace zb_skateboarding
