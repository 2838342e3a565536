/*
 * Queues helper shapes and draws them later in one go. Each solid or wire shape becomes an
 * instance: a pointer to a mesh cached by shape and colour, plus a matrix that scales, turns and
 * places it. Line strips have no mesh and store their points in one shared vertex list. Render
 * walks the queue in order and then empties it, while the cached meshes stay for later shapes.
 */
#include "engine/render/utility/render_utility_mgr.h"

#include <algorithm>
#include <cmath>

#include "engine/render/core/kit_math.h"
#include "platform/kit/render_state.h"

namespace ormo {
namespace {

constexpr int kWireDetail = 12;  // rings, segments or grid lines of every wire shape
constexpr uint32_t kMinSegments = 3;
constexpr uint32_t kMaxSegments = 1024;

int ClampSegments(uint32_t segments) {
    // 0 becomes 3 and 5000 becomes 1024, which also keeps the cast to int in range.
    return static_cast<int>(std::clamp(segments, kMinSegments, kMaxSegments));
}

// Cross products vanish for parallel vectors, and the fallback then supplies a usable side axis.
CVector3 DirectionOr(const CVector3& v, const CVector3& fallback) {
    return Normalized(v.IsZero() ? fallback : v);
}

/// Takes Z to `normal`.
CMatrix PlaneBasis(const CVector3& normal) {
    // For a normal of (0, 1, 0) the first product is zero, and the second gives a side of (0, 0,
    // -1).
    const CVector3 side = DirectionOr(Cross(normal, kAxisY), Cross(normal, kAxisX));
    return {side, Normalized(Cross(normal, side)), Normalized(normal), {}};
}

/// Takes Y to `direction`.
CMatrix CylinderBasis(const CVector3& direction) {
    const CVector3 side = DirectionOr(Cross(kAxisY, direction), -kAxisX);
    const CVector3 front = Normalized(Cross(side, direction));
    // A zero direction leaves no front axis, so the shape stays unturned.
    return front.IsZero() ? CMatrix() : CMatrix(side, Normalized(Cross(front, side)), front, {});
}

/// Takes Z to `direction`.
CMatrix ConeBasis(const CVector3& direction) {
    const CVector3 side = DirectionOr(Cross(direction, kAxisY), kAxisX);
    return {side, Normalized(Cross(side, direction)), Normalized(direction), {}};
}

}  // namespace

// `build` runs only when this shape has no mesh in the current colour yet. Sizes go into the
// matrix, so boxes of different sizes share a mesh.
template <class Builder>
void CRenderUtilityMgr::Queue(Shape shape, const CVector3& scale, const CMatrix& turn, const CVector3& position,
                              Builder build) {
    const std::pair key(shape, PackColor(m_color));
    auto mesh = m_meshes.find(key);
    if (mesh == m_meshes.end()) mesh = m_meshes.emplace(key, build()).first;

    CMatrix placement;
    // The order matters: scaling comes first, along the mesh's own axes, then the turn, then the
    // move. Scaling after the turn would skew a tilted shape.
    placement.Scale(scale, kCombineReplace);
    placement.MultiplyBy(turn);
    placement.Translate(position, kCombineAfter);
    // The instance points into m_meshes, so an entry must not move or go away while instances are
    // queued.
    m_instances.push_back({.mesh = &mesh->second, .placement = placement});
}

void CRenderUtilityMgr::SetColor(const Color& color) {
    m_color = ToBytes(color, ClampChannel);
}

void CRenderUtilityMgr::DrawAxes(const CVector3& position, float length) {
    constexpr std::pair<CVector3, Color> kAxes[] = {
        {kAxisX, {1, 0, 0, 1}}, {kAxisY, kColorWhite}, {kAxisZ, {0, 0, 1, 1}}};
    for (const auto& [axis, color] : kAxes) {
        SetColor(color);
        // The sign of the length is dropped: -2 draws the same axes as 2.
        DrawLine(position, position + axis * std::abs(length));
    }
}

void CRenderUtilityMgr::DrawBox(const CVector3& centre, float halfX, float halfY, float halfZ,
                                const CMatrix& orientation) {
    Queue(Shape::kBox, {halfX, halfY, halfZ}, orientation, centre,
          [&] { return CUtilGeometry::WireCube(m_color, kWireDetail); });
}

void CRenderUtilityMgr::DrawSphere(const CVector3& centre, float radius) {
    DrawSphereOriented(centre, radius, CMatrix());
}

void CRenderUtilityMgr::DrawSphereOriented(const CVector3& centre, float radius, const CMatrix& orientation) {
    Queue(Shape::kSphere, {radius, radius, radius}, orientation, centre,
          [&] { return CUtilGeometry::WireSphere(m_color, kWireDetail, kWireDetail); });
}

void CRenderUtilityMgr::DrawLine(const CVector3& start, const CVector3& end) {
    const CVector3 points[] = {start, end};
    DrawLineStrip(points);
}

void CRenderUtilityMgr::DrawLineStrip(std::span<const CVector3> points) {
    if (points.size() < 2) return;
    // Comes before the points are appended, as the current size is the strip's first index. With 5
    // vertices stored, a strip of 3 gets firstVertex 5 and vertexCount 3. An index stays valid
    // when the vector grows and moves, unlike a pointer.
    m_instances.push_back(
        {.mesh = nullptr, .placement = {}, .firstVertex = m_lineVertices.size(), .vertexCount = points.size()});
    for (const CVector3& point : points) m_lineVertices.push_back({.position = ToKit(point), .color = m_color});
}

void CRenderUtilityMgr::DrawPlane(const CVector3& centre, const CVector3& normal, float halfHeight, float halfWidth,
                                  const CMatrix* orientation) {
    CMatrix turn = PlaneBasis(normal);
    // The orientation is applied on top of the turn toward the normal.
    if (orientation) turn.MultiplyBy(*orientation);
    Queue(Shape::kPlane, {halfWidth, halfHeight, 1}, turn, centre,
          [&] { return CUtilGeometry::WirePlane(m_color, kWireDetail); });
}

void CRenderUtilityMgr::DrawCylinder(const CVector3& centre, const CVector3& direction, float length, float radius) {
    // Placed by its centre, hence half the length: a length of 6 scales Y by 3. The cone and the
    // solid cylinder start at their base and take the full length along Z.
    Queue(Shape::kCylinder, {radius, length / 2, radius}, CylinderBasis(direction), centre,
          [&] { return CUtilGeometry::WireCylinder(m_color, kWireDetail, kWireDetail); });
}

void CRenderUtilityMgr::DrawCone(const CVector3& base, const CVector3& direction, float radius, float height,
                                 uint32_t segments) {
    Queue(Shape::kCone, {radius, radius, height}, ConeBasis(direction), base,
          [&] { return CUtilGeometry::Cone(m_color, ClampSegments(segments)); });
}

void CRenderUtilityMgr::DrawSolidCylinder(const CVector3& base, const CVector3& direction, float radius, float length,
                                          uint32_t segments, bool twoSided) {
    Queue(Shape::kSolidCylinder, {radius, radius, length}, ConeBasis(direction), base,
          [&] { return CUtilGeometry::SolidCylinder(m_color, ClampSegments(segments), twoSided); });
}

void CRenderUtilityMgr::Render(ICamera*) {
    kit::CScopedRenderState state;
    // The helpers are plain coloured shapes, so no texture set earlier may apply to them.
    state->raster = nullptr;
    for (const CUtilInstance& instance : m_instances) {
        if (instance.mesh) {
            instance.mesh->Render(ToKit(instance.placement));
        } else {
            const auto strip = std::span(m_lineVertices).subspan(instance.firstVertex, instance.vertexCount);
            // The points were queued in world space, so the strip needs no transform of its own.
            kit::Draw3D(kit::Primitive::kLineStrip, strip, {}, kit::kIdentity, kit::VertexAlpha::kIgnore);
        }
    }
    Clear();
}

void CRenderUtilityMgr::Clear() {
    // Both lists must be emptied together, because instances index into the vertices.
    m_instances.clear();
    m_lineVertices.clear();
}

}  // namespace ormo
