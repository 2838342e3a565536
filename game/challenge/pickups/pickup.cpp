/*
 * Carries a pickup from loading to collection. Each update takes one of three paths: a collected
 * pickup runs as a plain conditions manager, a touched one also advances its condition groups, and
 * any other skips the conditions altogether. Switch keeps m_collected opposite to m_bActive, so a
 * switch-off during a touched update is what marks the pickup as collected. The looping emitter
 * follows the same switch and ends with the object at the latest.
 */
#include "game/challenge/pickups/pickup.h"

#include "engine/render/collision/icollision_volume.h"
#include "engine/render/core/iframe.h"
#include "engine/render/effects/iparticle_emitter.h"
#include "game/audio/sound_manager.h"
#include "game/base/game_env.h"
#include "game/base/game_events.h"
#include "game/challenge/challenge.h"
#include "game/challenge/conditions/condition_groups.h"
#include "game/challenge/npc/engaged.h"
#include "game/physics/skater_physics.h"
#include "game/skater/effects/particle_manager.h"
#include "game/skater/player_skater.h"
#include "game/world/level_access.h"
#include "game/world/object_variables.h"

namespace zb_skateboarding {
namespace {

// A frame of 0.02 seconds turns the pickup by 0.02 of a full turn.
constexpr float kTurnsPerSecond = 1;
// The sparkle adds its light to the picture.
constexpr uint32_t kBlendSourceAlpha = 5;
constexpr uint32_t kBlendOne = 2;

}  // namespace

CPickUp::~CPickUp() {
    StopEmitter();
}

bool CPickUp::Init(IGameObject* gameObject) {
    SetGameObject(gameObject);
    SetShown(IsActive());

    const CObjectVariables variables(gameObject);
    variables.Read("spin", m_spin);
    variables.Read("stayVisible", m_stayVisible);
    variables.Read("inAirOnly", m_inAirOnly);
    variables.Read("emitter", m_emitterFile);
    RequireObjectFile(*gameObject, GetArtPath(GetCommonEmitterPath(m_emitterFile)));
    const std::optional<std::string> emitterOff = variables.FindString("emitterOff");
    // The variable is inverted: "false" turns the emitter on and any other text turns it off.
    // Without the variable AreParticlesOn decides.
    m_emitterOn = emitterOff ? *emitterOff == "false" : AreParticlesOn();
    if (!CConditionsMgr::Init(gameObject)) return false;

    // A switch-on before Init starts no emitter, as StartEmitter returns without a game object.
    StartEmitter();
    if (const OrmoPtr<CChallenge> challenge = FindEngagedChallenge()) challenge->AddObject(this);
    return true;
}

OrmoPtr<CSkateObject> CPickUp::CreateChild(std::string_view name) {
    if (name.starts_with("win_conditions")) return CreateObject<CWinConditions>(/*mustLand=*/false);
    return CConditionsMgr::CreateChild(name);
}

bool CPickUp::AcceptsChild(const CSkateObject& child) const {
    return child.GetType() != kTypeWinConditions && child.GetType() != kTypeFailConditions;
}

void CPickUp::SetActive(bool on) {
    // A repeated call changes nothing. Reset goes straight to Switch to get past this test.
    if (on != IsActive()) Switch(on);
}

void CPickUp::Switch(bool on) {
    m_bActive = on;
    m_collected = !on;
    on ? StartEmitter() : StopEmitter();
    // Switching on always shows the pickup; switching off leaves it in sight while a result runs
    // or if it is to stay visible.
    if (on || !(IsResultRunning() || m_stayVisible)) SetShown(on);
    EnableTrigger(on);
    CConditionsMgr::SetActive(on);
}

void CPickUp::Reset() {
    CConditionsMgr::Reset();
    // Leaves the pickup off, and so marked as collected, until something switches it on.
    Switch(false);
}

void CPickUp::RotateYaw(float turns) {
    if (m_spin) CConditionsMgr::RotateYaw(turns);
}

CVector3 CPickUp::GetCenter() const {
    return m_pTriggerVolume ? m_pTriggerVolume->GetPosition() : CConditionsMgr::GetCenter();
}

bool CPickUp::IsWithinReach() const {
    return !m_inAirOnly || Env().Get<CPlayerSkater>().GetPhysics().IsInAir();
}

void CPickUp::Update(float seconds) {
    RotateYaw(seconds * kTurnsPerSecond);
    if (m_collected) {
        CConditionsMgr::Update(seconds);
    } else if (m_collectable && IsWithinReach() && IsTouchingSkater()) {
        UpdateTouched(seconds);
    } else {
        // Calls past CConditionsMgr, whose update would decide a pickup without conditions before
        // anyone had touched it.
        CSkateObjectMgr::Update(seconds);
    }
    if (!IsActive() && !m_stayVisible) SetShown(false);
}

void CPickUp::UpdateTouched(float seconds) {
    // AcceptsChild turns these groups away, so they are advanced by hand, and before the base
    // update that judges them.
    for (const ObjectType type : {kTypeWinConditions, kTypeFailConditions}) {
        if (const auto group = GetChildByType(type); group && group->IsActive()) group->Update(seconds);
    }
    CConditionsMgr::Update(seconds);
    // Update comes here only with m_collected false, so true means that the base update has just
    // switched the pickup off. The event and the sound therefore come once per collection.
    if (!m_collected) return;

    PostGameEvent(*this, CLASS_CHALLENGE, CHALLENGE_EVENT_PICKUP_ITEM, static_cast<float>(m_orderIndex));
    if (m_emitterOn) Burst();
    OnCollected();
}

void CPickUp::OnCollected() {
    Env().Get<CSoundManager>().PlaySound("CHALLENGE_PICKUP_ITEM");
}

void CPickUp::Burst() const {
    // Not kept in m_emitter, so the StopEmitter of a switch-off doesn't cut the burst short.
    const OrmoPtr<IParticleEmitter> burst = Env().Get<CParticleManager>().CreateEffect("BURST");
    CParticleManager::SetEmitterPosition(burst, GetCenter());
    CParticleManager::StartEmitter(burst);
}

void CPickUp::StartEmitter() {
    // A level has too many tokens for each to sparkle.
    const bool isToken = m_strName.find("token") != std::string::npos;
    // An emitter that exists already blocks a second start, which lets both Init and Switch call
    // this.
    if (!m_emitterOn || !m_pGameObject || m_emitter || isToken) return;
    m_emitter = LoadEffect("emit_" + m_strName, GetCommonEmitterPath(m_emitterFile), /*loop=*/true);
    if (!m_emitter) return;
    m_emitter->GetFrame()->SetMatrix(GetPlacement(), kCombineReplace);
    m_emitter->SetSrcBlendFunc(kBlendSourceAlpha);
    m_emitter->SetDstBlendFunc(kBlendOne);
    CParticleManager::StartEmitter(m_emitter);
}

void CPickUp::StopEmitter() {
    // The member is cleared first, so a second call finds nothing to discard. The name has to
    // match the one given to LoadEffect.
    if (const auto emitter = std::exchange(m_emitter, nullptr)) DiscardEffect("emit_" + m_strName, *emitter);
}

}  // namespace zb_skateboarding
