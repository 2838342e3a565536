/// The tour's challenges, five at a time: those of one level and one type.
#pragma once

#include "game/menu/base/row_window.h"
#include "game/menu/base/tab_row.h"
#include "game/menu/screens/progress/page_popup.h"
#include "game/menu/screens/progress/spinner_screen.h"

namespace menus {

/// The rows that the screen and the popup share, under the tabs of the three types.
class CChallengeList {
public:
    explicit CChallengeList(CMenuBase& menu) : m_menu(menu) {}

    /// Keeps the type where the level has challenges of it, and otherwise shows its rookie ones.
    void ShowLevel(int32_t level);
    /// By 1 or -1, round the ends, past the types that the level lacks.
    void StepChallengeType(int32_t delta);
    void ResetChallengeType() { m_type = kRookie; }
    /// By 1 or -1. False, and nothing changes, where that would leave the list.
    bool ScrollList(int32_t delta);
    /// By up to five rows, down for a positive `direction`. False where the list was at that end already.
    bool ScrollPage(int32_t direction);
    /// A press of a type's tab turns to it.
    void OnButtonPressed(std::string_view name);
    /// On the current type's tab.
    void FocusType() const { m_tabs.Focus(m_type); }

private:
    enum Type : int32_t { kRookie, kPro, kBoss, kTypeCount };

    /// The level has challenges of the type: the skate park has no pro ones, the rooftops no boss.
    [[nodiscard]] bool HasType(int32_t type) const;
    std::string GetPrefix(int32_t type) const;
    uint32_t CountChallenges() const;
    void TurnTo(int32_t type);
    void RefreshList() const;
    void ShowChallenge(const std::string& id, const std::string& textElement, const std::string& iconElement) const;

    CMenuBase& m_menu;
    CTabRow m_tabs{m_menu, "ChallengeType", {"ChallengeTab", "", kTypeCount}};
    int32_t m_level = 0;
    int32_t m_type = kRookie;
    CRowWindow m_rows{5};
};

class CMenuStateChallenges : public CSpinnerScreen {
public:
    CMenuStateChallenges();

    void Enter(bool asScreen) override;
    void OnButtonPressed(std::string_view name) override;

private:
    void ShowPage(uint32_t index) override { m_list.ShowLevel(index); }
    /// Left and right go from tab to tab, as on every tabbed screen; up and down, and the list's arrows, scroll the
    /// list, and past its ends turn the level, as in the trick book.
    void OnLeft() override { m_list.StepChallengeType(-1); }
    void OnRight() override { m_list.StepChallengeType(1); }
    void OnUp() override { Scroll(-1); }
    void OnDown() override { Scroll(1); }
    void Scroll(int32_t delta);
    bool OnPage(int32_t direction) override;

    CChallengeList m_list{*this};
};

class CMenuStateChallengesInGame : public CPagePopup {
public:
    CMenuStateChallengesInGame();

    void Enter(bool asScreen) override;
    void OnButtonPressed(std::string_view name) override;
    void OnRolloverOn(const Rollover& /*rollover*/) override {}

private:
    /// The level is the one in play, so the list only scrolls.
    void Scroll(int32_t delta) override { m_list.ScrollList(delta); }
    void OnPage(int32_t direction) override { m_list.ScrollPage(direction); }
    void OnLeft() override { m_list.StepChallengeType(-1); }
    void OnRight() override { m_list.StepChallengeType(1); }

    CChallengeList m_list{*this};
};

}  // namespace menus
