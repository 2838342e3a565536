#pragma once

#include "game/physics/states/skate_state.h"

namespace zb_skateboarding {

/// Over a spine: from the coping that the body has just left going up, on an arc over it, down onto the face of the
/// ramp behind. Up and down it flies under gravity; across the top it eases out and in, so that it leaves the near face
/// and meets the far one going straight up and down, and the board turns over with it. Then it falls along the far
/// face, drawn towards it, until the first contact lands it and hands it back to Skate, as vert air does.
///
/// Like the other states that meet the level, it refreshes the nearby pieces and probes straight down each update, and
/// once the arc is over it pushes the velocity towards what the probe meets.
class CSkaterPhysicsStateSpineTransfer : public CSkaterPhysicsStateSkate {
public:
    void Update(float seconds) override;

private:
    /// Takes the way that the body's FindSpineTransfer found; without one the next update goes back to Skate.
    [[nodiscard]] bool OnEnter() override;
    /// The share of the way across at that share of the arc's time, and how fast it changes.
    static float Ease(float share) { return share * share * (3 - 2 * share); }
    static float EaseRate(float share) { return 6 * share * (1 - share); }
    /// Towards the way across from up: negative for the near face, positive for the far one.
    float GetLean(const CVector3& normal) const;
    void DrawTowardsSurface();

    bool m_bFlying = false;
    SpineFlight m_flight;
    float m_fStart = 0;  ///< Where the body stood across the coping at the take-off.
    float m_fSeconds = 0;
    float m_fNearLean = 0;
    float m_fFarLean = 0;
};

}  // namespace zb_skateboarding
