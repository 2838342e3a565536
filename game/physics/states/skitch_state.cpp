/*
 * Tows the body by a joint of a moving object. Entry picks the joint nearest to the body and fails
 * without one; each step then takes place, up and heading from the joint instead of integrating,
 * and works out a velocity from how far the joint's volume moved.
 */
#include "game/physics/states/skitch_state.h"

#include <cmath>

#include "engine/render/core/iframe.h"
#include "engine/render/model/iclump.h"
#include "game/physics/physics_manager.h"

namespace zb_skateboarding {
namespace {

constexpr int32_t kHandNode = 38;

}  // namespace

bool CSkaterPhysicsStateSkitch::OnEnter() {
    const OrmoPtr<ISkitchObject> object = Body().GetSkitchObject();
    m_pJoint = object ? object->GetNearestJoint(Body().GetPosition()) : nullptr;
    return m_pJoint != nullptr;
}

void CSkaterPhysicsStateSkitch::Update(float seconds) {
    if (!m_pJoint) return;
    CSkaterPhysics& body = Body();
    const CVector3 direction = FollowJoint(seconds);
    const CMatrix& joint = m_pJoint->GetMatrix();
    const int32_t skaterState = Rider().GetSkaterState();

    CVector3 position = joint.GetPos() + GetHandToOrigin();
    // In this state only X and Z follow the joint, and the body keeps its own height.
    if (skaterState == SKATER_SKITCH) position.y = body.GetPosition().y;
    body.SetPosition(position);
    body.SetSurfaceNormal(joint.GetUp());
    body.SetOrientation(joint, direction);
    body.UpdateFrames();

    if (skaterState == SKATER_SKITCH_GRIND && body.GetModel()) {
        body.GetModel()->GetFrame()->SetMatrix(body.GetWorldMatrix());
    } else {
        body.UpdateModel();
    }
}

CVector3 CSkaterPhysicsStateSkitch::FollowJoint(float seconds) {
    const OrmoPtr<ICollisionVolume> volume = m_pJoint->GetVolume();
    const CVector3 moved = volume->GetPosition() - volume->GetPrevPosition();
    const float angle = kAxisZ.AngleTo(moved);
    // AngleTo has no sign, so the cross product supplies it: a move along +X gives 90 degrees, one
    // along -X gives -90.
    Body().SetHeading(Cross(kAxisZ, moved).y > 0 ? angle : -angle);

    Motion& motion = Body().GetMotion();
    // A move of 6 in 0.02 seconds gives 300. A step of no length must not divide.
    motion.velocity = seconds != 0 ? moved / seconds : moved;
    motion.gravityMagnitude = std::abs(Tunables().m_fGravity);
    motion.gravityDir = Normalized(kAxisY * Tunables().m_fGravity);
    return Normalized(moved);
}

CVector3 CSkaterPhysicsStateSkitch::GetHandToOrigin() const {
    const IClump* model = Body().GetModel();
    const CMatrix* hand = model ? model->GetNodeMatrix(kHandNode) : nullptr;
    // Added to the joint's position, this brings the hand, not the model's origin, to the joint.
    // Without a model or a hand node the offset is zero.
    return hand ? model->GetFrame()->GetMatrix().GetPos() - hand->GetPos() : CVector3();
}

}  // namespace zb_skateboarding
