#include "platform/kit/query/triangle_tree.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/kit/geometry.h"
#include "platform/os/contract.h"

namespace kit {
namespace {

using Branch = CTriangleTree::Branch;
using Split = CTriangleTree::Split;
using Copied = CTriangleTree::Copied;

constexpr size_t kLeafSize = 4;

struct Item {
    Box bounds;
    uint32_t triangle = 0;
};

Box Enclose(std::span<const Item> items) {
    Box box = items.empty() ? Box{} : items[0].bounds;
    for (const Item& item : items) box = {glm::min(box.min, item.bounds.min), glm::max(box.max, item.bounds.max)};
    return box;
}

/// A triangle with a missing or non-finite vertex counts as a point at the origin: no query reports it.
Box BoundsOf(const Triangle& triangle, std::span<const Vec3> positions) {
    constexpr float kHuge = std::numeric_limits<float>::max();
    Box box{Vec3(kHuge), Vec3(-kHuge)};
    for (const uint16_t vertex : triangle.vertices) {
        if (vertex >= positions.size()) return {};
        const Vec3& point = positions[vertex];
        if (!std::isfinite(point.x + point.y + point.z)) return {};
        box = {glm::min(box.min, point), glm::max(box.max, point)};
    }
    return box;
}

/// Moves the half of `items` with the lower centres to the front, and answers the split between the halves.
Split Halve(std::span<Item> items, uint8_t axis) {
    const size_t half = items.size() / 2;
    std::ranges::nth_element(items, items.begin() + half, {},
                             [axis](const Item& item) { return item.bounds.min[axis] + item.bounds.max[axis]; });
    return {{.axis = axis, .value = Enclose(items.first(half)).max[axis]},
            {.axis = axis, .value = Enclose(items.subspan(half)).min[axis]}};
}

/// The axis whose split cuts the most length off its two halves.
uint8_t ChooseAxis(std::span<Item> items) {
    const Box bounds = Enclose(items);
    uint8_t bestAxis = 0;
    float bestGain = -1.0f;
    for (uint8_t axis = 0; axis < 3; ++axis) {
        const Split split = Halve(items, axis);
        const float gain = (bounds.max[axis] - split.left.value) + (split.right.value - bounds.min[axis]);
        if (gain > bestGain) {
            bestGain = gain;
            bestAxis = axis;
        }
    }
    return bestAxis;
}

/// Makes `branch` lead to `items`, which start at position `first` of the triangle order.
void Grow(Branch& branch, std::span<Item> items, uint32_t first, std::vector<Split>& splits) {
    if (items.size() <= kLeafSize) {
        branch.content = uint8_t(items.size());
        branch.index = first;
        return;
    }
    branch.content = CTriangleTree::kSplit;
    branch.index = uint32_t(splits.size());
    splits.emplace_back();

    Split split = Halve(items, ChooseAxis(items));
    const size_t half = items.size() / 2;
    Grow(split.left, items.first(half), first, splits);
    Grow(split.right, items.subspan(half), first + uint32_t(half), splits);
    splits[branch.index] = split;
}

// How far the bounds of a side reach past its triangles: past rounding at a level's size, and past the share of a
// triangle's size by which the exact tests may accept a query beside it (see intersect.h).
constexpr float kBoundsSlack = 0.05f;  // in the geometry's units
constexpr float kBoundsShare = 1e-3f;  // of the box's largest side

Box Enclose(const Box& a, const Box& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

/// Without end where a corner is not finite, so that nothing that its triangle's test may make of it is cut off.
Box CornerBounds(std::span<const Copied> triangles) {
    constexpr float kHuge = std::numeric_limits<float>::infinity();
    Box box{Vec3(kHuge), Vec3(-kHuge)};
    for (const Copied& triangle : triangles) {
        for (const Vec3& corner : triangle.corners) {
            if (!std::isfinite(corner.x + corner.y + corner.z)) return {Vec3(-kHuge), Vec3(kHuge)};
            box = {glm::min(box.min, corner), glm::max(box.max, corner)};
        }
    }
    return box;
}

Box Widened(const Box& box) {
    const Vec3 size = box.max - box.min;
    const float reach = kBoundsSlack + kBoundsShare * std::max({size.x, size.y, size.z});
    return {box.min - reach, box.max + reach};
}

/// Fills the bounds of the splits below `branch` and answers its own, not yet widened.
Box FillBounds(const CTriangleTree& tree, const Branch& branch, std::span<const Copied> copy,
               std::vector<CTriangleTree::SplitBounds>& bounds) {
    if (branch.content != CTriangleTree::kSplit) return CornerBounds(copy.subspan(branch.index, branch.content));
    const Split& split = tree.GetSplits()[branch.index];
    const Box left = FillBounds(tree, split.left, copy, bounds);
    const Box right = FillBounds(tree, split.right, copy, bounds);
    bounds[branch.index] = {Widened(left), Widened(right)};
    return Enclose(left, right);
}

/// A side of a split, with its bounds, as a node of four sides holds it.
struct Side {
    Branch branch;
    Box bounds;
};

float SurfaceOf(const Box& box) {
    const Vec3 size = box.max - box.min;
    return size.x * size.y + size.y * size.z + size.z * size.x;
}

/// Adds the node of the sides under split `index`, and those under it, and answers where it went. The sides go in the
/// order of the walk of the splits; of the sides that are splits, the largest gives way to its own two first.
uint32_t AddNode(std::span<const Split> splits, std::span<const CTriangleTree::SplitBounds> bounds, uint32_t index,
                 std::vector<CTriangleTree::WideNode>& nodes) {
    std::vector<Side> sides{{splits[index].left, bounds[index].left}, {splits[index].right, bounds[index].right}};
    while (sides.size() < 4) {
        auto largest = sides.end();
        for (auto side = sides.begin(); side != sides.end(); ++side) {
            if (side->branch.content != CTriangleTree::kSplit) continue;
            if (largest == sides.end() || SurfaceOf(side->bounds) > SurfaceOf(largest->bounds)) largest = side;
        }
        if (largest == sides.end()) break;
        const uint32_t split = largest->branch.index;
        *largest = {splits[split].right, bounds[split].right};
        sides.insert(largest, {splits[split].left, bounds[split].left});
    }

    const auto place = uint32_t(nodes.size());
    nodes.emplace_back();
    CTriangleTree::WideNode node;
    node.sideCount = uint8_t(sides.size());
    for (size_t slot = 0; slot < 4; ++slot) {
        // The walk passes over an unused slot whatever its box.
        const Box box = slot < sides.size() ? sides[slot].bounds : Box{};
        for (int axis = 0; axis < 3; ++axis) {
            node.bounds.min[axis][slot] = box.min[axis];
            node.bounds.max[axis][slot] = box.max[axis];
        }
        if (slot >= sides.size()) continue;
        const Branch& branch = sides[slot].branch;
        node.content[slot] = branch.content;
        node.index[slot] =
            branch.content == CTriangleTree::kSplit ? AddNode(splits, bounds, branch.index, nodes) : branch.index;
    }
    nodes[place] = node;
    return place;
}

}  // namespace

std::shared_ptr<const CTriangleTree> CTriangleTree::Create(const Box& bounds, uint32_t triangleCount,
                                                           std::vector<Split> splits, std::vector<uint32_t> order) {
    if (!order.empty() && order.size() != triangleCount) return nullptr;
    if (std::ranges::any_of(order, [&](uint32_t triangle) { return triangle >= triangleCount; })) return nullptr;

    std::shared_ptr<CTriangleTree> tree(new CTriangleTree);
    tree->m_bounds = bounds;
    tree->m_triangleCount = triangleCount;
    tree->m_splits = std::move(splits);
    tree->m_order = std::move(order);

    std::vector<bool> reached(tree->m_splits.size());
    if (!reached.empty() && !tree->IsValidBranch({.content = kSplit}, 0, reached)) return nullptr;
    return tree;
}

std::shared_ptr<const CTriangleTree> CTriangleTree::Build(const CGeometry& geometry) {
    std::vector<Item> items;
    items.reserve(geometry.GetTriangles().size());
    for (const Triangle& triangle : geometry.GetTriangles()) {
        items.push_back({BoundsOf(triangle, geometry.GetPositions()), uint32_t(items.size())});
    }

    std::shared_ptr<CTriangleTree> tree(new CTriangleTree);
    tree->m_bounds = Enclose(items);
    tree->m_triangleCount = uint32_t(items.size());
    Branch root;
    Grow(root, items, 0, tree->m_splits);
    tree->m_order.reserve(items.size());
    for (const Item& item : items) tree->m_order.push_back(item.triangle);
    return tree;
}

std::span<const CTriangleTree::Copied> CTriangleTree::GetCopyOf(const CGeometry& geometry) const {
    ORMO_CHECK_MSG(uint32_t(geometry.GetTriangleCount()) == m_triangleCount, "a tree of %u triangles for %d",
                   m_triangleCount, geometry.GetTriangleCount());
    if (m_copyOf == &geometry && m_copyRevision == geometry.GetRevision()) return m_copy;
    m_copyOf = &geometry;
    m_copyRevision = geometry.GetRevision();
    m_copy.clear();
    m_copyBounds.clear();
    m_copyNodes.clear();
    const std::span<const Vec3> positions = geometry.GetPositions();
    const std::span<const Triangle> triangles = geometry.GetTriangles();
    if (triangles.size() != m_triangleCount) return {};
    m_copy.reserve(m_triangleCount);
    for (uint32_t position = 0; position < m_triangleCount; ++position) {
        const Triangle& triangle = triangles[GetTriangleAt(position)];
        const auto [a, b, c] = triangle.vertices;
        if (std::max({a, b, c}) >= positions.size()) {
            m_copy.clear();
            break;
        }
        m_copy.push_back({{positions[a], positions[b], positions[c]}, triangle.material});
    }
    if (!m_copy.empty() && !m_splits.empty()) {
        m_copyBounds.resize(m_splits.size());
        FillBounds(*this, {.content = kSplit}, m_copy, m_copyBounds);
        m_copyNodes.reserve(m_splits.size() / 2 + 1);
        AddNode(m_splits, m_copyBounds, 0, m_copyNodes);
    }
    return m_copy;
}

std::span<const CTriangleTree::SplitBounds> CTriangleTree::GetCopyBounds(const CGeometry& geometry) const {
    ORMO_CHECK_MSG(m_copyOf == &geometry && m_copyRevision == geometry.GetRevision(),
                   "bounds of a copy that was not made last");
    return m_copyBounds;
}

std::span<const CTriangleTree::WideNode> CTriangleTree::GetCopyNodes(const CGeometry& geometry) const {
    ORMO_CHECK_MSG(m_copyOf == &geometry && m_copyRevision == geometry.GetRevision(),
                   "nodes of a copy that was not made last");
    return m_copyNodes;
}

bool CTriangleTree::IsValidBranch(const Branch& branch, int depth, std::vector<bool>& reached) const {
    if (branch.axis > 2) return false;
    if (branch.content != kSplit) return uint64_t(branch.index) + branch.content <= m_triangleCount;
    if (depth >= kMaxDepth || branch.index >= m_splits.size() || reached[branch.index]) return false;
    reached[branch.index] = true;
    const Split& split = m_splits[branch.index];
    return IsValidBranch(split.left, depth + 1, reached) && IsValidBranch(split.right, depth + 1, reached);
}

}  // namespace kit
