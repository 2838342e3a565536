// A binary tree over the triangles of one geometry, so that a query visits only those near it.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/kit/query/regions.h"
#include "platform/kit/types.h"
#include "platform/os/contract.h"

namespace kit {

class CGeometry;

/// Every triangle is in exactly one leaf, so the two sides of a split may overlap. The splits and the order are
/// immutable once made.
///
/// The tree also keeps a copy of the corners and materials of the geometry that it last served, leaf by leaf, so that a
/// query reads one array in place of four. Changing positions or triangles takes a `Lock`, which drops the tree, and
/// the `Unlock` after it makes the copy stale. Like the tree that a first query builds, the copy is made on the first
/// query after that, so queries of one geometry must not run on two threads at once. With the copy go the bounds of
/// each side of each split, so that a walk passes over a side whose triangles its query cannot meet (see regions.h),
/// and the same splits gathered four sides to a node, whose boxes a walk tests at once.
class CTriangleTree {
public:
    using Corners = std::array<Vec3, 3>;

    /// A triangle as the copy holds it.
    struct Copied {
        Corners corners;
        uint16_t material = 0;  ///< As the geometry's triangle names it.
    };

    /// As `Branch::content`: the branch is another split.
    static constexpr uint8_t kSplit = 0xFF;
    static constexpr int kMaxDepth = 128;

    /// One side of a split.
    struct Branch {
        uint8_t axis = 0;     ///< 0 x, 1 y, 2 z.
        uint8_t content = 0;  ///< `kSplit`, or the number of triangles in the leaf.
        uint32_t index = 0;   ///< The child split, or the leaf's first position in the triangle order.
        float value = 0.0f;   ///< A left branch lies at or below it, a right branch at or above it.
    };

    struct Split {
        Branch left, right;
    };

    /// The boxes around the copied triangles that the sides of a split lead to, widened past anything that the exact
    /// tests accept.
    struct SplitBounds {
        Box left, right;
    };

    /// Up to four sides of splits one under another, in the order in which a walk of the splits meets them, with their
    /// bounds as `SplitBounds` has them.
    struct WideNode {
        FourBoxes bounds;
        uint32_t index[4] = {};   ///< As `Branch::index`; a side that is a split leads to another node.
        uint8_t content[4] = {};  ///< As `Branch::content`.
        uint8_t sideCount = 0;    ///< The sides in use, from the first.
    };

    /// From stored parts. Split 0 is the root; without splits the tree is one leaf. `order` lists the triangles leaf
    /// by leaf, and is empty when they are already in that order. Null when an index is out of range or the splits
    /// do not form a tree of at most `kMaxDepth` levels.
    static std::shared_ptr<const CTriangleTree> Create(const Box& bounds, uint32_t triangleCount,
                                                       std::vector<Split> splits, std::vector<uint32_t> order);
    /// A balanced tree over morph target 0. It has fewer splits than triangles, and always an order.
    static std::shared_ptr<const CTriangleTree> Build(const CGeometry& geometry);

    /// The triangles of `geometry`, which the tree must fit, as the triangle order lists them. Empty when a triangle
    /// names a missing vertex. Copied on the first call for that geometry and revision.
    std::span<const Copied> GetCopyOf(const CGeometry& geometry) const;
    /// One for each split, of the copy of `geometry` that `GetCopyOf` must have made last; empty when that was empty.
    std::span<const SplitBounds> GetCopyBounds(const CGeometry& geometry) const;
    /// The nodes of four sides over the copy of `geometry` that `GetCopyOf` must have made last, the root first; empty
    /// when the copy is, or when the tree has no splits.
    std::span<const WideNode> GetCopyNodes(const CGeometry& geometry) const;
    /// The triangle at `position` in the triangle order.
    uint32_t GetTriangleAt(uint32_t position) const { return m_order.empty() ? position : m_order[position]; }

    const Box& GetBounds() const { return m_bounds; }
    uint32_t GetTriangleCount() const { return m_triangleCount; }
    std::span<const Split> GetSplits() const { return m_splits; }
    std::span<const uint32_t> GetOrder() const { return m_order; }

    /// Calls `visit(position)` for the positions in the triangle order of every leaf that `region` reaches (see
    /// regions.h), the left side of a split first. With `bounds` (one for each split, as `GetCopyBounds` has them) it
    /// passes over a side too whose box the region misses, which leaves out no triangle that an exact test meets.
    template <class Region, class Visitor>
    void ForEachCandidate(const Region& region, const Visitor& visit, std::span<const SplitBounds> bounds = {}) const {
        if (m_splits.empty()) {
            VisitLeaf(0, m_triangleCount, visit);
        } else if (bounds.empty()) {
            VisitSplit<false>(0, region, bounds, visit);
        } else {
            ORMO_CHECK_MSG(bounds.size() == m_splits.size(), "bounds of %zu splits for %zu", bounds.size(),
                           m_splits.size());
            VisitSplit<true>(0, region, bounds, visit);
        }
    }

