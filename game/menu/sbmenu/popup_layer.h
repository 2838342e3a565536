/// Menus that open over another, their owner, and report to it.
#pragma once

#include "game/menu/sbmenu/menu_base.h"

namespace sbmenu {

class CPopupLayer : public CMenuBase {
public:
    ~CPopupLayer() override;

    void SetOwner(CMenuBase* owner) { m_owner = owner; }

    void Enter(bool asScreen) override;
    void Update(float seconds) override;
    void OnReady() override;
    /// Tells the owner, and leaves at the next update. Only the first call counts.
    virtual void Close();

protected:
    CPopupLayer(std::string name, std::string scenePath, bool modal);

    /// Only tells the owner, once: for a popup that its owner takes down.
    void ReportClosed();
    [[nodiscard]] bool IsClosed() const { return m_closed; }

private:
    OrmoWeakPtr<CMenuBase> m_owner;
    bool m_modal;
    bool m_closed = false;
    bool m_closeRequested = false;
};

/// While it is up, no other menu's scene delivers GUI events.
class CModalDialog : public CPopupLayer {
public:
    void Enter(bool asScreen) override;
    void Exit() override;

protected:
    CModalDialog(std::string name, std::string scenePath);
};

}  // namespace sbmenu
