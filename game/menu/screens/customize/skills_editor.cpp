/*
 * Trades skill points against skills on copies of both, which ApplyChanges writes to the manager
 * and the tour. Enter reads the copies afresh and keeps a second set for GoTo to restore. Each
 * step goes through ChangeSkill, which checks the limits and redraws the numbers.
 */
#include "game/menu/screens/customize/skills_editor.h"

#include "engine/core/io/text.h"
#include "game/base/game_env.h"
#include "game/save/save_load.h"

namespace menus {
namespace {

constexpr const auto& kSkillRows = kNamedRows<RowNaming::kSkill, 1, "Air", "Speed", "Flip", "Spin", "Balance">;
// A row's index is also the index of its skill. This checks only that the counts agree, not the
// order.
static_assert(std::size(kSkillRows) == std::tuple_size_v<SkaterSkills>);

constexpr int32_t kLowestSkill = 1;
constexpr int32_t kHighestSkill = 10;

CCustomSkaterManager& Parts() {
    return Env().Get<CCustomSkaterManager>();
}

bool IsCustomSkaterChosen() {
    return Parts().SyncCurrentSkater(0) == kCustomSkater;
}

/// Without a tour there are no points to spend.
CTourData* GetTour() {
    return SaveLoad().GetCurrentTour();
}

}  // namespace

// m_skills is declared before m_skillsAtEntry, so it is already filled when it is copied.
CMenuStateCustomizeSkills::CMenuStateCustomizeSkills()
    : CMenuStateButtonMenu("CustomizeSkillsMenu", "menus/customizeSkills/customizeSkills.osf",
                           kSwooshMedium | kSkaterShifted | kBackIsCancel, kSkillRows),
      m_skills(Parts().GetSkills()),
      m_skillsAtEntry(m_skills) {}

void CMenuStateCustomizeSkills::Enter(bool asScreen) {
    CMenuStateButtonMenu::Enter(asScreen);
    m_skills = m_skillsAtEntry = Parts().GetSkills();
    m_points = m_pointsAtEntry = GetTour() ? static_cast<int32_t>(GetTour()->GetSkillPoints()) : 0;
    // A step of 0 is never blocked and changes nothing, but writes the points and skills to the
    // screen. It must come before OnReady, which replaces the number with NONE for other skaters.
    ChangeSkill(0, 0);
    // The screen may be kept from a visit with another skater.
    SetRowsAvailable(IsCustomSkaterChosen());
    OnReady();
}

void CMenuStateCustomizeSkills::OnReady() {
    SetElementCaption("SkaterNameBox", Parts().GetFullName());
    if (!IsCustomSkaterChosen()) SetElementCaption("PointsLeftBox", "NONE");
    ShowSkills();
}

void CMenuStateCustomizeSkills::StepRow(size_t row, int32_t delta) {
    ChangeSkill(row, delta);
}

// Skill and points move in opposite directions, so their sum stays the same: from skill 9 with 3
// points, a step up gives 10 and 2, and the next is blocked. Only the value before the step is
// checked, so delta must be -1, 0 or 1; 2 would take 9 to 11.
void CMenuStateCustomizeSkills::ChangeSkill(size_t skill, int32_t delta) {
    int32_t& value = m_skills.at(skill);
    const bool blocked =
        (delta < 0 && value <= kLowestSkill) || (delta > 0 && (value >= kHighestSkill || m_points <= 0));
    if (!blocked) {
        value += delta;
        m_points -= delta;
    }
    SetElementCaption("PointsLeftBox", Format("%i", m_points));
    ShowSkills();
}

void CMenuStateCustomizeSkills::ShowSkills() {
    // The skill is the number of the frame that shows it. A negative one is raised to 0, as it
    // would turn into a huge unsigned frame.
    for (size_t skill = 0; skill < m_skills.size(); ++skill)
        SetElementFrame(GetRows()[skill].spinner, static_cast<uint32_t>(std::max(m_skills[skill], 0)));
}

void CMenuStateCustomizeSkills::ApplyChanges() {
    if (IsCustomSkaterChosen()) {
        if (CTourData* tour = GetTour()) tour->SetSkillPoints(m_points);
        Parts().SetSkills(m_skills);
    }
    // False only in the tutorial or without a slot, where there is nothing to save; a failed write is the save dialogs'
    // to tell.
    (void)SaveLoad().SaveTour();
}

void CMenuStateCustomizeSkills::GoTo(int32_t id) {
    if (CTourData* tour = GetTour()) tour->SetSkillPoints(m_pointsAtEntry);
    Parts().SetSkills(m_skillsAtEntry);
    m_skills = m_skillsAtEntry;
    m_points = m_pointsAtEntry;
    CMenuStateButtonMenu::GoTo(id);
}

// Whatever id is passed, accepting leads back to the customising hub.
void CMenuStateCustomizeSkills::Accept(int32_t) {
    CMenuStateButtonMenu::Accept(kScreenCustomizeSkater);
}

}  // namespace menus
