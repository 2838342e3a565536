/// The tour's challenges, five at a time: those of one level and one type.
#pragma once

#include "game/menu/base/tab_row.h"
#include "game/menu/screens/progress/page_popup.h"
#include "game/menu/screens/progress/spinner_screen.h"

namespace menus {

/// The rows that the screen and the popup share, under the tabs of the three types.
class CChallengeList {
public:
    explicit CChallengeList(CMenuBase& menu) : m_menu(menu) {}

    /// Keeps the type.
    void ShowLevel(int32_t level);
    /// By 1 or -1, round the ends, past the types that the level lacks.
    void StepChallengeType(int32_t delta);
    void ResetChallengeType() { m_type = kRookie; }
    /// A press of a type's tab turns to it.
    void OnButtonPressed(std::string_view name);
    /// On the current type's tab.
    void FocusType() const { m_tabs.Focus(m_type); }

private:
    enum Type : int32_t { kRookie, kPro, kBoss, kTypeCount };

    bool HasType(int32_t type) const;
    void TurnTo(int32_t type);
    void RefreshList() const;
    void ShowChallenge(const std::string& id, const std::string& textElement, const std::string& iconElement) const;

    CMenuBase& m_menu;
    CTabRow m_tabs{m_menu, "ChallengeType", {"ChallengeTab", "", kTypeCount}};
    int32_t m_level = 0;
    int32_t m_type = kRookie;
};

class CMenuStateChallenges : public CSpinnerScreen {
public:
    CMenuStateChallenges();

    void Enter(bool asScreen) override;
    void OnButtonPressed(std::string_view name) override;

private:
    void ShowPage(uint32_t index) override { m_list.ShowLevel(index); }
    /// Left and right go from tab to tab, as on every tabbed screen; up and down turn the level.
    void OnLeft() override { m_list.StepChallengeType(-1); }
    void OnRight() override { m_list.StepChallengeType(1); }
    void OnUp() override { TurnSpinner(-1); }
    void OnDown() override { TurnSpinner(1); }

    CChallengeList m_list{*this};
};

class CMenuStateChallengesInGame : public CPagePopup {
public:
    CMenuStateChallengesInGame();

    void Enter(bool asScreen) override;
    void OnButtonPressed(std::string_view name) override;
    void OnRolloverOn(const Rollover& /*rollover*/) override {}

private:
    void Scroll(int32_t delta) override { m_list.StepChallengeType(delta); }
    void OnLeft() override { m_list.StepChallengeType(-1); }
    void OnRight() override { m_list.StepChallengeType(1); }

    CChallengeList m_list{*this};
};

}  // namespace menus
