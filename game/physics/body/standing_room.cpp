// How a body that stands keeps walls out of reach of what the skater does while he waits.
#include <algorithm>
#include <cmath>

#include "engine/render/collision/icoll_data.h"
#include "game/physics/skater_physics.h"

namespace zb_skateboarding {
namespace {

/// Above the ground, from the board's tail to the board held overhead, close enough to meet a rail or a sill.
constexpr float kLowest = 20, kHighest = 220, kRoomRise = 20;  // cm
constexpr int kRoomWays = 16;
/// Of a face's normal, the least that lies level for the face to count as a wall: floors and ceilings don't.
constexpr float kWallShare = 0.7f;
/// A quick step aside, done before he has let the board swing out beside him.
constexpr float kStepSpeed = 150;  // cm/s
/// Once it has found room, or no way to it, it stands where it is for this long before it looks round again.
constexpr float kLookRoundSeconds = 0.25f;
/// The ground stepped to lies no higher or lower than this beside that under him.
constexpr float kSameGround = 2;  // cm

}  // namespace

void CSkaterPhysics::KeepStandingRoom(float seconds) {
    m_fRoomSeenSeconds += seconds;
    if (m_motion.position == m_vRoomSeenFrom && m_fRoomSeenSeconds < kLookRoundSeconds) return;
    m_vRoomSeenFrom = m_motion.position;
    m_fRoomSeenSeconds = 0;

    const CVector3 ground = m_motion.position - kAxisY * kSphereRadius;
    // The mean of what each face that is met asks for: between two walls he settles in the middle, and in a corner
    // he backs out of it over a few updates.
    CVector3 away;
    int faceCount = 0;
    for (float height = kLowest; height <= kHighest; height += kRoomRise) {
        const CVector3 from = ground + kAxisY * height;
        for (int way = 0; way < kRoomWays; ++way) {
            const float angle = 2 * kPi * static_cast<float>(way) / kRoomWays;
            const OrmoPtr<ICollData> hit =
                Probe(from, from + CVector3(std::sin(angle), 0, std::cos(angle)) * kStandingReach);
            if (!hit) continue;
            const CVector3& normal = hit->GetContactPoint();
            const CVector3 level(normal.x, 0, normal.z);
            if (level.Length() < kWallShare) continue;
            const CVector3 out = Normalized(level);
            const float within = kStandingReach - (from - hit->GetPositionA()).Dot(out);
            if (within <= 0) continue;
            away += out * within;
            ++faceCount;
        }
    }
    if (faceCount == 0 || away.IsZero()) return;
    away = away / static_cast<float>(faceCount);

    const float distance = away.Length();
    const CVector3 to = m_motion.position + away * (std::min(distance, kStepSpeed * seconds) / distance);
    if (Probe(m_motion.position, to)) return;
    const OrmoPtr<ICollData> under = Probe(to + kAxisY * kSameGround, to - kAxisY * (kSphereRadius + kSameGround));
    if (!under || std::abs(under->GetPositionA().y - ground.y) > kSameGround) return;
    m_motion.position = to;
}

}  // namespace zb_skateboarding
