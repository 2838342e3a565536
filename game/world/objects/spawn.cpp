/*
 * Moves a skater to a spawn point, either straight onto its placement or by hanging the first
 * player on a moving object that the spawn point names. A teleport finds its spawn point by name
 * when it is touched and runs the same SpawnSkater, so both share one path through Place or
 * AttachSkater. The names are looked up at the moment of use, not in Init.
 */
#include "game/world/objects/spawn.h"

#include "game/base/data/data_loader.h"
#include "game/base/game_env.h"
#include "game/base/game_events.h"
#include "game/physics/skater_physics.h"
#include "game/skater/anim/anim_manager.h"
#include "game/skater/player_skater.h"
#include "game/world/level_access.h"
#include "game/world/object_variables.h"
#include "game/world/objects/skitch.h"

namespace zb_skateboarding {
namespace {

constexpr float kGroundClearance = 0.5f;  // cm

}  // namespace

bool CSpawn::Init(IGameObject* gameObject) {
    const CObjectVariables variables(gameObject);
    variables.Read("skitchObject", m_strSkitchObject);
    if (const auto animation = variables.FindString("skaterAnim"))
        m_iSkaterAnim = CDataLoader::GetAnimationId(*animation);
    if (!CSkateObjectLocal::Init(gameObject)) return false;
    SetShown(false);
    return true;
}

CVector3 CSpawn::GetCenter() const {
    UpdateLocalPlacement();
    return CSkateObject::GetCenter();
}

void CSpawn::SpawnSkater(uint32_t player) {
    CSkater* skater = player < kMaxPlayers ? Env().Find<CPlayerSkater>(player) : nullptr;
    if (!skater) return;
    // When no such skitch object is found, the skater is placed as usual.
    if (const auto skitch = QueryPtr<CSkitch>(FindLevelObject(m_strSkitchObject))) {
        skitch->AttachSkater();
    } else {
        Place(*skater);
    }
    // An unknown id is said by the manager.
    if (m_iSkaterAnim != 0) (void)skater->GetAnimManager().PlayAnimation(m_iSkaterAnim, kPlayOnce);
}

void CSpawn::Place(CSkater& skater) const {
    // GetCenter must come first: it carries a "localNPC" spawn point to its character, and the two
    // directions below read that new placement. The lift leaves the skater's sphere 0.5 cm above
    // the point.
    const CVector3 position = GetCenter() + kAxisY * (CSkaterPhysics::kSphereRadius + kGroundClearance);
    const CVector3 forward = GetForward();
    const CVector3 up = GetUp();
    skater.ResetToReady(kResetForPlacement);
    skater.GetPhysics().Reset(&position, &forward, &up);
}

bool CTeleport::Init(IGameObject* gameObject) {
    if (!CSkateObject::Init(gameObject)) return false;
    const CObjectVariables variables(gameObject);
    variables.Read("spawn", m_strTarget);
    // Read last, so "target" wins when both variables are present.
    variables.Read("target", m_strTarget);
    SetShown(true);
    return true;
}

bool CTeleport::OnTrigger(ISceneElement* other) {
    if (!IsShown()) return false;
    const auto spawn = IsFirstPlayerModel(other) ? QueryPtr<CSpawn>(FindLevelObject(m_strTarget)) : nullptr;
    if (spawn) {
        spawn->SpawnSkater(0);
        PlayLevelSound("TELEPORT");
        PostGameEvent(*this, CLASS_SKATER, SKATER_EVENT_FALL_OFF_WORLD);
    }
    return true;
}

}  // namespace zb_skateboarding
