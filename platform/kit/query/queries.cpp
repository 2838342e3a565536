/*
 * Walks trees to find what a line, sphere or box meets, then settles each candidate triangle by an
 * exact test in world space. A shape becomes an outline, and a region borrowed from that outline
 * is narrowed at the splits. For a world the same region goes on from the tree of sectors into
 * each sector's own triangle tree. For a placed geometry the outline is first taken into the
 * geometry's space, while the shape itself stays in the world's. A query may set a tree on a
 * geometry that it takes as const, since the first search builds it.
 */
#include "platform/kit/query/queries.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>

#include "platform/kit/atomic.h"
#include "platform/kit/geometry.h"
#include "platform/kit/query/intersect.h"
#include "platform/kit/query/regions.h"
#include "platform/kit/query/triangle_tree.h"
#include "platform/kit/world.h"

namespace kit {
namespace {

// What a walk down a tree goes by: the line's course, or a box around the shape.
LineCourse Outline(const Line& line) {
    return LineCourse(line);
}
// By reference, since the region keeps a pointer to the box: it then points at the query's own.
const Box& Outline(const Box& box) {
    return box;
}
Box Outline(const Sphere& sphere) {
    return {sphere.centre - sphere.radius, sphere.centre + sphere.radius};
}

CLineRegion RegionOf(const LineCourse& course) {
    return CLineRegion(course);
}
CBoxRegion RegionOf(const Box& box) {
    return CBoxRegion(box);
}

LineCourse Moved(const LineCourse& course, const Matrix& matrix) {
    return LineCourse({TransformPoint(course.line.start, matrix), TransformPoint(course.line.end, matrix)});
}

/// The aligned box around the moved one.
Box Moved(const Box& box, const Matrix& matrix) {
    const Vec3 centre = TransformPoint((box.min + box.max) * 0.5f, matrix);
    const Vec3 halfSize = (box.max - box.min) * 0.5f;
    Vec3 reach(0.0f);
    // Magnitudes keep axes of opposite sign from cancelling. Half sizes (1, 2, 3) under a quarter
    // turn about z give a reach of (2, 1, 3).
    for (int row = kRight; row <= kAt; ++row) reach += glm::abs(Vec3(matrix[row])) * halfSize[row];
    return {centre - reach, centre + reach};
}

/// Takes a geometry's points into world space.
class CPlacement {
public:
    /// For geometry that is stored in world space.
    CPlacement() = default;
    // Keeps the matrix's address, so the matrix must outlive the placement. The triple product of
    // its axes is negative when they are mirrored: with the third axis turned to (0, 0, -1) it is
    // -1.
    explicit CPlacement(const Matrix& matrix)
        : m_matrix(&matrix),
          m_mirrors(glm::dot(glm::cross(Vec3(matrix[kRight]), Vec3(matrix[kUp])), Vec3(matrix[kAt])) < 0.0f) {}

