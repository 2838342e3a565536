/*
 * Runs a subsystem's components and hooks, and links them to their application.
 */
#include "game/base/framework/subsystem.h"

#include <algorithm>

namespace sbcore {

void CComponent::Attach(CSubsystem& subsystem) {
    m_pSubsystem = &subsystem;
    // Copied once, so it is null if the subsystem has no application yet.
    m_pApp = subsystem.GetApp();
}

void CSubsystem::AddComponent(CComponent& component) {
    if (std::ranges::find(m_components, &component) != m_components.end()) return;
    m_components.push_back(&component);
    component.Attach(*this);
}

// These two walk by index, since a component may add another.
void CSubsystem::Update(float seconds) {
    // Three components run as 2, 1, 0; one appended meanwhile waits for the next call.
    for (size_t i = m_components.size(); i-- > 0;) m_components[i]->Update(seconds);
    OnUpdate(seconds);
}

void CSubsystem::Render() {
    for (size_t i = m_components.size(); i-- > 0;) m_components[i]->Render();
    OnRender();
}

void CSubsystem::AttachTo(CAppBase& app) {
    // Set first, so that OnAttach can use GetApp.
    m_pApp = &app;
    OnAttach();
}

void CSubsystem::Detach() {
    OnDetach();
    m_pApp = nullptr;
}

}  // namespace sbcore
