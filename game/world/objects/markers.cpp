/*
 * Makes a computer skater jump when it touches the marker's trigger, once for each time the marker
 * is switched on. After the jump OnTrigger calls SetActive(false), which disables the trigger too,
 * so the marker must be activated again before it can act again.
 */
#include "game/world/objects/markers.h"

#include "engine/core/event/scene_element.h"
#include "game/base/game_env.h"
#include "game/physics/skater_physics.h"
#include "game/skater/npc_skater.h"
#include "game/skater/npc_skater_mgr.h"

namespace zb_skateboarding {

bool CNPCJump::Init(IGameObject* gameObject) {
    return CSkateObject::Init(gameObject) && m_pTriggerVolume;
}

void CNPCJump::SetActive(bool on) {
    if (on == IsActive()) return;
    EnableTrigger(on);
    CSkateObject::SetActive(on);
}

bool CNPCJump::OnTrigger(ISceneElement* other) {
    const CNPCSkaterMgr* skaters = Env().Find<CNPCSkaterMgr>();
    const OrmoPtr<CNPCSkater> skater = other && skaters ? skaters->FindSkaterByModel(other->GetIdentity()) : nullptr;
    // A skater already in the air doesn't use the marker up; it stays on for the next contact.
    if (IsActive() && skater && !skater->GetPhysics().IsInAir()) {
        skater->ForceOllie(/*boost=*/true);
        SetActive(false);
    }
    return true;
}

CVector3 CNPCJump::GetCenter() const {
    return m_pTriggerVolume ? m_pTriggerVolume->GetPosition() : CSkateObject::GetCenter();
}

}  // namespace zb_skateboarding
