/// The custom skater's five skills, each from 1 to 10, bought with the tour's skill points: raising one costs a point,
/// lowering one gives it back. Only accepting stores them; other skaters' skills can't be changed.
#pragma once

#include "game/menu/base/button_menu.h"
#include "game/save/custom/custom_skater_manager.h"

namespace menus {

class CMenuStateCustomizeSkills : public CMenuStateButtonMenu {
public:
    CMenuStateCustomizeSkills();

    void Enter(bool asScreen) override;
    void OnReady() override;
    void ApplyChanges() override;
    void GoTo(int32_t id) override;
    void Accept(int32_t id) override;

protected:
    /// Changes the row's skill by one.
    void StepRow(size_t row, int32_t delta) override;

private:
    void ChangeSkill(size_t skill, int32_t delta);
    void ShowSkills();

    SkaterSkills m_skills{};
    SkaterSkills m_skillsAtEntry{};
    int32_t m_points = 0;
    int32_t m_pointsAtEntry = 0;
};

}  // namespace menus
