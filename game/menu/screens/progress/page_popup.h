/// A page of the tour book, opened from the pause popup. It shares its scene with the page's screen, and brings the
/// ground and the buttons that the layers give that one. The in-game menu takes it down.
#pragma once

#include <span>

#include "game/menu/base/game_dialog.h"

namespace menus {

/// For a page's screen: hides what only its popup shows.
void HidePopupParts(CMenuBase& screen);

class CPagePopup : public CKelvarinModalDialog {
public:
    void Enter(bool asScreen) override;
    void Close() override;
    [[nodiscard]] bool UseTransitions() const override { return false; }
    void OnMenuAction(MenuAction action, uint32_t controller) override;
    void OnButtonPressed(std::string_view name) override;
    /// Escape goes back to the pause popup, as the back button does. Page Down and Page Up go to OnPage.
    bool OnKeyDown(const Event& event) override;

protected:
    /// `pageGroups`, which is borrowed, are the groups that closing hides.
    CPagePopup(std::string name, std::string_view scenePath, std::span<const std::string_view> pageGroups);

    /// Up is -1 and down 1.
    virtual void Scroll(int32_t delta) = 0;
    /// A page further for a positive `direction`: by default a row.
    virtual void OnPage(int32_t direction) { Scroll(direction); }

private:
    /// Both also give the focus to the back button, which Return then presses, unless the scroll turns a tab.
    void OnUp() override;
    void OnDown() override;

    std::span<const std::string_view> m_pageGroups;
};

}  // namespace menus
