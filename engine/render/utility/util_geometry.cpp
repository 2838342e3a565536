/*
 * Builds the helper shapes as vertex lists at unit size, so that the placement matrix given to
 * Render supplies their size, turn and position. The wire shapes go through AddLine, which stores
 * two vertices for each line and needs no indices. The two solid shapes store their rim points
 * once through AddRim and then list indices into them, so the order in which vertices are added
 * decides what those indices mean.
 */
#include "engine/render/utility/util_geometry.h"

#include <cmath>

#include "engine/core/math/vector.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

/// The `index`th of `count` evenly spaced values from -1 to 1.
float GridStep(int index, int count) {
    // `count` must be at least 2, since 1 would divide by zero; a count of 5 gives -1, -0.5, 0,
    // 0.5 and 1.
    return -1.0f + 2.0f * static_cast<float>(index) / static_cast<float>(count - 1);
}

// An index below 0 or past the last segment wraps round the circle, which the chords of
// WireCylinder and the closing line of AddRing rely on.
float SegmentAngle(int index, int segments) {
    return 2 * kPi * static_cast<float>(index) / static_cast<float>(segments);
}

/// On a circle about the Y axis, starting on the Z axis.
kit::Vec3 RingPoint(float radius, float y, int index, int segments) {
    const float angle = SegmentAngle(index, segments);
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

}  // namespace

CUtilGeometry CUtilGeometry::WireSphere(kit::Color color, int rings, int segments) {
    CUtilGeometry mesh(kit::Primitive::kLineList, color);
    float yAbove = 1;
    float radiusAbove = 0;
    for (int ring = 1; ring <= rings; ++ring) {
        // With 4 rings the even heights are 0.5, 0, -0.5 and -1, and squaring the distance to the
        // pole turns them into 0.75, 0, -0.75 and -1. The last ring is thus the lower pole, with
        // radius 0.
        const float evenHeight = -GridStep(ring, rings + 1);
        const float toPole = 1 - std::abs(evenHeight);
        const float y = std::copysign(1 - toPole * toPole, evenHeight);
        const float radius = std::sqrt(1 - y * y);
        for (int segment = 0; segment < segments; ++segment) {
            mesh.AddLine(RingPoint(radiusAbove, yAbove, segment, segments), RingPoint(radius, y, segment, segments));
        }
        // At the pole a ring would be nothing but lines of no length.
        if (ring < rings) mesh.AddRing(radius, y, segments);
        yAbove = y;
        radiusAbove = radius;
    }
    return mesh;
}

CUtilGeometry CUtilGeometry::WireCube(kit::Color color, int linesPerEdge) {
    CUtilGeometry mesh(kit::Primitive::kLineList, color);
    for (int line = 0; line < linesPerEdge; ++line) {
        const float step = GridStep(line, linesPerEdge);
        for (const float side : {-1.0f, 1.0f}) {
            mesh.AddLine({-1, step, side}, {1, step, side});
            mesh.AddLine({side, step, -1}, {side, step, 1});
            mesh.AddLine({step, -1, side}, {step, 1, side});
            mesh.AddLine({side, -1, step}, {side, 1, step});
            if (line == linesPerEdge - 1) continue;  // the sides have drawn that edge of the top and the bottom
            mesh.AddLine({-step, side, -1}, {-step, side, 1});
            mesh.AddLine({-1, side, step}, {1, side, step});
        }
    }
    return mesh;
}

CUtilGeometry CUtilGeometry::WirePlane(kit::Color color, int linesPerDirection) {
    CUtilGeometry mesh(kit::Primitive::kLineList, color);
    for (int line = 0; line < linesPerDirection; ++line) {
        const float step = GridStep(line, linesPerDirection);
        mesh.AddLine({-1, step, 0}, {1, step, 0});
        mesh.AddLine({step, -1, 0}, {step, 1, 0});
    }
    return mesh;
}

