// CClump: bounds and collision volumes.
#include <glm/geometric.hpp>

#include <optional>

#include "engine/render/collision/icollision_mgr.h"
#include "engine/render/core/iframe.h"
#include "engine/render/core/kit_math.h"
#include "engine/render/model/clump.h"
#include "engine/render/model/iatomic.h"
#include "engine/render/world/iworld.h"
#include "platform/kit/atomic.h"
#include "platform/kit/clump.h"

namespace ormo {
namespace {

/// Shrinks the atomics' spheres before they are boxed, since the sphere around that box would be far too roomy.
constexpr float kSphereVolumeRadiusScale = 0.707107f;

/// The smallest sphere around both.
kit::Sphere Enclose(const kit::Sphere& a, const kit::Sphere& b) {
    const kit::Vec3 offset = b.centre - a.centre;
    const float distance = glm::length(offset);
    // These two tests also catch equal centres, so `distance` is above zero when it divides below.
    // Radii 1 and 2 with centres at 0 and 5 on a line give centre 3 and radius 4, which spans -1
    // to 7.
    if (distance + b.radius <= a.radius) return a;
    if (distance + a.radius <= b.radius) return b;
    return {(a.centre + b.centre + (b.radius - a.radius) * (offset / distance)) / 2.0f,
            (a.radius + b.radius + distance) / 2};
}

}  // namespace

OrmoPtr<ISphere> CClump::GetBoundingSphere() {
    return MergeSpheres(/*inWorld=*/true);
}

OrmoPtr<ISphere> CClump::GetLocalBoundingSphere() {
    return MergeSpheres(/*inWorld=*/false);
}

// Spheres are merged pairwise in atomic order, so the result holds them all but need not be the
// smallest that does.
OrmoPtr<ISphere> CClump::MergeSpheres(bool inWorld) {
    if (!GetKitClump()) return nullptr;
    std::optional<kit::Sphere> merged;
    for (const auto& atomic : GetKitClump()->GetAtomics()) {
        kit::Sphere sphere = atomic->GetBoundingSphere();
        if (inWorld) sphere.centre = kit::TransformPoint(sphere.centre, atomic->GetWorldMatrix());
        merged = merged ? Enclose(*merged, sphere) : sphere;
    }

    // A count above 1 means an earlier caller still holds the sphere. A new one is made then, so
    // that the caller's values don't change underneath it.
    if (!m_sphere || m_sphere->GetRefCount() > 1) m_sphere = CreateObject<CSphere>();
    if (!m_sphere) return nullptr;
    const auto [centre, radius] = merged.value_or(kit::Sphere());
    m_sphere->SetCentre(FromKit(centre));
    m_sphere->SetRadius(radius);
    return m_sphere;
}

OrmoPtr<IBox> CClump::GetBoundingBox(uint32_t flags) {
    return m_frame ? m_bounds.GetBox(m_frame->GetWorldMatrix(), flags) : nullptr;
}

// The caller must have checked that there is a kit clump.
OrmoPtr<CBox> CClump::MeasureSpheres(float radiusScale) const {
    const OrmoPtr<CBox> box = CreateObject<CBox>();
    const auto& atomics = GetKitClump()->GetAtomics();
    // Without atomics the box stays as it was created instead of being marked empty.
    if (!atomics.empty()) box->MakeEmpty();
    for (const auto& atomic : atomics) {
        const kit::Sphere sphere = atomic->GetWorldBoundingSphere();
        box->AddSphere(FromKit(sphere.centre), sphere.radius * radiusScale);
    }
    return box;
}

OrmoPtr<ICollisionVolume> CClump::CreateCollisionVolume(int32_t type, ICollisionMgr* manager, bool perAtomic) {
    if (!m_frame || !GetKitClump() || !manager) return nullptr;
    // Any other type keeps the present volume and sets it once more.
    OrmoPtr<ICollisionVolume> volume = m_volume.Get();
    if (type == kVolumeBox) {
        const OrmoPtr<CBox> box = MeasureSpheres(1);
        volume = manager->CreateBoxVolume(box->GetMin(), box->GetMax());
    } else if (type == kVolumeSphere) {
        // Only the size of the box matters here, as the sphere's centre is left at the default.
        // One atomic of radius 10 gives half sides of 7.07 and so a radius of about 12.2, where
        // unscaled it would be 17.3.
        volume = manager->CreateSphereVolume({}, MeasureSpheres(kSphereVolumeRadiusScale)->GetHalfSize().Length());
    }
    return SetCollisionVolume(volume, manager, perAtomic);
}

OrmoPtr<ICollisionVolume> CClump::SetCollisionVolume(ICollisionVolume* volume, ICollisionMgr* manager, bool perAtomic) {
    if (!m_frame || !GetKitClump()) return nullptr;
    // Without a manager or a world the atomics are skipped, but the clump's own volume is still
    // set. Atomics that the world doesn't know are passed over.
    if (const OrmoPtr<IWorld> world = perAtomic && manager ? manager->GetWorld() : nullptr) {
        for (const auto& atomic : GetKitClump()->GetAtomics()) {
            if (const OrmoPtr<IAtomic> element = world->FindElement(atomic.get()))
                element->CreateAtomicCollisionVolume(manager);
        }
    }
    // The volume is handed the address of the frame's matrix, which is why a frame is required
    // above.
    return m_volume.Set(volume, &m_frame->GetMatrix());
}

}  // namespace ormo
