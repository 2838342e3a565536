/// The level's solid objects and grind pieces, filed by their place on the ground plane.
/// An item that touches a split stays in the node that owns the split, so no query meets it twice.
///
/// The tree owns nothing: an item leaves it when it dies, and a dying tree lets go of its items.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/base/fwd.h"

namespace zb_skateboarding {

class CGrindLine;
class CQuadTree;
class ISkateCollidable;
struct CQuadTreeNode;

/// Where something lies in relation to a split.
enum Sides : uint32_t { kPositiveSide = 1, kNegativeSide = 2, kBothSides = 3 };

/// A split is the plane through `planePoint` whose normal is `axis`. Touching it counts as both sides.
Sides ClassifySphere(const CVector3& centre, float radiusSquared, const CVector3& planePoint, const CVector3& axis);

class CQuadTreeItem : public virtual IObject {
public:
    virtual Sides ClassifyBounds(const CVector3& planePoint, const CVector3& axis) const = 0;

    // The two kinds of item, told apart without a run-time cast.
    virtual ISkateCollidable* AsCollidable() { return nullptr; }
    virtual CGrindLine* AsGrindLine() { return nullptr; }

    /// Takes it out of the node where it was filed, wherever it has moved since. Nothing while it is in no tree.
    void Unfile();
    /// Files it anew by its present bounds. Nothing while it is in no tree.
    void Refile();

protected:
    ~CQuadTreeItem() override { Unfile(); }

private:
    friend class CQuadTree;
    friend struct CQuadTreeNode;

    CQuadTree* m_tree = nullptr;
    CQuadTreeNode* m_node = nullptr;
};

struct CQuadTreeNode {
    CQuadTreeNode(const CVector3& centre, const CVector3& halfSize) : centre(centre), halfSize(halfSize) {}
    ~CQuadTreeNode();

    /// The sides of the X and of the Z split that each child covers.
    static constexpr std::array<Sides, 2> kQuadrants[] = {{kNegativeSide, kPositiveSide},
                                                          {kPositiveSide, kPositiveSide},
                                                          {kNegativeSide, kNegativeSide},
                                                          {kPositiveSide, kNegativeSide}};

    CVector3 centre;
    CVector3 halfSize;
    std::vector<CQuadTreeItem*> items;                       ///< In the order of their filing.
    std::array<std::unique_ptr<CQuadTreeNode>, 4> children;  ///< Null until needed.
};

class CQuadTree : public virtual IObject {
public:
    /// Starts afresh with `maxDepth` levels over `centre` +/- `halfSize`. What lies outside is filed in the outermost
    /// quadrants.
    [[nodiscard]] bool Init(int32_t maxDepth, const CVector3& centre, const CVector3& halfSize);

    /// An item is filed once: inserting it again moves it.
    void Insert(CQuadTreeItem& item);
    void Remove(CQuadTreeItem& item) { item.Unfile(); }

    /// Calls `visit(item)` for every item of every node that the sphere touches, parents before their children.
    /// The visitor must not file or unfile anything.
    template <class Visitor>
    void Query(const CVector3& centre, float radiusSquared, const Visitor& visit) const {
        const CWalkScope walk(m_walks);
        if (m_root) Walk(*m_root, centre, radiusSquared, visit);
    }

private:
    friend class CQuadTreeItem;

    /// Counts the queries that walk the tree, for the check that nothing is filed meanwhile.
    struct CWalkScope {
        explicit CWalkScope(int32_t& walks) : walks(++walks) {}
        CWalkScope(const CWalkScope&) = delete;
        CWalkScope& operator=(const CWalkScope&) = delete;
        ~CWalkScope() { --walks; }
        int32_t& walks;
    };

    template <class Visitor>
    static void Walk(const CQuadTreeNode& node, const CVector3& centre, float radiusSquared, const Visitor& visit) {
        for (CQuadTreeItem* item : node.items) visit(*item);
        const Sides x = ClassifySphere(centre, radiusSquared, node.centre, kAxisX);
        const Sides z = ClassifySphere(centre, radiusSquared, node.centre, kAxisZ);
        for (size_t index = 0; index < node.children.size(); ++index) {
            const auto [childX, childZ] = CQuadTreeNode::kQuadrants[index];
            if (node.children[index] && (x & childX) && (z & childZ))
                Walk(*node.children[index], centre, radiusSquared, visit);
        }
    }

    int32_t m_iMaxDepth = 0;
    std::unique_ptr<CQuadTreeNode> m_root;
    mutable int32_t m_walks = 0;
};

}  // namespace zb_skateboarding
