#pragma once

#include "game/physics/states/skate_state.h"

namespace zb_skateboarding {

/// Vert air: the body flies freely up and down, but stays just outside a ramp's top edge, so that it comes back down
/// onto the ramp however that curves. The first contact ends it. The board stays in line with the ramp's face, but the
/// skater is drawn standing up over it as he rises clear of the coping, and laid back onto the face as he comes down:
/// lying flat out from the wall, his body would be seen end on from the flat.
class CSkaterPhysicsStateTrickAir : public CSkaterPhysicsStateSkate {
public:
    void Update(float seconds) override;

private:
    [[nodiscard]] bool OnEnter() override;
    float GetRighting() const override;

    /// False when the edge has run out and no other goes on from it.
    [[nodiscard]] bool FollowEdge(float seconds);
    void FindAnotherEdge();
    /// Keeps the body's height.
    void MoveToPoint(const CVector3& point);
    /// Horizontal, and away from the ramp.
    CVector3 GetRampOutward() const;
    void FollowRampSurface(float seconds);

    bool m_bTookOff = false;
    CVector3 m_vTarget;
    CEdgeRide m_ride;
    OrmoPtr<CGrindEdge> m_pLastEdge;
};

}  // namespace zb_skateboarding
