#pragma once

#include "game/physics/states/physics_state.h"

namespace zb_skateboarding {

/// Keeps the skater's hand on the joint of the skitch object that was nearest when he took hold. Nothing is collided.
class CSkaterPhysicsStateSkitch : public CSkaterPhysicsState {
public:
    void Update(float seconds) override;

private:
    [[nodiscard]] bool OnEnter() override;

    /// Takes over the joint's motion, and answers its direction.
    CVector3 FollowJoint(float seconds);
    CVector3 GetHandToOrigin() const;

    OrmoPtr<ISkitchJoint> m_pJoint;
};

}  // namespace zb_skateboarding
