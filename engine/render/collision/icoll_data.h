/// What a collision test found: the contact record and the triangles that were hit.
/// Both are pooled. One stays unchanged for as long as a reference to it is held, and is reused after that.
#pragma once

#include <cstdint>

#include "engine/core/container/sequence.h"
#include "engine/core/math/vector.h"
#include "engine/core/object/object.h"

namespace kit {
class CMaterial;
}

namespace ormo {

/// A triangle of the world or of a model, in world space.
class ICollTriangle : public virtual IObject {
public:
    /// Of the front face, with unit length.
    virtual const CVector3& GetNormal() const = 0;
    /// A point of the triangle's plane.
    virtual const CVector3& GetPoint() const = 0;
    /// Within its world sector or geometry.
    virtual int32_t GetIndex() const = 0;
    virtual const CVector3& GetVertex0() const = 0;
    virtual const CVector3& GetVertex1() const = 0;
    virtual const CVector3& GetVertex2() const = 0;
    /// Null for the triangles of models.
    virtual kit::CMaterial* GetMaterial() const = 0;
};

using ICollTriangleSeq = ISeq<OrmoPtr<ICollTriangle>>;
using CCollTriangleSeq = CStructSeqImpl<OrmoPtr<ICollTriangle>>;

class ICollData : public virtual IObject {
public:
    /// Every triangle that was hit, not only the nearest. Empty, never null, for a contact of two volumes.
    virtual ICollTriangleSeq* GetHitTriangles() const = 0;
    /// Where the calling volume was at the time of impact. For a line, where it meets the surface.
    virtual const CVector3& GetPositionA() const = 0;
    /// Where the other volume was. Zero for a contact with triangles.
    virtual const CVector3& GetPositionB() const = 0;
    /// The fraction, 0 to 1, of the frame's motion that comes before the contact.
    virtual float GetTimeOfImpact() const = 0;
    /// Despite its name a direction: the surface's normal at the contact. Between a sphere and an oriented box it is
    /// the one that points into the box.
    virtual const CVector3& GetContactPoint() const = 0;
    /// The second normal of a contact of two volumes, mostly the opposite of the first. Zero for two spheres and for
    /// triangles.
    virtual const CVector3& GetNormal() const = 0;
};

}  // namespace ormo
