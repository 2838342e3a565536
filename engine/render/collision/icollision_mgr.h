/// The engine's collision service: it makes and registers the volumes and tests them against the level's triangles.
/// Main thread only. Once warm, no query allocates. The lists that queries hand out are shared by all of them and
/// filled when they are asked for, so ask for one after the query and read it before the next.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/container/sequence.h"
#include "engine/core/math/vector.h"
#include "engine/core/object/object.h"
#include "engine/render/collision/icoll_data.h"
#include "engine/render/collision/icollision_volume.h"

namespace ormo {

class IAtomic;
class IClump;
class IWorld;

class ICollisionMgr : public virtual IObject {
public:
    /// The world that queries search; without one they find nothing. Forgets the last surface.
    virtual void SetWorld(IWorld* world) = 0;
    virtual OrmoPtr<IWorld> GetWorld() const = 0;

    /// One entry for each triangle or atomic that the last query found: for a line the fraction of its length, for
    /// other volumes the distance from the middle of their sweep.
    virtual IFloatSeq* GetHitDistances() const = 0;
    /// The triangles in reach of the last triangle query.
    virtual ICollTriangleSeq* GetHitTriangles() const = 0;

    /// The volumes of the world's atomics in reach of the volume's sweep.
    virtual ICollisionVolumeSeq* QueryWorldAtomics(const ICollisionVolume* volume) = 0;
    /// The volume's first contact with the world's triangles, or null.
    virtual OrmoPtr<ICollData> CollideWithWorld(const ICollisionVolume* volume) = 0;
    /// A record that only lists the world's triangles in reach of the volume's sweep; null when there are none.
    virtual OrmoPtr<ICollData> CollideWithWorldData(const ICollisionVolume* volume) = 0;
    /// The atomic's triangles in reach of the volume's sweep.
    virtual ICollTriangleSeq* QueryAtomicTriangles(const ICollisionVolume* volume, IAtomic* atomic) = 0;

    // Collision data is the tree that makes queries fast. The first query builds what is missing; building it ahead
    // keeps that out of a frame. Building and destroying answer false when there was nothing to do.
    [[nodiscard]] virtual bool WorldHasCollisionData() const = 0;
    [[nodiscard]] virtual bool BuildWorldCollisionData() = 0;
    [[nodiscard]] virtual bool DestroyWorldCollisionData() = 0;
    [[nodiscard]] virtual bool GeometryHasCollisionData(IAtomic* atomic) const = 0;
    [[nodiscard]] virtual bool BuildGeometryCollisionData(IAtomic* atomic) = 0;
    [[nodiscard]] virtual bool DestroyGeometryCollisionData(IAtomic* atomic) = 0;

    /// The texture name of the triangle that a line hit last, valid until the next test; none for an untextured
    /// triangle or one of a model.
    virtual std::optional<std::string_view> GetLastSurfaceName() const = 0;

    // A new volume is registered, so its owner calls RemoveVolume before letting go of it.
    virtual OrmoPtr<ICollClump> CreateClumpVolume(IClump* clump) = 0;
    virtual OrmoPtr<ICollBoundBox> CreateBoxVolume(const CVector3& min, const CVector3& max) = 0;
    virtual OrmoPtr<ICollAtomic> CreateAtomicVolume(IAtomic* atomic) = 0;
    virtual OrmoPtr<ICollSphere> CreateSphereVolume(const CVector3& centre, float radius) = 0;
    virtual OrmoPtr<ICollLine> CreateLineVolume(const CVector3& start, const CVector3& end) = 0;
    virtual OrmoPtr<ICollCapsule> CreateCapsuleVolume(const CVector3& centre, float radius, float length) = 0;
    virtual OrmoPtr<ICollPlane> CreatePlaneVolume(const CVector3& centre, const CVector3& normal, float width,
                                                  float height) = 0;

    virtual void AddVolume(ICollisionVolume* volume) = 0;
    /// Removes one registration; nothing happens when there is none.
    virtual void RemoveVolume(const ICollisionVolume* volume) = 0;
    /// Queues a wire drawing of every enabled registered volume.
    virtual void DrawDebug() = 0;
};

}  // namespace ormo
