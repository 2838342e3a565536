/// A mesh of a fixed size that code edits in place: Lock, write through the views, Unlock.
#pragma once

#include <array>
#include <memory>

#include "engine/core/object/iresource.h"
#include "engine/render/core/render_element.h"
#include "engine/render/model/igeometry.h"
#include "platform/kit/types.h"

namespace kit {
class CClump;
class CTexture;
}  // namespace kit

namespace ormo {

class IAtomic;
class IBox;
class IDff;
class IFrame;

struct Material {
    float ambient = 1;
    float specular = 0;
    float diffuse = 1;
    kit::Color color = kit::kWhite;
    std::shared_ptr<kit::CTexture> texture;
};

struct IndexedTriangle {
    std::array<uint16_t, 3> vertices{};
    uint16_t material = 0;
};

using IMaterialSeq = ISeq<Material>;
using CMaterialSeq = CStructSeqImpl<Material>;
using IIndexedTriangleSeq = ISeq<IndexedTriangle>;
using CIndexedTriangleSeq = CStructSeqImpl<IndexedTriangle>;
using ITexCoordSeq = ISeq<kit::Vec2>;
using IVertexColorSeq = ISeq<kit::Color>;

enum BucketFormat : uint32_t {
    kBucketTextured = 0x01,
    kBucketLit = 0x02,
    kBucketPrelit = 0x04,  ///< Vertex colours, opaque white at first.
    kBucketNormals = 0x08,
    kBucketModulate = 0x10,     ///< By the material's colour.
    kBucketWrapTexture = 0x20,  ///< Makes the first material's texture repeat.
};

enum BucketLock : uint32_t {
    kBucketLockPoints = 0x01,
    kBucketLockPolygons = 0x02,  ///< Triangles and materials.
    kBucketLockNormals = 0x04,
    kBucketLockTexCoords = 0x08,
    kBucketLockColors = 0x10,
    kBucketLockAll = 0x20,  ///< All but the colours, whatever else is asked for.
};

class IGeometryBucket : public virtual IRenderElement {
public:
    virtual uint32_t GetFormat() const = 0;
    virtual uint32_t GetVertexCount() const = 0;
    virtual uint32_t GetTriangleCount() const = 0;
    virtual const std::shared_ptr<kit::CClump>& GetKitClump() const = 0;
    virtual OrmoPtr<IDff> GetDff() const = 0;
    virtual OrmoPtr<IFrame> GetFrame() const = 0;
    virtual OrmoPtr<IAtomic> GetAtomic() const = 0;
    /// `flags` is a set of BoundsFlags. The same box is answered each time.
    virtual OrmoPtr<IBox> GetBoundingBox(uint32_t flags) = 0;

    /// `flags` is a set of BucketLock. False while locked.
    [[nodiscard]] virtual bool Lock(uint32_t flags) = 0;
    /// Makes the changes show. After a lock of the polygons the material records overwrite what is drawn with, and a
    /// triangle that names a missing material gets the first. False while not locked.
    [[nodiscard]] virtual bool Unlock() = 0;

    // A view is handed out once in each lock, when the lock and the format both cover it, and is empty after Unlock.
    virtual OrmoPtr<IPointSeq> GetPoints() = 0;
    virtual OrmoPtr<IPointSeq> GetNormals() = 0;
    virtual OrmoPtr<ITexCoordSeq> GetTexCoords() = 0;
    virtual OrmoPtr<IVertexColorSeq> GetVertexColors() = 0;
    // Null unless the polygons are locked.
    virtual OrmoPtr<IIndexedTriangleSeq> GetTriangles() = 0;
    virtual OrmoPtr<IMaterialSeq> GetMaterials() = 0;

    /// A bucket with a frame of its own around the same mesh and materials. Null for kCloneCopy.
    virtual OrmoPtr<IGeometryBucket> Clone(CloneMode mode) = 0;
};

}  // namespace ormo
