/// The unit-sized meshes of the helper shapes.
#pragma once

#include <vector>

#include "platform/kit/immediate.h"

namespace ormo {

/// A mesh in one colour. Lines are always opaque; solid shapes blend by the colour's alpha.
class CUtilGeometry {
public:
    /// Radius 1 about the Y axis, its rings gathered towards the poles.
    static CUtilGeometry WireSphere(kit::Color color, int rings, int segments);
    /// From -1 to 1 on each axis, with a grid on every face.
    static CUtilGeometry WireCube(kit::Color color, int linesPerEdge);
    /// A grid from -1 to 1 in the plane z = 0.
    static CUtilGeometry WirePlane(kit::Color color, int linesPerDirection);
    /// Radius 1 about the Y axis, from y = -1 to 1. `segments` is a multiple of 4.
    static CUtilGeometry WireCylinder(kit::Color color, int rings, int segments);
    /// From a circle of radius 1 at z = 0 to the tip at z = 1; open below and seen from both sides.
    static CUtilGeometry Cone(kit::Color color, int segments);
    /// Radius 1, from z = 0 to 1, open at both ends.
    static CUtilGeometry SolidCylinder(kit::Color color, int segments, bool twoSided);

    void Render(const kit::Matrix& placement) const;

private:
    CUtilGeometry(kit::Primitive primitive, kit::Color color) : m_primitive(primitive), m_color(color) {}

    void AddVertex(const kit::Vec3& position);
    void AddLine(const kit::Vec3& start, const kit::Vec3& end);
    void AddRing(float radius, float y, int segments);
    void AddRim(float z, int segments);

    kit::Primitive m_primitive;
    kit::Color m_color;
    std::vector<kit::Vertex3D> m_vertices;
    std::vector<uint16_t> m_indices;  ///< Empty for the wire shapes, whose vertices come in pairs.
};

}  // namespace ormo