    Vec3 Place(const Vec3& point) const { return m_matrix ? TransformPoint(point, *m_matrix) : point; }
    bool Moves() const { return m_matrix != nullptr; }
    /// A mirror reverses the winding, but the front face stays the outer one.
    float GetFacing() const { return m_mirrors ? -1.0f : 1.0f; }

private:
    const Matrix* m_matrix = nullptr;
    bool m_mirrors = false;
};

/// The exact tests of a line and the copied triangles of a leaf, which start at `first` in the triangle order, four at
/// a time; `report(corners, material, position, distance)` for each that it meets, in their order.
template <class Report>
void TestLeaf(const Line& line, std::span<const CTriangleTree::Copied> leaf, uint32_t first, const Report& report) {
    constexpr size_t kLanes = 4;
    for (size_t start = 0; start < leaf.size(); start += kLanes) {
        const size_t count = std::min(kLanes, leaf.size() - start);
        // A short batch fills its lanes with its last triangle, whose answers it leaves out.
        const Corners* corners[kLanes];
        // Of six triangles, the second batch tests numbers 4, 5, 5, 5, and the mask 0b11 below
        // drops the two repeats.
        for (size_t lane = 0; lane < kLanes; ++lane) corners[lane] = &leaf[start + std::min(lane, count - 1)].corners;
        float distances[kLanes];
        // Clearing the lowest set bit each time visits the lanes in rising order: 0b1010 gives
        // lane 1, then lane 3.
        for (unsigned met = IntersectFour(line, corners, distances) & ((1u << count) - 1); met != 0; met &= met - 1) {
            const int lane = std::countr_zero(met);
            const CTriangleTree::Copied& triangle = leaf[start + lane];
            report(triangle.corners, triangle.material, first + uint32_t(start + lane), distances[lane]);
        }
    }
}

/// `region` is in the geometry's space and `shape` in the world's, so the exact test holds under any scale.
template <class Shape, class Region>
void SearchGeometry(const CGeometry& geometry, const CPlacement& placement, const Shape& shape, const Region& region,
                    std::vector<TriangleHit>& hits) {
    // Must come first: it makes the pointer below non-null and the tree's count equal to the
    // geometry's, which GetCopyOf checks. The geometry owns the tree, so it must not be replaced
    // during the search.
    EnsureTriangleTree(geometry);
    const CTriangleTree& tree = *geometry.GetTriangleTree();
    const auto report = [&](const Corners& corners, uint16_t material, uint32_t position, float distance) {
        const Vec3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
        const float length = glm::length(normal);
        // The length is twice the triangle's area, 12 for legs of 3 and 4. Zero, subnormal,
        // infinite and NaN lengths are all turned away before the division.
        if (!std::isnormal(length)) return;
        hits.push_back({corners, normal * placement.GetFacing() / length, &geometry, tree.GetTriangleAt(position),
                        material, distance});
    };
    const auto test = [&](const Corners& stored, uint16_t material, uint32_t position) {
        const Corners corners{placement.Place(stored[0]), placement.Place(stored[1]), placement.Place(stored[2])};
        if (const std::optional<float> distance = Intersect(shape, corners))
            report(corners, material, position, *distance);
    };

    // This call has to precede GetCopyNodes and GetCopyBounds, which check that the tree's current
    // copy is of this geometry.
    if (const std::span<const CTriangleTree::Copied> copy = tree.GetCopyOf(geometry); !copy.empty()) {
        const auto visit = [&](uint32_t position) {
            const CTriangleTree::Copied& triangle = copy[position];
            test(triangle.corners, triangle.material, position);
        };
        // A box's query spends its time on the exact tests, and walks by the splits as fast.
        if constexpr (requires { region.PrefersBoxes(); }) {
            if (region.PrefersBoxes()) {
                const auto visitLeaf = [&](uint32_t first, uint32_t count) {
                    if constexpr (std::is_same_v<Shape, Line>) {
                        // The stored corners can face the world's line directly only when no
                        // matrix moves them; otherwise each one is placed first.
                        if (!placement.Moves()) return TestLeaf(shape, copy.subspan(first, count), first, report);
                    }
                    for (uint32_t position = first; position < first + count; ++position) visit(position);
                };
                return tree.ForEachCandidateByNodes(region, visitLeaf, tree.GetCopyNodes(geometry));
            }
        }
        tree.ForEachCandidate(region, visit, tree.GetCopyBounds(geometry));
        return;
    }
    // Without the tree's copy, a triangle that names a missing vertex is passed over.
    const std::span<const Vec3> positions = geometry.GetPositions();
    const std::span<const Triangle> triangles = geometry.GetTriangles();
    tree.ForEachCandidate(region, [&](uint32_t position) {
        const Triangle& triangle = triangles[tree.GetTriangleAt(position)];
        const auto [a, b, c] = triangle.vertices;
        if (std::max({a, b, c}) < positions.size()) {
            test({positions[a], positions[b], positions[c]}, triangle.material, position);
        }
    });
}

template <class Shape, class Region>
void SearchSectors(const CWorld& world, WorldNode node, const Shape& shape, Region region,
                   std::vector<TriangleHit>& hits) {
    while (!node.isSector) {
        const WorldPlane& plane = world.GetPlanes()[node.index];
        // The left side narrows a copy, so the right side still starts from the whole region. For
        // x from 0 to 10 with values 4 and 6, the left keeps the stretch 0 to 0.405 and the right
        // 0.595 to 1, slack included.
        Region below = region;
        if (below.KeepBelow(plane.axis, plane.leftValue)) SearchSectors(world, plane.left, shape, below, hits);
        if (!region.KeepAbove(plane.axis, plane.rightValue)) return;
        node = plane.right;
    }
    // The whole shape goes along with the narrowed region, so a line's distance remains a fraction
    // of its full length.
    SearchGeometry(*world.GetSectors()[node.index].geometry, CPlacement(), shape, region, hits);
}

// Goes by the number of triangles alone: a tree of 100 is replaced once the geometry has 101.
bool HasFittingTree(const CGeometry& geometry) {
    const auto& tree = geometry.GetTriangleTree();
    return tree && tree->GetTriangleCount() == uint32_t(geometry.GetTriangleCount());
}

}  // namespace

void FindTriangles(const CWorld& world, const Query& query, std::vector<TriangleHit>& hits) {
    // The region points into the outline, a temporary that lives until the whole search call
    // returns.
    std::visit([&](const auto& shape) { SearchSectors(world, world.GetRoot(), shape, RegionOf(Outline(shape)), hits); },
               query);
}

void FindTriangles(const CAtomic& atomic, const Query& query, std::vector<TriangleHit>& hits) {
    if (atomic.GetGeometry()) FindTriangles(*atomic.GetGeometry(), atomic.GetWorldMatrix(), query, hits);
}

void FindTriangles(const CGeometry& geometry, const Matrix& placement, const Query& query,
                   std::vector<TriangleHit>& hits) {
    std::visit(
        [&](const auto& shape) {
            // Moving the outline once spares moving every triangle; only candidates are placed. At
            // a scale of 2, a sphere of radius 4 searches a local box of half size 2.
            const auto localOutline = Moved(Outline(shape), Inverse(placement));
            SearchGeometry(geometry, CPlacement(placement), shape, RegionOf(localOutline), hits);
        },
        query);
}

void FindAtomics(const CWorld& world, const Query& query, std::vector<AtomicHit>& hits) {
    for (CAtomic* atomic : world.GetAtomics()) {
        if (!(atomic->GetFlags() & kAtomicCollisionTest) || !atomic->GetGeometry()) continue;
        const Sphere bounds = atomic->GetWorldBoundingSphere();
        const auto distance = std::visit([&](const auto& shape) { return Intersect(shape, bounds); }, query);
        if (distance) hits.push_back({atomic, *distance});
    }
}

CAtomic* PickAtomic(const CWorld& world, const Line& line) {
    std::vector<AtomicHit> candidates;
    FindAtomics(world, line, candidates);

    AtomicHit nearest{nullptr, std::numeric_limits<float>::max()};
    std::vector<TriangleHit> triangles;
    // Every candidate is searched, as a sphere's distance does not rank the triangles inside: one
    // entered at 0.2 may hold its triangle at 0.7, behind another atomic's at 0.5. Hits compare
    // across atomics because each is a fraction of the same world line.
    for (const AtomicHit& candidate : candidates) {
        triangles.clear();
        FindTriangles(*candidate.atomic, line, triangles);
        for (const TriangleHit& hit : triangles) {
            // On a tie the earlier candidate stays.
            if (hit.distance < nearest.distance) nearest = {candidate.atomic, hit.distance};
        }
    }
    return nearest.atomic;
}

void EnsureTriangleTree(const CGeometry& geometry) {
    if (!HasFittingTree(geometry)) geometry.SetTriangleTree(CTriangleTree::Build(geometry));
}

bool HasTriangleTrees(const CWorld& world) {
    return std::ranges::all_of(world.GetSectors(), [](const WorldSector& sector) {
        // A sector without triangles passes even with no tree, though EnsureTriangleTrees gives it
        // an empty one.
        return sector.geometry->GetTriangleCount() == 0 || HasFittingTree(*sector.geometry);
    });
}

void EnsureTriangleTrees(const CWorld& world) {
    for (const WorldSector& sector : world.GetSectors()) EnsureTriangleTree(*sector.geometry);
}

void DropTriangleTrees(const CWorld& world) {
    // A null tree never fits, so the next search of that sector builds it again.
    for (const WorldSector& sector : world.GetSectors()) sector.geometry->SetTriangleTree(nullptr);
}

}  // namespace kit