    /// As `ForEachCandidate` with the bounds of the copy, in the same order and leaving out no more, but by `nodes`
    /// (as `GetCopyNodes` has them), four boxes at a time, and a leaf at a time: `visitLeaf(first, count)` for its
    /// positions from `first` on. Without splits, one leaf of every position.
    template <class Region, class LeafVisitor>
    void ForEachCandidateByNodes(const Region& region, const LeafVisitor& visitLeaf,
                                 std::span<const WideNode> nodes) const {
        if (m_splits.empty()) return visitLeaf(0, m_triangleCount);
        ORMO_CHECK_MSG(!nodes.empty(), "no nodes for %zu splits", m_splits.size());
        // Each node leaves at most three sides waiting, so no walk outgrows this.
        struct Waiting {
            uint32_t index;
            uint32_t content;
        };
        Waiting waiting[3 * kMaxDepth + 1];
        size_t waitingCount = 0;
        const WideNode* node = nodes.data();
        while (true) {
            // The sides met go on the stack last first, so that they come off in their order.
            unsigned met = region.MeetsFour(node->bounds) & ((1u << node->sideCount) - 1);
            while (met != 0) {
                const int side = 31 - std::countl_zero(met);
                met &= ~(1u << side);
                waiting[waitingCount++] = {node->index[side], node->content[side]};
            }
            while (true) {
                if (waitingCount == 0) return;
                const Waiting next = waiting[--waitingCount];
                if (next.content == kSplit) {
                    node = &nodes[next.index];
                    break;
                }
                visitLeaf(next.index, next.content);
            }
        }
    }

private:
    CTriangleTree() = default;

    [[nodiscard]] bool IsValidBranch(const Branch& branch, int depth, std::vector<bool>& reached) const;

    template <bool kBounded, class Region, class Visitor>
    void VisitSplit(uint32_t index, Region region, std::span<const SplitBounds> bounds, const Visitor& visit) const {
        // Only a region that reaches both sides costs a call; a small one runs down the tree in this loop.
        while (true) {
            const Split& split = m_splits[index];
            Region below = region;
            bool reachesLeft = below.KeepBelow(split.left.axis, split.left.value);
            bool reachesRight = region.KeepAbove(split.right.axis, split.right.value);
            if constexpr (kBounded) {
                reachesLeft = reachesLeft && Meets(split.left, below, bounds[index].left);
                reachesRight = reachesRight && Meets(split.right, region, bounds[index].right);
            }
            if (!reachesLeft && !reachesRight) return;
            if (reachesLeft && reachesRight) VisitBranch<kBounded>(split.left, below, bounds, visit);
            if (!reachesRight) region = below;

            const Branch& next = reachesRight ? split.right : split.left;
            if (next.content != kSplit) return VisitLeaf(next.index, next.content, visit);
            index = next.index;
        }
    }

    /// Fully only at a leaf, where a box saves the exact tests of its triangles; higher up a rough test costs less.
    template <class Region>
    [[gnu::always_inline]] [[nodiscard]] static bool Meets(const Branch& branch, const Region& region, const Box& box) {
        return branch.content == kSplit ? region.template Meets<false>(box) : region.template Meets<true>(box);
    }

    template <bool kBounded, class Region, class Visitor>
    void VisitBranch(const Branch& branch, const Region& region, std::span<const SplitBounds> bounds,
                     const Visitor& visit) const {
        if (branch.content == kSplit) {
            VisitSplit<kBounded>(branch.index, region, bounds, visit);
        } else {
            VisitLeaf(branch.index, branch.content, visit);
        }
    }

    template <class Visitor>
    void VisitLeaf(uint32_t first, uint32_t count, const Visitor& visit) const {
        for (uint32_t position = first; position < first + count; ++position) visit(position);
    }

    Box m_bounds;
    uint32_t m_triangleCount = 0;
    std::vector<Split> m_splits;
    std::vector<uint32_t> m_order;
    mutable std::vector<Copied> m_copy;
    mutable std::vector<SplitBounds> m_copyBounds;
    mutable std::vector<WideNode> m_copyNodes;
    mutable const CGeometry* m_copyOf = nullptr;
    mutable uint32_t m_copyRevision = 0;
};

}  // namespace kit
