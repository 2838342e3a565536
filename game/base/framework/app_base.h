/// The small application that the menus run in: a state machine and a list of subsystems, of which it may be one
/// itself. The game's states call Update once a frame.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/object/object.h"
#include "game/base/framework/buffered_state_machine.h"
#include "game/base/framework/subsystem.h"

namespace ormo {
class CEventManager;
}

namespace sbcore {

struct ScreenSize {
    int32_t width;
    int32_t height;
};

class CAppBase : public virtual ormo::IObject, public CSubsystem {
public:
    /// Every change of its state machine reaches the subsystems' OnAppStateChanged, the first added first.
    CAppBase();

    /// Borrows and attaches it.
    void AddSubsystem(CSubsystem& subsystem);
    /// The state machine, then the subsystems, the last added first.
    void Update(float seconds);

    CStateMachine& GetStateMachine() { return m_stateMachine; }
    ormo::CEventManager* GetEventManager() const;

    /// The size that the menus are laid out for.
    virtual ScreenSize GetScreenSize() const = 0;
    virtual float GetFrameRate() const = 0;
    virtual std::string_view GetArtPath() const = 0;
    virtual void CreateSubsystems() = 0;

protected:
    /// Detaches them, the last added first. For the destructor of the class that owns them.
    void RemoveSubsystems();

private:
    CStateMachine m_stateMachine;
    std::vector<CSubsystem*> m_subsystems;
};

}  // namespace sbcore
