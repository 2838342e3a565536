/// The sequences of a free-standing atomic. It owns nothing of the kit's.
#pragma once

#include "engine/render/model/igeometry.h"
#include "engine/resource/resource.h"

namespace ormo {

// Holds shared references to its sequences. Rebuild creates them to match a format, and the
// setters can then swap in a caller's own, so a sequence may be in use elsewhere too.
class CGeometry : public CResource, public virtual IGeometry {
public:
    uint32_t GetMemorySize() const override;
    // Cloning is not offered: the answer is null in every mode.
    OrmoPtr<IResource> Clone(CloneMode) override { return nullptr; }

    [[nodiscard]] bool Rebuild(uint32_t format) override;
    uint32_t GetFormat() const override { return m_uFormat; }
    // Like the other sequence setters, this shares the caller's object instead of copying its
    // items and leaves the format untouched. Null removes the sequence.
    void SetPoints(IPointSeq* points) override { m_points = points; }
    OrmoPtr<IPointSeq> GetPoints() const override { return m_points; }
    void SetNormals(IVectorSeq* normals) override { m_normals = normals; }
    OrmoPtr<IVectorSeq> GetNormals() const override { return m_normals; }
    void SetTexCoords(IFloatSeq* texCoords) override { m_texCoords = texCoords; }
    OrmoPtr<IFloatSeq> GetTexCoords() const override { return m_texCoords; }
    void SetColors(IColorSeq* colors) override { m_colors = colors; }
    OrmoPtr<IColorSeq> GetColors() const override { return m_colors; }
    void SetColors2(IColorSeq* colors) override { m_colors2 = colors; }
    OrmoPtr<IColorSeq> GetColors2() const override { return m_colors2; }
    void SetFloatValue(float value) override { m_fValue = value; }
    float GetFloatValue() const override { return m_fValue; }

private:
    // The format last accepted by Rebuild. It does not tell whether a sequence is present, as the
    // setters may have changed that since.
    uint32_t m_uFormat = 0;
    OrmoPtr<IPointSeq> m_points;
    OrmoPtr<IVectorSeq> m_normals;
    OrmoPtr<IFloatSeq> m_texCoords;
    OrmoPtr<IColorSeq> m_colors;
    OrmoPtr<IColorSeq> m_colors2;
    // Rebuild does not reset this value.
    float m_fValue = 1;
};

}  // namespace ormo
