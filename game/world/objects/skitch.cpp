/*
 * Lets the first player hold on to a model that moves along a path. Init starts the path and reads
 * the joints, and fails without a model or without a single joint to hold. Update then refreshes
 * the joints, and OnTrigger passes a skater who is reaching out to AttachSkater, which tells the
 * physics what is held, changes the skater's state and switches on the camera. DetachSkater only
 * switches that camera off.
 */
#include "game/world/objects/skitch.h"

#include <algorithm>

#include "engine/components/anim/ianimation_component.h"
#include "engine/render/animation/ianimation.h"
#include "engine/render/collision/icollision_mgr.h"
#include "engine/render/model/iclump.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "game/base/game_env.h"
#include "game/base/input/input_mgr.h"
#include "game/physics/skater_physics.h"
#include "game/skater/player_skater.h"
#include "game/world/camera_data.h"
#include "game/world/level_access.h"
#include "game/world/object_variables.h"
#include "game/world/objects/skitch_joint.h"

namespace zb_skateboarding {
namespace {

/// Around each joint that the skater may hold on to.
constexpr NumberRange kJointRadii{1, 1000, "centimeters"};

/// Of an object that carries the skitch object round; 0 when it has no animation.
float GetRouteSeconds(IGameObject* carrier) {
    // Any link of this chain may be missing; a null one makes the rest null and the result 0. Only
    // the animation in slot 0 counts.
    const auto animations = carrier ? carrier->GetComponent<IAnimationComponent>() : nullptr;
    const auto slot = animations ? animations->GetSlot(0) : nullptr;
    const auto route = slot ? QueryPtr<IAnimationData>(slot->GetAnimation()) : nullptr;
    return route ? route->GetDuration() : 0;
}

bool IsReachingOut(const CPlayerSkater& skater) {
    const CInputMgr& input = *skater.GetInputMgr();
    return input.IsActionMapActive(skater.GetActionMap()) && input.IsActionDown(ACTION_SKATER_STATE_SKITCH) &&
           !skater.IsSkitching() && !skater.IsBailAnimationPlaying();
}

}  // namespace

CSkitch::~CSkitch() {
    // These volumes were made by AddJoint. The collision joint isn't in the list, since it uses
    // the object's own trigger volume.
    for (const CSkitchJoint* joint : m_joints) DiscardVolume(joint->GetVolume());
}

bool CSkitch::Init(IGameObject* gameObject) {
    // The model is required before StartPath, which uses it unchecked.
    if (!CSkateObject::Init(gameObject) || !m_pModel) return false;
    CObjectVariables(gameObject).Read("camera", m_strCamera);
    StartPath();
    ReadJoints();
    return !m_joints.empty();
}

void CSkitch::StartPath() {
    // The object's own animation comes first. Without one, an object attached to its parent's
    // frame is carried by the parent, so the loop lasts as long as the parent's route. In other
    // cases m_loopSeconds stays as it was.
    if (const OrmoPtr<IAnimationData> path = GetFirstAnimation()) {
        m_pModel->PlayAnimationData(path);
        m_loopSeconds = path->GetDuration();
    } else if (m_pGameObject->GetAttachToParentFrame()) {
        m_loopSeconds = GetRouteSeconds(m_pGameObject->GetParent());
    }
    m_pModel->SetLoopCount(kLoopForever);
    m_pModel->Run();
}

void CSkitch::ReadJoints() {
    const CObjectVariables variables(m_pGameObject);
    // A radius holds for the joints stored after it, up to the next radius, so the order of the
    // variables counts. "jointRadius" 50, "joint0", "jointRadius1" 80, "joint1" gives the joints
    // 50 and 80. A joint before any radius gets 0.
    float radius = 0;
    for (const std::string& name : variables.GetNames()) {
        // Matches any part of the name, and case counts. "jointRadius" contains "joint" and so
        // must be tested before it, or its value would be taken for a node; "collisionJoint"
        // doesn't, because of its capital J.
        const auto contains = [&](std::string_view part) { return name.find(part) != std::string::npos; };
        if (name == "skitchGrind") {
            // Only the exact text "false" chooses the plain skitch; any other value, even one that
            // is no string, gives the grind.
            m_iSkitchState = variables.GetString(name) == "false" ? SKATER_SKITCH : SKATER_SKITCH_GRIND;
        } else if (contains("jointRadius")) {
            radius = variables.GetFloat(name, kJointRadii);
        } else if (contains("collisionJoint")) {
            SetCollisionJoint(variables.GetInt(name));
        } else if (contains("joint")) {
            AddJoint(variables.GetInt(name), radius);
        }
    }
}

void CSkitch::SetCollisionJoint(int32_t node) {
    // This joint is bound to the object's existing trigger volume, so without one there is nothing
    // to do. A second such variable binds the same joint again rather than adding another.
    if (!m_pTriggerVolume) return;
    if (!m_pCollisionJoint) m_pCollisionJoint = CreateObject<CSkitchJoint>();
    if (m_pCollisionJoint->Init(node, *m_pGameObject, *m_pTriggerVolume)) Refile();
}

void CSkitch::AddJoint(int32_t node, float radius) {
    const OrmoPtr<ICollisionVolume> sphere = Env().GetCollisionMgr()->CreateSphereVolume({}, radius);
    const OrmoPtr<CSkitchJoint> joint = CreateObject<CSkitchJoint>();
    // Init needs the sphere, so it is made first and must be discarded when the joint can't be
    // bound.
    if (!m_pGameObject || !joint->Init(node, *m_pGameObject, *sphere)) return DiscardVolume(sphere);
    if (IObjectSceneFile* scene = FindLevelScene()) {
        (void)scene->AddCollisionVolume(sphere, m_pGameObject);  // A new volume, so not listed yet.
    }
    m_joints.push_back(joint);
}

void CSkitch::Update(float) {
    if (m_pCollisionJoint) m_pCollisionJoint->Refresh();
    for (CSkitchJoint* joint : m_joints) joint->Refresh();
}

OrmoPtr<ISkitchJoint> CSkitch::GetNearestJoint(const CVector3& point) const {
    // Squared distances give the same order without a square root: joints 3 and 5 away compare as
    // 9 and 25. On a tie the earlier joint wins, and an empty list gives the end, hence null.
    const auto nearest = std::ranges::min_element(
        m_joints, {}, [&](const CSkitchJoint* joint) { return joint->GetMatrix().GetPos().DistanceSquared(point); });
    return nearest == m_joints.end() ? nullptr : *nearest;
}

bool CSkitch::OnTrigger(ISceneElement* other) {
    // The tests run from left to right, so the player's skater is fetched only once the contact
    // has proved to be with the first player's model.
    if (IsActive() && IsFirstPlayerModel(other) && IsReachingOut(Env().Get<CPlayerSkater>())) AttachSkater();
    return true;
}

void CSkitch::AttachSkater() {
    CPlayerSkater* skater = Env().Find<CPlayerSkater>();
    if (!skater) return;
    // Comes before ChangeState, so that the physics already has the object when the state changes.
    skater->GetPhysics().SetSkitchObject(this);
    skater->ChangeState(m_iSkitchState);
    // A skater who refused the change will never let go, and so never give the camera back.
    const OrmoPtr<CCameraData> camera = skater->IsSkitching() ? FindCamera() : nullptr;
    if (camera) camera->SetActive(true);
}

void CSkitch::DetachSkater() {
    // The camera is looked up by name again rather than kept from AttachSkater, so it may be
    // missing, or already off, by now.
    const OrmoPtr<CCameraData> camera = FindCamera();
    if (camera && camera->IsActive()) camera->SetActive(false);
}

OrmoPtr<CCameraData> CSkitch::FindCamera() const {
    // An object of that name that isn't a camera gives null, which the callers treat as having no
    // camera.
    return QueryPtr<CCameraData>(FindLevelObject(m_strCamera));
}

}  // namespace zb_skateboarding
