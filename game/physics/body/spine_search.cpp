// Finding the way over a spine: two ramps back to back, whose copings meet or nearly do.
#include <cmath>

#include "engine/render/collision/icollision_mgr.h"
#include "game/physics/physics_manager.h"
#include "game/physics/skater_physics.h"

namespace zb_skateboarding {
namespace {

/// How far from the coping the body may be when the skater asks: some way up into the air.
constexpr float kCopingReach = 150;
/// The face that the body leaves leans at least this far from up, and its coping runs across the way up.
constexpr float kLeastFaceTilt = Degrees(45);
constexpr float kLeastFacing = 0.7f;  // cosine

/// Behind the coping, the far face begins within this.
constexpr float kFarReach = 160;
constexpr float kScanStep = 8;
constexpr float kProbeAbove = 40;
constexpr float kProbeDepth = 400;
/// A level top between the copings lies this near their height; anything higher stands in the way.
constexpr float kDeckTolerance = 30;
/// Just behind the coping, a face this far below it belongs to a drop, not to a ramp.
constexpr float kDeepestFace = 150;
constexpr float kRampTilt = Degrees(20);
/// The far face is felt for this far below the coping, where it is still nearly vertical, from a little way out.
constexpr float kTopFeel = 12;
constexpr float kFeelFrom = 60;
constexpr float kSteepFace = 0.5f;  // the least cosine between the face's normal and the way across

/// The arc rises at least this far above the coping, so that the body's sphere clears it.
constexpr float kLeastClearance = 45;

CVector3 Flattened(const CVector3& v) {
    return {v.x, 0, v.z};
}

}  // namespace

bool CSkaterPhysics::FindSpineTransfer() {
    m_spineFlight.reset();
    if (!m_flags.inAir || m_motion.velocity.y <= 0 || GetTilt(m_vNormal) < kLeastFaceTilt) return false;

    m_vNearbyEdges.clear();
    m_world.grinds->GatherEdges(m_motion.position, kCopingReach, m_vNearbyEdges);
    const EdgeHit coping =
        CGrindManager::FindNearestRampEdge(m_vNearbyEdges, m_motion.position, kCopingReach * kCopingReach);
    if (!coping.edge) return false;

    // Level and square to the coping, away from the face that the body has left.
    const CVector3 along = Flattened(CEdgeRide(coping.edge, coping.position).GetTangent());
    if (along.IsZero()) return false;
    const CVector3 face = Normalized(Flattened(m_vNormal));
    CVector3 across = Normalized(Cross(along, kAxisY));
    if (across.Dot(face) > 0) across = -across;
    if (-across.Dot(face) < kLeastFacing) return false;

    // Up high enough to clear the coping, and back down at its height.
    const float gravity = std::abs(GetTunables().m_fGravity);
    const float climb = coping.point.y + kLeastClearance - m_motion.position.y;
    const float rise = std::max(m_motion.velocity.y, std::sqrt(2 * gravity * std::max(climb, 0.0f)));
    const float drop = m_motion.position.y - coping.point.y;
    const float seconds = (rise + std::sqrt(rise * rise + 2 * gravity * drop)) / gravity;

    // It drifts along the coping as it moved along it, so the far face must be there where it comes down.
    const CVector3 drift = ProjectedOnto(m_motion.velocity, along) * seconds;
    const auto far = FindFarFace(coping.point + drift, across);
    if (!far) return false;
    const auto& [farPoint, farNormal] = *far;
    const CVector3 landing = farPoint + Normalized(Flattened(farNormal)) * kGroundReach;
    const float distance = (landing - m_motion.position).Dot(across);
    if (distance <= 0) return false;

    m_spineFlight = SpineFlight{across, distance, farNormal, rise, seconds};
    return true;
}

std::optional<std::pair<CVector3, CVector3>> CSkaterPhysics::FindFarFace(const CVector3& coping,
                                                                         const CVector3& across) {
    for (float behind = kScanStep; behind <= kFarReach; behind += kScanStep) {
        const CVector3 above = coping + across * behind + kAxisY * kProbeAbove;
        const OrmoPtr<ICollData> hit = Probe(above, above - kAxisY * kProbeDepth);
        if (!hit) return std::nullopt;
        const CVector3 normal = hit->GetContactPoint();
        const float depth = coping.y - hit->GetPositionA().y;
        if (depth < -kDeckTolerance) return std::nullopt;
        if (GetTilt(normal) < kRampTilt) {
            // A level top between the copings, unless it is the ground beyond a drop.
            if (depth > kDeckTolerance) return std::nullopt;
            continue;
        }
        if (normal.Dot(across) <= 0 || depth > kDeepestFace) return std::nullopt;

        // The far face. Just below its top, felt from its own side, is where the arc ends.
        const CVector3 top = coping - kAxisY * kTopFeel;
        const OrmoPtr<ICollData> feel = Probe(top + across * (behind + kFeelFrom), top - across * kScanStep);
        if (feel && feel->GetContactPoint().Dot(across) > kSteepFace) {
            return std::pair{feel->GetPositionA(), feel->GetContactPoint()};
        }
        return std::pair{hit->GetPositionA(), normal};
    }
    return std::nullopt;
}

}  // namespace zb_skateboarding
