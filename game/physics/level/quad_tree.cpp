/*
 * Files each item in the deepest node whose splits it does not touch, making child nodes on the
 * way down. Item and node point at each other, so unfiling needs no search of the tree, and both
 * links must change together.
 */
#include "game/physics/level/quad_tree.h"

#include <algorithm>

#include "platform/os/contract.h"

namespace zb_skateboarding {
namespace {

// Neither side may be kBothSides: the table has no such pair, and the index would run past the
// children.
CQuadTreeNode& GetOrAddChild(CQuadTreeNode& node, Sides x, Sides z) {
    const auto& quadrants = CQuadTreeNode::kQuadrants;
    std::unique_ptr<CQuadTreeNode>& child = node.children[std::ranges::find(quadrants, std::array{x, z}) - quadrants];
    if (!child) {
        // Only X and Z are halved. From centre 0 and half size 100, the positive X, negative Z
        // child is centred on (50, 0, -50).
        const CVector3 half(node.halfSize.x / 2, node.halfSize.y, node.halfSize.z / 2);
        const CVector3 offset(x == kPositiveSide ? half.x : -half.x, 0, z == kPositiveSide ? half.z : -half.z);
        child = std::make_unique<CQuadTreeNode>(node.centre + offset, half);
    }
    return *child;
}

}  // namespace

Sides ClassifySphere(const CVector3& centre, float radiusSquared, const CVector3& planePoint, const CVector3& axis) {
    // `axis` must have unit length for this to compare with the radius. At distance 3, a squared
    // radius of 9 still touches.
    const float distance = (centre - planePoint).Dot(axis);
    if (distance * distance <= radiusSquared) return kBothSides;
    return distance > 0 ? kPositiveSide : kNegativeSide;
}

void CQuadTreeItem::Unfile() {
    ORMO_CHECK_MSG(!m_tree || m_tree->m_walks == 0, "an item is unfiled while a query walks its tree");
    if (m_node) std::erase(m_node->items, this);
    m_node = nullptr;
    m_tree = nullptr;
}

void CQuadTreeItem::Refile() {
    if (m_tree) m_tree->Insert(*this);
}

CQuadTreeNode::~CQuadTreeNode() {
    // Without this, an item that outlives the node would later unfile itself from freed memory.
    for (CQuadTreeItem* item : items) {
        item->m_node = nullptr;
        item->m_tree = nullptr;
    }
}

bool CQuadTree::Init(int32_t maxDepth, const CVector3& centre, const CVector3& halfSize) {
    m_iMaxDepth = maxDepth;
    // Items filed under the old root are let go, not carried over.
    m_root = std::make_unique<CQuadTreeNode>(centre, halfSize);
    return true;
}

void CQuadTree::Insert(CQuadTreeItem& item) {
    ORMO_CHECK_MSG(m_walks == 0, "an item is filed while a query walks the tree");
    item.Unfile();
    CQuadTreeNode* node = m_root.get();
    if (!node) return;
    // The root is level 1, so a depth of 3 allows two descents.
    for (int32_t depth = 1; depth < m_iMaxDepth; ++depth) {
        const Sides x = item.ClassifyBounds(node->centre, kAxisX);
        const Sides z = item.ClassifyBounds(node->centre, kAxisZ);
        if (x == kBothSides || z == kBothSides) break;
        node = &GetOrAddChild(*node, x, z);
    }
    node->items.push_back(&item);
    item.m_tree = this;
    item.m_node = node;
}

}  // namespace zb_skateboarding
