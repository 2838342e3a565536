/*
 * Ties a flat, depth-first list of bones to the frames of a scene. The constructor works out each
 * node's parent from the push and pop flags; Attach then walks the frames below the root, binds
 * them to nodes by id and fills one matrix for each bound node. Bindings are weak, so a node can
 * lose its frame at any time and lookups then give null. Attach needs the root frame to be set
 * first.
 */
#include "platform/kit/hierarchy.h"

#include <algorithm>

#include "platform/kit/frame.h"
#include "platform/os/contract.h"

namespace kit {
namespace {

// Rebuilds the tree in one pass. For a root with two leaves the flags are 0, push and pop, pop:
// the first leaf saves parent 0 and restores it at once, so the second gets parent 0 too. Push has
// to be handled before pop for that. A pop with nothing saved gives kNoNode, so surplus pops are
// harmless to the stack.
std::vector<int> FindParents(std::span<const HierarchyNode> nodes) {
    std::vector<int> parents;
    std::vector<int> stack;
    int parent = CHierarchy::kNoNode;
    for (const HierarchyNode& node : nodes) {
        const int index = int(parents.size());
        parents.push_back(parent);
        if (node.flags & kNodePush) {
            stack.push_back(parent);
        }
        parent = index;
        if (node.flags & kNodePop) {
            parent = stack.empty() ? CHierarchy::kNoNode : stack.back();
            if (!stack.empty()) {
                stack.pop_back();
            }
        }
    }
    return parents;
}

}  // namespace

// m_parents reads m_nodes, not the moved-from parameter, so m_nodes must stay declared before it.
CHierarchy::CHierarchy(std::vector<HierarchyNode> nodes, uint32_t flags, int keyframeSize)
    : m_nodes(std::move(nodes)),
      m_parents(FindParents(m_nodes)),
      m_frames(m_nodes.size()),
      m_matrices(m_nodes.size(), kIdentity),
      m_flags(flags),
      m_keyframeSize(keyframeSize) {}

std::shared_ptr<CHierarchy> CHierarchy::Clone() const {
    auto clone = std::make_shared<CHierarchy>(m_nodes, m_flags, m_keyframeSize);
    clone->m_matrices = m_matrices;
    return clone;
}

// When ids repeat, the first node wins.
int CHierarchy::FindNodeIndex(int id) const {
    const auto node = std::ranges::find(m_nodes, id, &HierarchyNode::id);
    return node == m_nodes.end() ? kNoNode : int(node - m_nodes.begin());
}

int CHierarchy::GetParentIndex(int index) const {
    // An index of -1 becomes a huge size_t, so one comparison covers both ends. GetNodeFrame and
    // SetNodeFrame rely on the same.
    return size_t(index) < m_parents.size() ? m_parents[index] : kNoNode;
}

CFrame* CHierarchy::GetParentFrame() const {
    const CFrame* root = GetRootFrame();
    return root ? root->GetParent() : nullptr;
}

// The pointer carries no ownership and lasts only as long as something else holds the frame.
CFrame* CHierarchy::GetNodeFrame(int index) const {
    return size_t(index) < m_frames.size() ? m_frames[index].lock().get() : nullptr;
}

void CHierarchy::SetNodeFrame(int index, CFrame* frame) {
    // A frame without a shared owner has no weak pointer to give, and its node would silently stay
    // unbound.
    ORMO_CHECK_MSG(!frame || !frame->weak_from_this().expired(), "a frame not made with std::make_shared");
    if (size_t(index) < m_frames.size()) {
        m_frames[index] = frame ? frame->weak_from_this() : std::weak_ptr<CFrame>();
    }
}

void CHierarchy::Attach() {
    CFrame* root = GetRootFrame();
    if (!root) {
        return;
    }
    // BindFrames fills only empty slots, so bindings from an earlier call must go first.
    std::ranges::fill(m_frames, std::weak_ptr<CFrame>());
    BindFrames(*root);
    m_attached = true;

    const CFrame* parent = root->GetParent();
    const Matrix fromWorld = parent && (m_flags & kHierarchyLocalSpace) ? Inverse(parent->GetWorldMatrix()) : kIdentity;
    for (int index = 0; index < GetNodeCount(); ++index) {
        // Nodes without a frame keep the matrix they had.
        if (const CFrame* frame = GetNodeFrame(index)) {
            m_matrices[index] = Concat(frame->GetWorldMatrix(), fromWorld);
        }
    }
}

// The first frame met with an id keeps the node. A frame whose id belongs to no node is passed
// over, since its index is kNoNode, but its children are still searched.
void CHierarchy::BindFrames(CFrame& frame) {
    const int index = FindNodeIndex(frame.GetNodeId());
    if (!GetNodeFrame(index)) {
        SetNodeFrame(index, &frame);
    }
    for (const auto& child : frame.GetChildren()) {
        // Another model's skeleton may hang below this one, with the same ids.
        const CHierarchy* other = child->GetHierarchy().get();
        if (!other || (other->GetFlags() & kHierarchySub)) {
            BindFrames(*child);
        }
    }
}

}  // namespace kit
