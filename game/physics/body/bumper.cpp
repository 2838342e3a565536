/*
 * Gives a skater a column of spheres to hit walls with, and makes the contact for a bump between
 * two skaters. Init must come first, as Refresh and FindNearestHit use the spheres and the
 * collision manager unchecked. Refresh then fixes where a sweep starts, and FindNearestHit keeps
 * the earliest contact.
 */
#include "game/physics/body/bumper.h"

#include <algorithm>

#include "engine/render/collision/icollision_mgr.h"
#include "game/physics/level/skater_collision_mgr.h"
#include "game/physics/skater_physics.h"

namespace zb_skateboarding {
namespace {

// As shares of the skater's height.
constexpr float kLowestSphere = 0.6f;
constexpr float kSphereSpacing = 0.3f;

Contact MakeBump(const CSkaterPhysics& bumped, const CSkaterPhysics& other) {
    // Taken from where both began the step, since by now they may overlap or have passed each
    // other.
    const CVector3 away = bumped.GetStepStartPosition() - other.GetStepStartPosition();
    return {0.5f, bumped.GetPosition(), other.GetPosition(), away, -away};
}

}  // namespace

CBumper::~CBumper() {
    // Without Init there are no volumes to remove.
    if (!m_collision) return;
    for (const ICollSphere* sphere : m_spheres) m_collision->GetCollisionMgr().RemoveVolume(sphere);
}

void CBumper::Init(CSkaterCollisionMgr& collision, const CMatrix& world, float height, float radius) {
    m_collision = &collision;
    m_fHeight = height;
    // Height 100 and radius 20 put the centres at 60, 90 and 120. A radius above 60 would raise
    // the first centre, so that the lowest sphere never reaches below the origin.
    float centre = std::max(radius, kLowestSphere * height);
    for (OrmoPtr<ICollSphere>& sphere : m_spheres) {
        sphere = collision.GetCollisionMgr().CreateSphereVolume(kAxisY * centre, radius);
        sphere->SetFrame(&world);
        centre += kSphereSpacing * height;
    }
}

void CBumper::Refresh() {
    for (ICollSphere* sphere : m_spheres) sphere->UpdateTransform();
}

OrmoPtr<ICollData> CBumper::FindNearestHit() const {
    OrmoPtr<ICollData> best;
    for (const ICollSphere* sphere : m_spheres) KeepEarlierContact(best, m_collision->FindNearestHit(sphere));
    return best;
}

CSkaterCollData::CSkaterCollData(const CSkaterPhysics& bumped, const CSkaterPhysics& other)
    : CCollData(MakeBump(bumped, other)) {}

}  // namespace zb_skateboarding
