/// The one queue of helper shapes. Once each shape has been used in its colour, queueing allocates nothing.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/render/utility/irender_utility_mgr.h"
#include "engine/render/utility/util_geometry.h"

namespace ormo {

class CRenderUtilityMgr : public virtual IRenderUtilityMgr {
public:
    void SetColor(const Color& color) override;
    void DrawAxes(const CVector3& position, float length) override;
    void DrawBox(const CVector3& centre, float halfX, float halfY, float halfZ, const CMatrix& orientation) override;
    void DrawSphere(const CVector3& centre, float radius) override;
    void DrawSphereOriented(const CVector3& centre, float radius, const CMatrix& orientation) override;
    void DrawLine(const CVector3& start, const CVector3& end) override;
    void DrawLineStrip(std::span<const CVector3> points) override;
    void DrawPlane(const CVector3& centre, const CVector3& normal, float halfHeight, float halfWidth,
                   const CMatrix* orientation = nullptr) override;
    void DrawCylinder(const CVector3& centre, const CVector3& direction, float length, float radius) override;
    void DrawCone(const CVector3& base, const CVector3& direction, float radius, float height,
                  uint32_t segments) override;
    void DrawSolidCylinder(const CVector3& base, const CVector3& direction, float radius, float length,
                           uint32_t segments, bool twoSided) override;
    void Render(ICamera* camera) override;
    void Clear() override;

private:
    enum class Shape { kSphere, kBox, kPlane, kCylinder, kCone, kSolidCylinder };

    /// A placed mesh or, without one, a strip of lines through a run of m_lineVertices.
    struct CUtilInstance {
        const CUtilGeometry* mesh = nullptr;
        CMatrix placement;
        size_t firstVertex = 0;
        size_t vertexCount = 0;
    };

    /// `build` makes the shape's mesh when there is none in the current colour.
    template <class Builder>
    void Queue(Shape shape, const CVector3& scale, const CMatrix& turn, const CVector3& position, Builder build);

    kit::Color m_color = kit::kWhite;
    std::map<std::pair<Shape, uint32_t>, CUtilGeometry> m_meshes;  ///< By shape and packed colour.
    std::vector<CUtilInstance> m_instances;
    std::vector<kit::Vertex3D> m_lineVertices;
};

}  // namespace ormo
