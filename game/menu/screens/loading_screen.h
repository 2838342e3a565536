/// The last screen before a level. Once shown it starts the game state, and while that loads it draws itself from the
/// loaders' notifications, since no frames run. Main thread only, as the resource manager's sinks are.
#pragma once

#include "engine/resource/iresource_manager.h"
#include "game/menu/base/game_screen.h"

namespace menus {

class CMenuStateLoadGameScreen : public CSkateboardingMenuBase,
                                 public virtual IResourceNotificationSink,
                                 public virtual IEventReceiver {
public:
    CMenuStateLoadGameScreen();

    void Enter(bool asScreen) override;
    void Exit() override;
    void OnReady() override;
    /// The load begins as a transition starts, and would show it half way.
    [[nodiscard]] bool UseTransitions() const override { return false; }
    void GoTo(int32_t /*id*/) override {}

    void OnResourceEvent(IResource* resource, ResourceEvent code) override;
    int32_t OnEvent(const Event& event) override;

private:
    void StepIcon();
    void DrawNow();

    bool m_isLoading = false;
};

}  // namespace menus
