/// The tricks, how each is done, and which of them the tour has performed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/base/data/characters.h"
#include "game/menu/screens/progress/page_popup.h"
#include "game/menu/screens/progress/spinner_screen.h"

namespace menus {

/// The rows that the screen and the popup share: a window on one category of one skater's tricks.
class CTrickList {
public:
    explicit CTrickList(CMenuBase& menu) : m_menu(menu) {}

    /// Back to the first category; nothing shows before ShowCharacter.
    void Reset();
    /// A character's own tricks, or the standard ones for kNoCharacter. Keeps the category.
    void ShowCharacter(int32_t character);
    /// By 1 or -1. Past either end of the list comes the neighbouring category.
    void ScrollTrickList(int32_t delta);

private:
    void RefreshTrickList() const;

    CMenuBase& m_menu;
    int32_t m_character = kNoCharacter;
    int32_t m_category = 0;
    int32_t m_firstRow = 0;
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
    void OnUp() override { m_list.ScrollTrickList(-1); }
    void OnDown() override { m_list.ScrollTrickList(1); }
    void ShowTrickCounts();
    /// From the user's "custom.xml", when there is one and it is whole; it names the custom skater's page.
    void LoadCustomBio();

    CTrickList m_list{*this};
    std::optional<std::vector<std::string>> m_bio;  ///< Absent when the file is, or is damaged.
};

/// Offers the standard tricks and those of the player's skater.
class CMenuStateTrickBookInGame : public CPagePopup {
public:
    CMenuStateTrickBookInGame();

    void Enter(bool asScreen) override;
    void OnButtonPressed(std::string_view name) override;
    void OnSpinnerChanged(CBaseSpinner& spinner, uint32_t index) override;

private:
    void Scroll(int32_t delta) override { m_list.ScrollTrickList(delta); }
    void OnRight() override { m_spinner.Next(); }
    void OnLeft() override { m_spinner.Previous(); }

    CTrickList m_list{*this};
    CCaptionSpinner m_spinner;
};

}  // namespace menus
