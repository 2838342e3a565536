/*
 * Lets a computer skater chase a target that moves along a spline, and ends the condition when the
 * target runs off the end. Init loads the route and settles the character, SetActive creates or
 * removes the skater, and Update moves the target before it runs his own update. The skater is
 * also registered with the skater manager under a fixed name, so switching off and destruction
 * both have to remove him there.
 */
#include "game/challenge/conditions/race_condition.h"

#include "engine/render/animation/ispline.h"
#include "game/base/game_env.h"
#include "game/base/util/game_util.h"
#include "game/base/util/resources.h"
#include "game/physics/skater_physics.h"
#include "game/skater/npc_skater.h"
#include "game/skater/npc_skater_mgr.h"
#include "game/world/object_variables.h"
#include "game/world/objects/markers.h"

namespace zb_skateboarding {
namespace {

constexpr std::string_view kOpponentName = "RACE_OPPONENT";
constexpr int32_t kDefaultOpponent = 11;
constexpr uint32_t kRouteSteps = 250;
/// The opponent steers at the first point of the route that is further away than this.
constexpr float kLookAhead = 500;  // cm

CVector3 Flattened(const CVector3& point) {
    return {point.x, 0, point.z};
}

}  // namespace

CConRace::~CConRace() {
    RemoveOpponent();
}

bool CConRace::Init(IGameObject* gameObject) {
    const CObjectVariables variables(gameObject);
    const std::optional<std::string> route = variables.FindString("spline");
    if (!route) return false;
    m_pSpline = LoadTyped<ISpline>(Env().GetLevel().directory + *route, "an ISpline");

    m_iCharacter = GetCharacterIndex(variables.GetString("skater"));
    // "object" counts only when there is no "skater" variable at all.
    if (!variables.Has("skater") && variables.Has("object")) {
        m_iCharacter = kOtherCharacter;
        m_strObject = variables.GetString("object");
    }
    if (m_iCharacter == kNoCharacter) m_iCharacter = kDefaultOpponent;
    // A spline that gives no point at its start drops the condition.
    return m_pSpline->Evaluate(0) && CCondition::Init(gameObject);
}

OrmoPtr<CSkateObject> CConRace::CreateChild(std::string_view name) {
    if (!name.starts_with("npcjump_")) return CCondition::CreateChild(name);
    const OrmoPtr<CSkateObject> marker = CreateInactive<CNPCJump>();
    marker->SetShown(false);
    return marker;
}

void CConRace::SetActive(bool on) {
    CCondition::SetActive(on);
    SetChildrenActive(kTypeNPCJump, on);
    // Runs on switching on as well, so that a restart never leaves two opponents under one name.
    RemoveOpponent();
    if (!on) return StopListening();
    ListenForContacts();
    StartOpponent();
}

CVector3 CConRace::GetRoutePoint(uint32_t step) const {
    // Step 125 of 250 is the spline's parameter 0.5. A parameter without a sample gives a default
    // position.
    return m_pSpline->Evaluate(static_cast<float>(step) / kRouteSteps).value_or(SplineSample()).position;
}

void CConRace::StartOpponent() {
    CNPCSkaterMgr& skaters = Env().Get<CNPCSkaterMgr>();
    m_pOpponent = skaters.CreateNPCSkater(m_iCharacter, m_strObject);
    if (!m_pOpponent) return;
    skaters.AddSkater(m_pOpponent, kOpponentName);

    const CVector3 start = GetRoutePoint(0);
    // Points against the route: from 0 to a second point at z = 10 it is z = -10.
    const CVector3 behind = start - GetRoutePoint(1);
    m_pOpponent->GetPhysics().Reset(&start, &behind);
    m_pOpponent->PlaceAt(start);
    m_pOpponent->Respawn();
    m_pOpponent->LatchGrounded();
    m_uiStep = 0;
    // The target starts at his own position, so the first Update moves it on to a point out of
    // reach.
    m_vTarget = Flattened(start);
}

void CConRace::RemoveOpponent() {
    // The condition may be destroyed when the environment is already gone. The opponent is let go
    // even then.
    CNPCSkaterMgr* skaters = FindEnv() ? Env().Find<CNPCSkaterMgr>() : nullptr;
    if (std::exchange(m_pOpponent, nullptr) && skaters) skaters->RemoveSkater(kOpponentName);
}

void CConRace::Update(float seconds) {
    if (!m_pOpponent) return;
    const CVector3 position = Flattened(m_pOpponent->GetPhysics().GetPosition());
    // With points 120 cm apart on a straight line, a skater at point 0 gets point 5 as his target,
    // since point 4 is only 480 cm away.
    while (IsWithinDistance(position, m_vTarget, kLookAhead)) {
        // SetActive clears m_pOpponent, so nothing after it may run.
        if (++m_uiStep == kRouteSteps) return SetActive(false);
        m_vTarget = Flattened(GetRoutePoint(m_uiStep));
    }
    m_pOpponent->SetSavedPosition(m_vTarget);
    m_pOpponent->Update(seconds);
}

}  // namespace zb_skateboarding
