/*
 * Drives a state machine and a list of borrowed subsystems, which must outlive their place in it.
 */
#include "game/base/framework/app_base.h"

#include "engine/core/event/event_manager.h"

namespace sbcore {

CAppBase::CAppBase() {
    m_stateMachine.SetChangeCallback([this](uint32_t newStateId, uint32_t oldStateId) {
        // The size is read again on each pass, so a subsystem added by a callback hears of this
        // change too.
        for (size_t i = 0; i < m_subsystems.size(); ++i) m_subsystems[i]->OnAppStateChanged(newStateId, oldStateId);
        return 0;
    });
}

void CAppBase::AddSubsystem(CSubsystem& subsystem) {
    m_subsystems.push_back(&subsystem);
    subsystem.AttachTo(*this);
}

void CAppBase::Update(float seconds) {
    m_stateMachine.Update(seconds);
    // By index, since a subsystem may add another.
    for (size_t i = m_subsystems.size(); i-- > 0;) m_subsystems[i]->Update(seconds);
}

ormo::CEventManager* CAppBase::GetEventManager() const {
    return ormo::GetSystemPtr<ormo::CEventManager>();
}

void CAppBase::RemoveSubsystems() {
    for (; !m_subsystems.empty(); m_subsystems.pop_back()) m_subsystems.back()->Detach();
}

}  // namespace sbcore
