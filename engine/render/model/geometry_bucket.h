/// The geometry bucket: one kit geometry inside a kit clump and atomic of its own. Call `Init` before anything else.
#pragma once

#include "engine/render/core/direct_seq.h"
#include "engine/render/model/clump_bounds.h"
#include "engine/render/model/igeometry_bucket.h"

namespace kit {
class CGeometry;
}

namespace ormo {

using CDirectPointSeq = CDirectSeq<CVector3>;
using CDirectTexCoordSeq = CDirectSeq<kit::Vec2>;
using CDirectVertexColorSeq = CDirectSeq<kit::Color>;

class CGeometryBucket : public CSceneElement, public virtual IGeometryBucket {
public:
    /// Every point and triangle starts as zeros. `format` is a set of BucketFormat flags. False for more vertices than
    /// a triangle can name.
    [[nodiscard]] bool Init(uint32_t vertexCount, uint32_t triangleCount, uint32_t format, const Material& material);

    void Render(ICamera* camera) override;

    uint32_t GetFormat() const override { return m_uFormat; }
    uint32_t GetVertexCount() const override;
    uint32_t GetTriangleCount() const override;
    const std::shared_ptr<kit::CClump>& GetKitClump() const override { return m_clump; }
    OrmoPtr<IDff> GetDff() const override { return m_model; }
    OrmoPtr<IFrame> GetFrame() const override { return m_frame; }
    OrmoPtr<IAtomic> GetAtomic() const override { return m_atomic; }
    OrmoPtr<IBox> GetBoundingBox(uint32_t flags) override;
    [[nodiscard]] bool Lock(uint32_t flags) override;
    [[nodiscard]] bool Unlock() override;
    OrmoPtr<IPointSeq> GetPoints() override;
    OrmoPtr<IPointSeq> GetNormals() override;
    OrmoPtr<ITexCoordSeq> GetTexCoords() override;
    OrmoPtr<IVertexColorSeq> GetVertexColors() override;
    OrmoPtr<IIndexedTriangleSeq> GetTriangles() override;
    OrmoPtr<IMaterialSeq> GetMaterials() override;
    OrmoPtr<IGeometryBucket> Clone(CloneMode mode) override;

protected:
    ~CGeometryBucket() override;

private:
    [[nodiscard]] bool BuildScene(std::shared_ptr<kit::CGeometry> geometry);
    template <class E>
    OrmoPtr<ISeq<E>> OpenView(OrmoPtr<CDirectSeq<E>>& view, BucketLock lock, std::span<E> items);
    void CloseViews();
    void WriteMaterials();
    void WriteTriangles();

    uint32_t m_uFormat = 0;
    std::shared_ptr<kit::CGeometry> m_geometry;
    std::shared_ptr<kit::CClump> m_clump;
    OrmoPtr<IFrame> m_frame;
    OrmoPtr<IAtomic> m_atomic;
    OrmoPtr<IDff> m_model;
    CClumpBounds m_bounds;
    OrmoPtr<IIndexedTriangleSeq> m_triangles;
    OrmoPtr<IMaterialSeq> m_materials;

    bool m_bLocked = false;
    uint32_t m_uLockMask = 0;  ///< What may still be asked for in this lock.
    // Made on their first request and reused in every later lock.
    OrmoPtr<CDirectPointSeq> m_pointsView;
    OrmoPtr<CDirectPointSeq> m_normalsView;
    OrmoPtr<CDirectTexCoordSeq> m_texCoordsView;
    OrmoPtr<CDirectVertexColorSeq> m_colorsView;
};

}  // namespace ormo
