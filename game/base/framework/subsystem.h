/// The parts of the menus' application: subsystems, and the components of each. Neither owns the other.
#pragma once

#include <cstdint>
#include <vector>

namespace sbcore {

class CAppBase;
class CSubsystem;

class CComponent {
public:
    virtual ~CComponent() = default;

    virtual void Attach(CSubsystem& subsystem);
    /// The link to the application stays.
    virtual void Detach() { m_pSubsystem = nullptr; }
    virtual void Update(float seconds) = 0;
    virtual void Render() = 0;

    CAppBase* GetApp() const { return m_pApp; }
    CSubsystem* GetSubsystem() const { return m_pSubsystem; }

private:
    CAppBase* m_pApp = nullptr;
    CSubsystem* m_pSubsystem = nullptr;
};

class CSubsystem {
public:
    virtual ~CSubsystem() = default;

    /// Attaches it, unless it is there already.
    void AddComponent(CComponent& component);
    /// Both run the components, the last added first, and then the subsystem's own work.
    void Update(float seconds);
    void Render();

    /// For CAppBase.
    void AttachTo(CAppBase& app);
    void Detach();
    /// Null while it is not attached.
    CAppBase* GetApp() const { return m_pApp; }

    virtual void OnAppStateChanged(uint32_t /*newStateId*/, uint32_t /*oldStateId*/) {}

protected:
    virtual void OnAttach() {}
    virtual void OnDetach() {}
    virtual void OnUpdate(float /*seconds*/) {}
    virtual void OnRender() {}

private:
    CAppBase* m_pApp = nullptr;
    std::vector<CComponent*> m_components;
};

}  // namespace sbcore
