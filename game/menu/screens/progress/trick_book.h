/// The tricks, how each is done, and which of them the tour has performed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/base/data/characters.h"
#include "game/menu/base/row_window.h"
#include "game/menu/base/tab_row.h"
#include "game/menu/screens/progress/page_popup.h"
#include "game/menu/screens/progress/spinner_screen.h"

namespace menus {

/// The rows that the screen and the popup share: a window on one category of one skater's tricks.
class CTrickList {
public:
    explicit CTrickList(CMenuBase& menu);

    /// Back to the first category; nothing shows before ShowCharacter.
    void Reset();
    /// A character's own tricks, or the standard ones for kNoCharacter. Keeps the category.
    void ShowCharacter(int32_t character);
    /// Whose keys the rows show; the first player's until this is called.
    void SetPlayer(uint32_t player) { m_player = player; }
    /// The neighbouring category, by 1 or -1, from its first row.
    void StepCategory(int32_t delta);
    /// By 1 or -1. False, and nothing changes, where that would leave the list: the next book comes then.
    bool ScrollTrickList(int32_t delta);
    /// By up to five rows, down for a positive `direction`. False where the list was at that end already.
    bool ScrollTrickPage(int32_t direction);
    /// A press of a category's tab turns to it, from its first row.
    void OnButtonPressed(std::string_view name);
    /// On the current category's tab.
    void FocusCategory() const { m_tabs.Focus(m_category); }

private:
    void TurnTo(int32_t category);
    void RefreshTrickList() const;

    CMenuBase& m_menu;
    CTabRow m_tabs;
    int32_t m_character = kNoCharacter;
    uint32_t m_player = 0;
    int32_t m_category = 0;
    CRowWindow m_rows{5};
};

class CMenuStateTrickBook : public CSpinnerScreen {
public:
    CMenuStateTrickBook();

    void Enter(bool asScreen) override;
    void OnButtonPressed(std::string_view name) override;

private:
    /// Locked skaters are passed over.
    void FillSpinner(CCaptionSpinner& spinner) override;
    void ShowPage(uint32_t index) override;
    /// As on the other paged screens, left and right turn the tabs; the list scrolls into the neighbouring book.
    void OnUp() override { Scroll(-1); }
    void OnDown() override { Scroll(1); }
    /// A page of the list, and from its end the next book.
    bool OnPage(int32_t direction) override;
    void OnRight() override { m_list.StepCategory(1); }
    void OnLeft() override { m_list.StepCategory(-1); }
    void Scroll(int32_t delta);
    void ShowTrickCounts();
    /// From the user's "custom.xml", when there is one and it is whole; it names the custom skater's page.
    void LoadCustomBio();

    CTrickList m_list{*this};
    std::optional<std::vector<std::string>> m_bio;  ///< Absent when the file is, or is damaged.
};

/// Offers the standard tricks and those of the skater of the player who paused, with his keys.
class CMenuStateTrickBookInGame : public CPagePopup {
public:
    CMenuStateTrickBookInGame();

    void Enter(bool asScreen) override;
    void OnButtonPressed(std::string_view name) override;
    void OnSpinnerChanged(CBaseSpinner& spinner, uint32_t index) override;

private:
    void Scroll(int32_t delta) override;
    void OnPage(int32_t direction) override;
    void OnRight() override { m_list.StepCategory(1); }
    void OnLeft() override { m_list.StepCategory(-1); }

    CTrickList m_list{*this};
    CCaptionSpinner m_spinner;
    int32_t m_character = kNoCharacter;
};

}  // namespace menus
