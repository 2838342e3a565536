// How the body feels for the ground under it and for the ramps ahead.
#include "engine/collision/math/plane.h"
#include "engine/render/collision/icollision_mgr.h"
#include "game/physics/level/skater_collision_mgr.h"
#include "game/physics/skater_physics.h"

namespace zb_skateboarding {
namespace {

constexpr float kGroundProbe = 1000;
constexpr float kAirSteerSeconds = 0.1f;

constexpr float kSteepTilt = Degrees(60);
constexpr float kWallTilt = Degrees(70);
constexpr float kRampTilt = Degrees(20);
constexpr float kLevelTilt = Degrees(10);
/// A board that points further from up than this runs downhill.
constexpr float kLevelBoard = kPi / 2 + 0.0005f;

constexpr int kCurveSteps = 8;
constexpr float kSharpestBend = Degrees(30);

}  // namespace

OrmoPtr<ICollData> CSkaterPhysics::Probe(const CVector3& from, const CVector3& to) {
    // One segment is shared by all probes, so both ends are set before each query.
    m_probe->SetStart(from);
    m_probe->SetEnd(to);
    return m_world.collision->FindNearestHit(m_probe);
}

OrmoPtr<ICollData> CSkaterPhysics::ProbeWorld(const CVector3& from, const CVector3& to) {
    m_probe->SetStart(from);
    m_probe->SetEnd(to);
    return m_world.collision->FindWorldHit(m_probe);
}

OrmoPtr<ICollData> CSkaterPhysics::ProbeAlong(float length, const CVector3& direction) {
    // The probe runs against `direction`: given the surface normal, it goes down into the ground.
    return Probe(m_motion.position, m_motion.position - direction * length);
}

bool CSkaterPhysics::SweepSphere(float radius, float length, const CVector3& direction) {
    constexpr float kClearance = 0.25f;
    // The sweep starts on the side `direction` points to and runs back through the body. Radius 10
    // and length 50 take it from 10.25 in front to 39.75 behind.
    const CVector3 start = m_motion.position + direction * (radius + kClearance);
    m_sweepSphere->SetRadius(radius);
    m_mSweepEnd.SetPos(start);
    // This makes the present placement the start of the sweep, so it must stand between the two
    // positions; the second is then the end.
    m_sweepSphere->UpdateTransform();
    m_mSweepEnd.SetPos(start - direction * length);
    return m_world.collision->FindNearestHit(m_sweepSphere) != nullptr;
}

void CSkaterPhysics::LiftClear() {
    // A start or a spawn point may lie right on the floor, or a hair under it.
    constexpr float kDeepest = -1;
    constexpr float kClearance = 0.02f;

    m_sweepSphere->SetRadius(kSphereRadius);
    m_mSweepEnd.SetPos(m_motion.position);
    m_sweepSphere->UpdateTransform();
    const OrmoPtr<ICollData> touching = m_world.collision->GetCollisionMgr().CollideWithWorldData(m_sweepSphere);
    if (!touching) return;

    for (const OrmoPtr<ICollTriangle>& triangle : *touching->GetHitTriangles()) {
        // The height of the body's centre over the triangle's plane, measured again for each
        // triangle. Once one triangle of a floor has lifted the body, its neighbours in the same
        // plane find it high enough.
        const float height = triangle->GetNormal().Dot(m_motion.position - triangle->GetVertex0());
        // Skips planes that the centre lies more than 1 below, and bodies already clear. With a
        // radius of 10, a centre at 9 is lifted to 10.02, which passes the limit of 10.01 in spite
        // of rounding.
        if (height < kDeepest || height >= kSphereRadius + kClearance / 2) continue;
        if (PointInTriangle(m_motion.position, triangle->GetVertex0(), triangle->GetVertex1(),
                            triangle->GetVertex2())) {
            m_motion.position += triangle->GetNormal() * (kSphereRadius + kClearance - height);
        }
    }
}

void CSkaterPhysics::CheckGround(float seconds) {
    const OrmoPtr<ICollData> ground = ProbeAlong(kGroundProbe, m_vNormal);
    // Ground out of reach sets the flag, but ground within reach does not clear it here.
    if (!ground || ground->GetPositionA().DistanceSquared(m_motion.position) > kGroundReach * kGroundReach) {
        m_flags.inAir = true;
    }

    if (m_flags.inAir && m_rider->GetRiderInput().IsSteering()) {
        // The time is compared before this step is added. At 0.04 seconds a step, the flag comes
        // up in the fourth step, when 0.12 has been gathered.
        m_flags.airSteered = m_fAirSteerTime > kAirSteerSeconds;
        m_fAirSteerTime += seconds;
        return;
    }
    // A break in the steering starts the time again, but airSteered itself lasts until the body is
    // off the air.
    m_fAirSteerTime = 0;
    if (!m_flags.inAir) m_flags.airSteered = false;
}

bool CSkaterPhysics::IsSteep() const {
    return GetTilt(m_vNormal) > kSteepTilt;
}

/// Feels its way on from `hit` along the surface, as the board would roll, `lift` above it and `reach` at a time. False
/// when the surface ends or bends sharply before `arrived(normal)` holds.
template <class Arrived>
bool CSkaterPhysics::FollowCurve(OrmoPtr<ICollData> hit, const CVector3& travel, float lift, float reach,
                                 const Arrived& arrived) {
    // Kept from the start, so that crossing it with each new normal gives a direction that lies in
    // the surface and still heads the way of travel. Level travel that meets a 30 degree ramp goes
    // on 30 degrees upwards.
    const CVector3 across = Cross(travel, m_vNormal);
    for (int step = 0; step < kCurveSteps; ++step) {
        // GetContactPoint is used as the surface normal here and in the tests below.
        const CVector3 normal = hit->GetContactPoint();
        if (arrived(normal)) return true;
        const CVector3 start = hit->GetPositionA() + normal * lift;
        hit = Probe(start, start + Normalized(Cross(normal, across)) * reach);
        if (!hit || hit->GetContactPoint().AngleTo(normal) > kSharpestBend) return false;
    }
    // A surface followed through all the steps without a break counts as well, even if `arrived`
    // never held.
    return true;
}

void CSkaterPhysics::DetectVert() {
    constexpr float kLookAhead = 200;
    constexpr float kLift = 2;
    constexpr float kReach = 100;

    // A board heading downhill is not on a vert, whatever lies ahead.
    if (GetTilt(m_vForward) > kLevelBoard) {
        m_flags.onVert = false;
        return;
    }
    // Starts half a radius below the centre, to meet the foot of a ramp.
    const CVector3 start = m_motion.position - m_vNormal * (kSphereRadius / 2);
    const OrmoPtr<ICollData> hit = Probe(start, start + m_vForward * kLookAhead);
    m_flags.wallAhead = hit != nullptr;
    // A slope under 70 degrees is followed to see whether it curves up past 60: normals tilted 30,
    // 50 and 65 degrees do. With a wall or nothing ahead, the tilt of the present ground decides.
    if (hit && GetTilt(hit->GetContactPoint()) < kWallTilt) {
        m_flags.onVert = FollowCurve(hit, m_vForward, kLift, kReach,
                                     [](const CVector3& normal) { return GetTilt(normal) > kSteepTilt; });
    } else {
        m_flags.onVert = IsSteep();
    }
}

void CSkaterPhysics::DetectRampAhead() {
    constexpr float kLookAhead = 400;
    constexpr float kLift = 3;
    constexpr float kReach = 300;

    // A climbing board is searched behind, so the probe runs downhill or level.
    const CVector3 downhill = m_vForward.y > 0 ? -m_vForward : m_vForward;
    const OrmoPtr<ICollData> hit = Probe(m_motion.position, m_motion.position + downhill * kLookAhead);
    // The slope must tilt at least 20 degrees where it is hit, and is then followed to level
    // ground. Tilts of 40, 25 and 8 degrees pass, as no bend exceeds 30.
    m_flags.rampAhead =
        hit && GetTilt(hit->GetContactPoint()) >= kRampTilt &&
        FollowCurve(hit, downhill, kLift, kReach, [](const CVector3& normal) { return GetTilt(normal) < kLevelTilt; });
}

}  // namespace zb_skateboarding
