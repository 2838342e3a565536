/*
 * Creates a challenge's conditions from the names of its parts and decides when a group of them is
 * done. The signal is a condition that has switched itself off: the win group ends when none of
 * its conditions is active any more, the fail group as soon as one is not. Either way the group
 * then switches itself off. The fail group also keeps that condition's name as the reason, which
 * the challenge reads afterwards.
 */
#include "game/challenge/conditions/condition_groups.h"

#include <algorithm>

#include "game/challenge/conditions/pickup_conditions.h"
#include "game/challenge/conditions/race_condition.h"
#include "game/challenge/conditions/simple_conditions.h"
#include "game/challenge/conditions/trick_list.h"
#include "game/world/object_variables.h"

namespace zb_skateboarding {
namespace {

constexpr std::string_view kTrickListPrefix = "tricks";

struct ConditionKind {
    std::string_view prefix;
    OrmoPtr<CSkateObject> (*create)();
};

template <class T>
OrmoPtr<CSkateObject> Create() {
    return CreateObject<T>();
}

// The first prefix that fits wins, so "score_2" makes a CConScore. A new prefix that begins with
// an existing one has to stand before it: "timeTrial" placed after "time" would never be reached.
constexpr ConditionKind kConditionKinds[] = {
    {"time", Create<CConTime>},
    {"stopGrinding", Create<CConGrind>},
    {"stopSkitching", Create<CConSkitch>},
    {"stopManualing", Create<CConManual>},
    {"objectVisibleWhileMoving", Create<CConRedLight>},
    {"pickups", Create<CConPickups>},
    {"multi_pickups", Create<CConMultiplayerPickups>},
    {"lancesaurus", Create<CConSaurusPickups>},
    {kTrickListPrefix, Create<CConTrickList>},
    {"score", Create<CConScore>},
    {"leave", Create<CConLeave>},
    {"touch_", Create<CConTouch>},
    {"race_", Create<CConRace>},
};

}  // namespace

OrmoPtr<CSkateObject> CConditions::CreateChild(std::string_view name) {
    // Pickups belong to their conditions, and are left over here only when such a condition was dropped.
    if (name.starts_with("pickup_")) return nullptr;
    for (const auto& [prefix, create] : kConditionKinds) {
        if (name.starts_with(prefix)) return create();
    }
    return CSkateObjectMgr::CreateChild(name);
}

void CConditions::SetActive(bool on) {
    CSkateObject::SetActive(on);
    ForEachChild([&](CSkateObject& child) {
        // Children already in the wanted state are passed over, because a condition's SetActive
        // also clears its demand for failure.
        if (child.IsActive() != on) child.SetActive(on);
    });
}

void CConditions::Reset() {
    CSkateObjectMgr::Reset();
    // Comes last, so the group ends up off whatever resetting the children did.
    SetActive(false);
}

bool CConditions::HasFailedCondition() const {
    return std::ranges::any_of(m_children, [](const Children::Record& child) {
        const auto* condition = child.second->QueryInterface<CCondition>();
        return condition && condition->DemandsFailure();
    });
}

bool CWinConditions::Init(IGameObject* gameObject) {
    // Read before the base class's Init, because CreateChild hands the value to the trick lists it
    // makes.
    CObjectVariables(gameObject).Read("mustLand", m_bMustLand);
    return CConditions::Init(gameObject);
}

OrmoPtr<CSkateObject> CWinConditions::CreateChild(std::string_view name) {
    // Caught ahead of the table, whose own entry would make the list without m_bMustLand.
    if (name.starts_with(kTrickListPrefix)) return CreateObject<CConTrickList>(m_bMustLand);
    return CConditions::CreateChild(name);
}

void CWinConditions::Update(float seconds) {
    CConditions::Update(seconds);
    // A group that holds no conditions at all is therefore done at its first update.
    if (CountChildren(kTypeCondition, true) == 0) SetActive(false);
}

void CFailConditions::SetActive(bool on) {
    // Cleared only on switching on, so the reason outlasts the switching off in Update.
    if (on) m_strFailReason.clear();
    CConditions::SetActive(on);
}

void CFailConditions::Update(float seconds) {
    ForEachChild([&](CSkateObject& child) {
        // Once one condition has ended, SetActive(false) below switches off the rest too. Without
        // this test each of them would then overwrite the reason; with it the first in order is
        // kept.
        if (!IsActive()) return;
        if (child.IsUpdating()) child.Update(seconds);
        if (child.GetType() != kTypeCondition || child.IsActive()) return;
        m_strFailReason = child.GetName();
        SetActive(false);
    });
}

}  // namespace zb_skateboarding
