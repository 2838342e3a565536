/// The states that keep the body on an edge. The skater decides when they begin and end; a grind also ends by itself
/// when its edge runs out. The spine transfer flies over the edge, and is an air state (spine_transfer_state.h).
#pragma once

#include "game/physics/states/physics_state.h"

namespace zb_skateboarding {

class ISkaterPhysicsStateGrind : public CSkaterPhysicsState {
protected:
    [[nodiscard]] bool OnEnter() override;

    /// Stands the body upright on the edge that it rides, which becomes the current one.
    void Mount(const CVector3& point);
    /// Rests the sphere on the edge above `point`.
    void PlaceOnEdge(const CVector3& point);
};

class CSkaterPhysicsStateGrind : public ISkaterPhysicsStateGrind {
public:
    void Update(float seconds) override;

private:
    [[nodiscard]] bool OnEnter() override;

    /// Rides on, from edge to edge. False when there was nothing to ride, so that the body has not moved.
    [[nodiscard]] bool GrindStep(float seconds);
    void EndGrind();
    void AlignHeadingToEdge();
};

class CSkaterPhysicsStateLip : public ISkaterPhysicsStateGrind {
public:
    [[nodiscard]] bool CanChange(int32_t otherId, StateChange mode) override;
    void Update(float seconds) override;

private:
    [[nodiscard]] bool OnEnter() override;

    bool m_bOnEdge = false;
};

}  // namespace zb_skateboarding
