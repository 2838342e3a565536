/*
 * Implements conditions that each watch one thing, such as the clock, a move, the score or a
 * trigger. Where Init reads a variable, it returns false if the value asks for nothing; SetActive
 * prepares what one run needs, and Update or HandleEvent switches the condition off. The three
 * conditions for stopping a move share ConStop's logic and only answer whether the skater is doing
 * the move and whether he has stopped.
 */
#include "game/challenge/conditions/simple_conditions.h"

#include "engine/scene/component/ivariables_component.h"
#include "engine/scene/object/igame_object.h"
#include "game/base/data/units.h"
#include "game/base/game_env.h"
#include "game/base/game_events.h"
#include "game/base/hud_view.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/engaged.h"
#include "game/physics/skater_physics.h"
#include "game/skater/player_skater.h"
#include "game/world/level_access.h"
#include "game/world/object_variables.h"

namespace zb_skateboarding {
namespace {

/// A challenge's clock, in seconds, and the score that it may ask for.
constexpr NumberRange kTimeLimits{0.1f, 3600};
constexpr int32_t kMostPoints = 10'000'000;

constexpr float kNoLight = -1;

int32_t GetHudScore() {
    return Env().GetHUD() ? Env().GetHUD()->GetScore() : 0;
}

}  // namespace

bool CConTime::Init(IGameObject* gameObject) {
    const auto variables = gameObject ? gameObject->GetComponent<IVariablesComponent>() : nullptr;
    if (const OrmoPtr<IVariable> time = variables ? variables->FindVariable("time") : nullptr) {
        const float perUnit = ConvertUnitValue(1, time->GetUnits());
        // The limits are divided by the unit because the value is read in its own unit: if one
        // unit is 60 seconds, the highest value is 60, and 2 becomes 120 seconds.
        m_fTime = perUnit * CObjectVariables(gameObject)
                                .GetFloat("time", {kTimeLimits.lowest / perUnit, kTimeLimits.highest / perUnit});
    }
    SetName(kTimeConditionName);
    // Without the variable the time is still 0, and the condition is dropped.
    return m_fTime != 0;
}

void CConTime::SetActive(bool on) {
    CCondition::SetActive(on);
    if (!on) return StopListening();
    PostGameEvent(*this, CLASS_CHALLENGE, CHALLENGE_EVENT_START_TIMER, m_fTime);
    ListenForContacts();
}

int32_t CConTime::HandleEvent(const Event& event) {
    if (!event.Is(CLASS_HUD, HUD_EVENT_TIMER_END)) return kEventPassed;
    SetActive(false);
    return kEventConsumed;
}

bool ConStop::Init(IGameObject* gameObject) {
    bool wanted = false;
    CObjectVariables(gameObject).Read(m_variable, wanted);
    return wanted;
}

void ConStop::SetActive(bool on) {
    CCondition::SetActive(on);
    // A move seen in an earlier run must not count for this one.
    m_bSeenDoing = false;
}

void ConStop::Update(float) {
    const CSkater& skater = Env().Get<CPlayerSkater>();
    // The two questions aren't opposites: in the air after a grind the skater is neither grinding
    // nor has he stopped, and nothing changes until he lands or grinds again.
    if (!HasStopped(skater)) {
        m_bSeenDoing |= IsDoing(skater);
    } else if (m_bSeenDoing) {
        SetActive(false);
    }
}

bool CConGrind::IsDoing(const CSkater& skater) const {
    return skater.IsGrindingOrLipping();
}

bool CConGrind::HasStopped(const CSkater& skater) const {
    return !IsDoing(skater) && !skater.GetPhysics().IsInAir() && skater.GetPhysics().IsGrounded();
}

bool CConSkitch::IsDoing(const CSkater& skater) const {
    return skater.IsSkitching();
}

bool CConSkitch::HasStopped(const CSkater& skater) const {
    constexpr IdRange kHoldingOn{SKATER_SKITCH, SKATER_SKITCH + 1};
    // As long as the combo's last trick is still a skitch, the skater counts as holding on, even
    // if he isn't skitching at this moment.
    return !IsDoing(skater) && !kHoldingOn.Contains(skater.GetScore().GetLastComboTrick());
}

bool CConManual::IsDoing(const CSkater& skater) const {
    return skater.IsManualAnimationPlaying();
}

bool CConRedLight::Init(IGameObject* gameObject) {
    const std::optional<std::string> watched = CObjectVariables(gameObject).FindString("objectVisibleWhileMoving");
    m_strObject = watched.value_or("");
    SetName("red_light");
    // A missing variable is accepted with an empty name, but one that is present and empty drops
    // the condition.
    return !watched || !watched->empty();
}

void CConRedLight::SetActive(bool on) {
    if (!on) {
        PostGameEvent(*this, CLASS_CHALLENGE, CHALLENGE_EVENT_LIGHT_CHANGE, kNoLight);
    } else if (const OrmoPtr<CChallenge> challenge = FindEngagedChallenge()) {
        m_pObject = challenge->FindObject(m_strObject);
    }
    CCondition::SetActive(on);
}

void CConRedLight::Update(float) {
    const CSkater& skater = Env().Get<CPlayerSkater>();
    // The test is for exactly 0, so the slowest drift counts as moving.
    const bool moving = skater.GetPhysics().GetVelocity().LengthSquared() != 0;
    if (m_pObject && m_pObject->IsShown() && moving && skater.GetAnimationId() != ANIMATION_POWER_SLIDE)
        SetActive(false);
}

bool CConScore::Init(IGameObject* gameObject) {
    m_iTarget = CObjectVariables(gameObject).GetInt("score", 0, kMostPoints);
    return m_iTarget != 0;
}

void CConScore::SetActive(bool on) {
    // Points from before don't count: with 12000 on the HUD and a target of 5000, the condition
    // ends at 17000.
    m_iBaseline = GetHudScore();
    PostGameEvent(*this, CLASS_HUD, kHudScoreTarget, on, MakePayload(WordPair(m_iTarget, m_iBaseline)));
    CCondition::SetActive(on);
}

void CConScore::Update(float) {
    if (GetHudScore() - m_iBaseline >= m_iTarget) SetActive(false);
}

void CConLeave::Update(float) {
    if (!IsTouchingSkater()) SetActive(false);
}

bool CConTouch::Init(IGameObject* gameObject) {
    CObjectVariables(gameObject).Read("touchObject", m_strTouchObject);
    return CCondition::Init(gameObject);
}

void CConTouch::Update(float) {
    const OrmoPtr<CSkateObject> target = FindLevelObject(m_strTouchObject);
    // Works in both directions, so parting switches the condition on again. That needs IsUpdating
    // to stay true while it is off.
    SetActive(!(target ? IntersectsObject(*target) : IsTouchingSkater()));
}

}  // namespace zb_skateboarding
