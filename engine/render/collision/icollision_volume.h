/// Collision volumes: simple shapes that follow a borrowed matrix and are swept over the motion of one frame.
///
/// A volume knows where it is now (through its frame matrix) and where it was when UpdateTransform was last called.
/// Its owner calls that once a frame, before anything moves, and keeps the frame and orientation matrices alive for
/// as long as the volume can be tested. A sweep that starts inside what it meets reports no contact.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "engine/core/container/sequence.h"
#include "engine/core/math/matrix.h"
#include "engine/core/math/vector.h"
#include "engine/core/object/object.h"
#include "engine/render/collision/icoll_data.h"

namespace kit {
class CAtomic;
class CClump;
class CWorld;
struct TriangleHit;
}  // namespace kit

namespace ormo {

class IAtomic;
class IClump;
class IRenderUtilityMgr;

enum VolumeType : int32_t {
    kVolumeBox,
    kVolumeAtomic,
    kVolumeSphere,
    kVolumeOrientedBox,
    kVolumeLine,
    kVolumeCapsule,
    kVolumePlane,
    kVolumeClump,
    kVolumeTypeCount,
};

struct VolumeSphereBounds {
    CVector3 centre;
    float radius = 0;
};

struct VolumeBoxBounds {
    CVector3 max;
    CVector3 min;
};

/// A sphere's world sphere, a box's local corners, a line's empty sphere, or the kit object that an atomic or clump
/// volume stands for. Capsules and planes have none.
using VolumeBounds = std::variant<std::monostate, VolumeSphereBounds, VolumeBoxBounds, kit::CAtomic*, kit::CClump*>;

class ICollisionVolume : public virtual IObject {
public:
    virtual VolumeBounds UpdateBounds() = 0;
    virtual VolumeType GetType() const = 0;
    /// A capsule's leaves out its length, and a line's is its whole length.
    virtual float GetBoundingRadius() const = 0;
    /// The local centre through the frame matrix; a line's end.
    virtual CVector3 GetPosition() const = 0;
    /// The local centre through the stored matrix; a line's start.
    virtual CVector3 GetPrevPosition() const = 0;
    /// Boxes, lines and atomics derive their centre, and ignore this.
    virtual void SetLocalCentre(const CVector3& centre) = 0;
    virtual CVector3 GetLocalCentre() const = 0;

    /// The scene's give mask: the kinds of collision that this volume causes. 0 at first.
    virtual void SetOwner(uint32_t giveMask) = 0;
    virtual uint32_t GetOwner() const = 0;
    /// The scene's receive mask: the kinds of collision that this volume notices. All bits at first.
    virtual void SetMask(uint32_t receiveMask) = 0;
    virtual uint32_t GetMask() const = 0;
    /// Held weakly.
    virtual void SetUserObject(IObject* object) = 0;
    virtual OrmoPtr<IObject> GetUserObject() const = 0;

    /// Follows `frame` from now on, and starts at rest there. Null leaves the volume at its local centre.
    virtual void SetFrame(const CMatrix* frame) = 0;
    /// Follows `frame`, but keeps the stored matrix, so that the next test sweeps from there.
    virtual void AttachFrame(const CMatrix* frame) = 0;
    /// Sets the stored matrix: the placement that sweeps start from.
    virtual void SetTransform(const CMatrix& transform) = 0;
    /// Stores the present placement.
    virtual void UpdateTransform() = 0;

    virtual void DrawDebug(IRenderUtilityMgr* drawing) const = 0;
    virtual void SetDebugColour(float red, float green, float blue, float alpha) = 0;
    /// Only decides whether the volume is drawn.
    virtual void SetEnabled(bool enabled) = 0;
    [[nodiscard]] virtual bool IsEnabled() const = 0;

