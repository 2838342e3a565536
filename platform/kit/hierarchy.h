// A skeleton: which frames are its bones, in which order, and one matrix for each.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/kit/types.h"

namespace kit {

class CFrame;
class CInterpolator;

enum HierarchyFlags : uint32_t {
    kHierarchySub = 0x0001,
    kHierarchyNoMatrices = 0x0002,           ///< Skins follow the node frames, not the matrix array.
    kHierarchyUpdateOwnMatrices = 0x1000,    ///< An update writes the node frames' modelling matrices.
    kHierarchyUpdateWorldMatrices = 0x2000,  ///< An update writes the node frames' world matrices.
    kHierarchyLocalSpace = 0x4000,           ///< The matrices are relative to the parent frame, not to the world.
};

/// Nodes are listed depth first, and these flags spell the tree: a node with a later sibling pushes its parent, and
/// a leaf pops.
enum NodeFlags : uint32_t { kNodePop = 1, kNodePush = 2 };

struct HierarchyNode {
    int id = 0;
    int index = 0;
    uint32_t flags = 0;
};

/// Owned by the frame of its root node (`CFrame::SetHierarchy`). It does not keep the node frames alive.
class CHierarchy {
public:
    static constexpr int kNoNode = -1;
    static constexpr int kStandardKeyframeSize = 36;  // bytes

    explicit CHierarchy(std::vector<HierarchyNode> nodes, uint32_t flags = 0, int keyframeSize = kStandardKeyframeSize);

    /// The same nodes, flags and matrices, bound to no frames and with no interpolator.
    std::shared_ptr<CHierarchy> Clone() const;

    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    int GetKeyframeSize() const { return m_keyframeSize; }

    int GetNodeCount() const { return int(m_nodes.size()); }
    std::span<const HierarchyNode> GetNodes() const { return m_nodes; }
    /// `kNoNode` when no node has the id.
    int FindNodeIndex(int id) const;
    /// `kNoNode` for the root and for an index outside the skeleton.
    int GetParentIndex(int index) const;

    /// One for each node: its bone's place in the world (see `kHierarchyLocalSpace`). Skins are drawn from these.
    std::span<Matrix> GetMatrices() { return m_matrices; }
    std::span<const Matrix> GetMatrices() const { return m_matrices; }

    /// The frame that carries the hierarchy.
    CFrame* GetRootFrame() const { return m_root.lock().get(); }
    /// The frame above the root frame, in whose space the root node moves; may be null.
    CFrame* GetParentFrame() const;
    /// Null while the node is not bound, and for an index outside the skeleton.
    CFrame* GetNodeFrame(int index) const;
    /// Ignores an index outside the skeleton.
    void SetNodeFrame(int index, CFrame* frame);
    /// Binds each node to the frame with its id, at or below the root frame, and takes the matrices from the frames.
    void Attach();
    [[nodiscard]] bool IsAttached() const { return m_attached; }

    /// The pose that an update of the matrices reads; may be null.
    const std::shared_ptr<CInterpolator>& GetInterpolator() const { return m_interpolator; }
    void SetInterpolator(std::shared_ptr<CInterpolator> interpolator) { m_interpolator = std::move(interpolator); }

private:
    friend class CFrame;

    void BindFrames(CFrame& frame);

    std::vector<HierarchyNode> m_nodes;
    std::vector<int> m_parents;
    std::vector<std::weak_ptr<CFrame>> m_frames;
    std::vector<Matrix> m_matrices;
    std::weak_ptr<CFrame> m_root;
    std::shared_ptr<CInterpolator> m_interpolator;
    uint32_t m_flags;
    int m_keyframeSize;
    bool m_attached = false;
};

}  // namespace kit