CUtilGeometry CUtilGeometry::WireCylinder(kit::Color color, int rings, int segments) {
    // A quarter turn must be a whole number of segments, or the second set of chords would not
    // cross the first at right angles.
    ORMO_CHECK_MSG(segments % 4 == 0, "%d segments", segments);
    CUtilGeometry mesh(kit::Primitive::kLineList, color);
    const auto point = [segments](float y, int index) { return RingPoint(1, y, index, segments); };
    for (int segment = 0; segment < segments; ++segment) mesh.AddLine(point(-1, segment), point(1, segment));
    for (int ring = 0; ring < rings; ++ring) mesh.AddRing(1, GridStep(ring, rings), segments);

    // Each end is hatched with chords in two directions.
    const int quarter = segments / 4;
    for (const float end : {1.0f, -1.0f}) {
        // With 8 segments, chords 1 to 3 join points 1 and 7, 2 and 6, 3 and 5; chords 0 and 4
        // would join a point to itself.
        for (int chord = 1; chord < segments / 2; ++chord) {
            mesh.AddLine(point(end, chord), point(end, -chord));
            mesh.AddLine(point(end, quarter + chord), point(end, quarter - chord));
        }
    }
    return mesh;
}

CUtilGeometry CUtilGeometry::Cone(kit::Color color, int segments) {
    CUtilGeometry mesh(kit::Primitive::kTriangleFan, color);
    // The triangles of a fan share its first index, so the tip has to be vertex 0, with the rim at
    // 1 to `segments`.
    mesh.AddVertex({0, 0, 1});
    mesh.AddRim(0, segments);

    // Once round and back again, so that each face comes in both windings.
    for (int index = 0; index <= segments; ++index) mesh.m_indices.push_back(static_cast<uint16_t>(index));
    // With 4 segments the indices run 0 1 2 3 4 1 4 3 2 1: this 1 closes the cone and is also
    // where the way back starts.
    mesh.m_indices.push_back(1);
    for (int index = segments; index >= 1; --index) mesh.m_indices.push_back(static_cast<uint16_t>(index));
    return mesh;
}

CUtilGeometry CUtilGeometry::SolidCylinder(kit::Color color, int segments, bool twoSided) {
    CUtilGeometry mesh(kit::Primitive::kTriangleStrip, color);
    mesh.AddRim(1, segments);
    mesh.AddRim(0, segments);

    // With 4 segments the first wall is 0 4 1 5 2 6 3 7 0 4; the modulo leads back to the first
    // column to close it.
    const auto addWall = [&](int firstRim, int secondRim) {
        for (int index = 0; index <= segments; ++index) {
            for (const int rim : {firstRim, secondRim})
                mesh.m_indices.push_back(static_cast<uint16_t>(rim + index % segments));
        }
    };
    addWall(0, segments);
    // Swapping the rims reverses the winding. The triangles at the join repeat a vertex and so
    // have no area, and the even number of indices before it keeps the strip's alternation in
    // step.
    if (twoSided) addWall(segments, 0);
    return mesh;
}

void CUtilGeometry::Render(const kit::Matrix& placement) const {
    const bool wire = m_primitive == kit::Primitive::kLineList;
    kit::Draw3D(m_primitive, m_vertices, m_indices, placement,
                wire ? kit::VertexAlpha::kIgnore : kit::VertexAlpha::kBlend);
}

void CUtilGeometry::AddVertex(const kit::Vec3& position) {
    m_vertices.push_back({.position = position, .color = m_color});
}

void CUtilGeometry::AddLine(const kit::Vec3& start, const kit::Vec3& end) {
    AddVertex(start);
    AddVertex(end);
}

void CUtilGeometry::AddRing(float radius, float y, int segments) {
    for (int segment = 0; segment < segments; ++segment) {
        AddLine(RingPoint(radius, y, segment, segments), RingPoint(radius, y, segment + 1, segments));
    }
}

void CUtilGeometry::AddRim(float z, int segments) {
    // With 4 segments the points are (1, 0), (0, -1), (-1, 0) and (0, 1). This direction fixes the
    // winding of the solid shapes.
    for (int segment = 1; segment <= segments; ++segment) {
        const float angle = kPi / 2 - SegmentAngle(segment, segments);
        AddVertex({std::cos(angle), std::sin(angle), z});
    }
}

}  // namespace ormo
