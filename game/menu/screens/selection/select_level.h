/// The choice of the tour's next level. A locked one can be looked at, but not accepted.
#pragma once

#include <array>
#include <vector>

#include "game/base/options/levels.h"
#include "game/menu/base/game_screen.h"

namespace menus {

class CMenuStateSelectLevel : public CSkateboardingMenuBase {
public:
    CMenuStateSelectLevel();

    void Enter(bool asScreen) override;
    void Exit() override;
    void Update(float seconds) override;
    void OnButtonPressed(std::string_view name) override;
    /// The selected level's button stays lit when the pointer leaves it.
    void OnElementRollover(const Rollover& rollover) override;
    void Accept(int32_t id) override;

protected:
    void OnUp() override { Select(m_selected - 1); }
    void OnDown() override { Select(m_selected + 1); }
    void OnLeft() override { OnUp(); }
    void OnRight() override { OnDown(); }

private:
    /// Round the ends of the list.
    void Select(int32_t level);
    void ShowPicture(const std::string& colour, const std::string& grey, int32_t level);
    void ShowButton(int32_t level);
    void ShowScores();

    std::array<std::vector<std::string>, kTutorialLevel> m_texts;
    int32_t m_selected = 0;
    int m_smokeUpdates = 0;
};

}  // namespace menus
