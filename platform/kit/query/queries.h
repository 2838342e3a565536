// Which triangles and atomics a line, a sphere or a box meets.
//
// Queries and results are in world space. Results are appended to the caller's vector in no particular order, so a
// vector that is cleared and reused makes a query free of allocations. A geometry without a triangle tree gets one at
// its first query. Geometry is taken as stored: morph target 0, without its skin.
#pragma once

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

#include "platform/kit/types.h"

namespace kit {

class CAtomic;
class CGeometry;
class CWorld;

using Query = std::variant<Line, Sphere, Box>;

/// Triangles without area are never reported. A line meets a triangle from either side.
struct TriangleHit {
    std::array<Vec3, 3> corners;
    Vec3 normal;                ///< Of the front face, with unit length.
    const CGeometry* geometry;  ///< The sector's or the atomic's.
    uint32_t index;             ///< Into that geometry's triangles.
    uint16_t material;          ///< That triangle's, as it names it.
    float distance;             ///< Line: the fraction of its length. Sphere: from its centre. Box: 0.
};

struct AtomicHit {
    CAtomic* atomic;
    float distance;  ///< To its bounding sphere, measured as for a triangle.
};

/// The static triangles of a world.
void FindTriangles(const CWorld& world, const Query& query, std::vector<TriangleHit>& hits);
/// The triangles of an atomic where its frame puts them.
void FindTriangles(const CAtomic& atomic, const Query& query, std::vector<TriangleHit>& hits);
/// The triangles of a geometry where `placement` puts them. It may scale and mirror.
void FindTriangles(const CGeometry& geometry, const Matrix& placement, const Query& query,
                   std::vector<TriangleHit>& hits);

/// The atomics of a world, by their bounding spheres. Only those with `kAtomicCollisionTest` take part.
void FindAtomics(const CWorld& world, const Query& query, std::vector<AtomicHit>& hits);
/// The atomic with the triangle that the line meets first; null when it meets none.
CAtomic* PickAtomic(const CWorld& world, const Line& line);

/// Builds the geometry's tree now, unless it has one that fits it.
void EnsureTriangleTree(const CGeometry& geometry);
/// True when every sector that has triangles has its tree.
[[nodiscard]] bool HasTriangleTrees(const CWorld& world);
void EnsureTriangleTrees(const CWorld& world);
void DropTriangleTrees(const CWorld& world);

}  // namespace kit
