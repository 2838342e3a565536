/// A mesh that code builds: one element of each sequence for each vertex, and three vertices for each triangle.
#pragma once

#include "engine/core/container/sequence.h"
#include "engine/core/math/vector.h"
#include "engine/core/object/iresource.h"
#include "engine/render/core/color.h"

namespace ormo {

using IPointSeq = ISeq<CVector3>;
using CPointSeq = CStructSeqImpl<CVector3>;
using IVectorSeq = ISeq<CVector3>;
using CVectorSeq = CStructSeqImpl<CVector3>;

/// The sequences that a geometry has.
enum GeometryFormat : uint32_t {
    kGeometryPoints = 0x01,
    kGeometryNormals = 0x02,
    kGeometryColors = 0x04,
    kGeometryColors2 = 0x08,       ///< Stored, but never drawn.
    kGeometryTexCoords = 0x20,     ///< Two floats for each vertex.
    kGeometryTwoTexCoords = 0x40,  ///< Four floats for each vertex; excludes kGeometryTexCoords.
};

/// A sequence that the format doesn't name is null.
class IGeometry : public virtual IResource {
public:
    /// Replaces all sequences by the empty ones that a set of GeometryFormat flags asks for.
    [[nodiscard]] virtual bool Rebuild(uint32_t format) = 0;
    virtual uint32_t GetFormat() const = 0;
    virtual void SetPoints(IPointSeq* points) = 0;
    virtual OrmoPtr<IPointSeq> GetPoints() const = 0;
    virtual void SetNormals(IVectorSeq* normals) = 0;
    virtual OrmoPtr<IVectorSeq> GetNormals() const = 0;
    virtual void SetTexCoords(IFloatSeq* texCoords) = 0;
    virtual OrmoPtr<IFloatSeq> GetTexCoords() const = 0;
    virtual void SetColors(IColorSeq* colors) = 0;
    virtual OrmoPtr<IColorSeq> GetColors() const = 0;
    virtual void SetColors2(IColorSeq* colors) = 0;
    virtual OrmoPtr<IColorSeq> GetColors2() const = 0;
    /// Only stored.
    virtual void SetFloatValue(float value) = 0;
    virtual float GetFloatValue() const = 0;
};

}  // namespace ormo