    /// Whether the two meet during the frame. Never for a line or a clump, nor for a plane with a box, an atomic or a
    /// plane, nor for a capsule with a box that has no orientation.
    [[nodiscard]] virtual bool Test(const ICollisionVolume* other) const = 0;
    /// The first contact during the frame, or null. Never for a capsule or a clump; lines and planes only meet
    /// spheres and each other, and lines also oriented boxes. Here a line ignores its frame.
    virtual OrmoPtr<ICollData> Collide(const ICollisionVolume* other) const = 0;
    /// On a clump volume, the first contact of `other` with the model's triangles. On a box or sphere, Collide with
    /// anything but an atomic. Otherwise null.
    virtual OrmoPtr<ICollData> CollideWithGeometry(const ICollisionVolume* other) const = 0;
    /// The first contact with the front of one of the triangles, or null. Never for a plane or a clump.
    virtual OrmoPtr<ICollData> CollideTriangles(const ICollTriangleSeq* triangles) const = 0;
    /// The same with the world's triangles. `found` is left holding those in reach of the frame's motion, as the kit's
    /// query found them; only those that the volume meets become triangle objects, with their materials.
    virtual OrmoPtr<ICollData> CollideWithWorldTriangles(const kit::CWorld& world,
                                                         std::vector<kit::TriangleHit>& found) const = 0;
};

using ICollisionVolumeSeq = ISeq<OrmoPtr<ICollisionVolume>>;
using CCollisionVolumeSeq = CStructSeqImpl<OrmoPtr<ICollisionVolume>>;

/// Aligned to the world's axes until it is given an orientation.
class ICollBoundBox : public virtual ICollisionVolume {
public:
    virtual CVector3 GetHalfExtents() const = 0;
    virtual void SetMax(const CVector3& corner) = 0;
    virtual const CVector3& GetMax() const = 0;
    virtual void SetMin(const CVector3& corner) = 0;
    virtual const CVector3& GetMin() const = 0;
    /// A borrowed rotation without translation, or null.
    virtual void SetOrientation(const CMatrix* orientation) = 0;
    virtual const CMatrix* GetOrientation() const = 0;
};

class ICollSphere : public virtual ICollisionVolume {
public:
    virtual void SetRadius(float radius) = 0;
};

/// Its axis is the local Y axis, and its length lies between the centres of its two ends.
class ICollCapsule : public virtual ICollisionVolume {
public:
    virtual void SetLength(float length) = 0;
    virtual float GetLength() const = 0;
    /// A borrowed rotation without translation, or null.
    virtual void SetOrientation(const CMatrix* orientation) = 0;
    virtual const CMatrix* GetOrientation() const = 0;
};

/// A probe: every test sweeps a point from its start to its end. Both are local points.
class ICollLine : public virtual ICollisionVolume {
public:
    virtual void SetStart(const CVector3& start) = 0;
    virtual const CVector3& GetStart() const = 0;
    virtual void SetEnd(const CVector3& end) = 0;
    virtual const CVector3& GetEnd() const = 0;
};

/// A rectangle around the local centre.
class ICollPlane : public virtual ICollisionVolume {
public:
    /// Corner 0 to 3 in order around the edge, relative to the centre.
    virtual CVector3 GetLocalCorner(int corner) const = 0;
    virtual CVector3 GetWorldCorner(int corner) const = 0;
    /// (half the width, half the height, 0).
    virtual const CVector3& GetHalfSize() const = 0;
    virtual void SetNormal(const CVector3& normal) = 0;
    virtual const CVector3& GetNormal() const = 0;
    virtual CVector3 GetWorldNormal() const = 0;
    virtual void SetHeight(float height) = 0;
    virtual float GetHeight() const = 0;
    virtual void SetWidth(float width) = 0;
    virtual float GetWidth() const = 0;
    /// A borrowed rotation without translation, or null.
    virtual void SetOrientation(const CMatrix* orientation) = 0;
};

/// The world bounding sphere of an atomic. It follows the atomic, and takes no frame.
class ICollAtomic : public virtual ICollisionVolume {
public:
    virtual void SetAtomic(IAtomic* atomic) = 0;
};

/// All the triangles of a clump. It follows the clump, takes no frame, masks or user object, and is always enabled.
class ICollClump : public virtual ICollisionVolume {
public:
    virtual void SetClump(IClump* clump) = 0;
};

}  // namespace ormo
