/*
 * Computes bone matrices by taking each node's local matrix from the pose or, failing that, from
 * its frame, and joining it to its parent's finished matrix. Both public functions set up a
 * CBoneUpdate and differ only in the nodes they visit and where they take the parent from. Results
 * go straight into the hierarchy's matrix array, which later nodes read back, so a parent has to
 * be done before its children.
 */
#include "engine/render/model/hierarchy_update.h"

#include "platform/kit/anim/interpolator.h"
#include "platform/kit/frame.h"
#include "platform/kit/hierarchy.h"

namespace ormo {
namespace {

constexpr int kPelvisNode = 1;

/// One update of a skeleton, node by node, parents first.
class CBoneUpdate {
public:
    CBoneUpdate(kit::CHierarchy& hierarchy, std::span<const int> keyIndices, uint32_t flags, float retargetHeight)
        : m_hierarchy(hierarchy),
          m_matrices(hierarchy.GetMatrices()),
          m_keyIndices(keyIndices),
          m_uFlags(flags),
          m_fRetargetHeight(retargetHeight) {
        // Otherwise the pose list stays empty, FindPose finds nothing, and every node falls back
        // to its frame.
        if (hierarchy.GetInterpolator() && !(flags & kSkeletonFromFrames)) {
            m_poses = hierarchy.GetInterpolator()->GetPoses();
        }
        if (const kit::CFrame* parent = hierarchy.GetParentFrame()) m_parentWorld = parent->GetWorldMatrix();
    }

    bool IsNode(int node) const { return node >= 0 && node < std::ssize(m_matrices); }

    /// A `parent` that is no node stands for the frame above the skeleton.
    void UpdateNode(int node, int parent) {
        kit::CFrame* frame = m_hierarchy.GetNodeFrame(node);
        const kit::Matrix local = GetLocalMatrix(node, frame ? frame->GetMatrix() : kit::kIdentity);
        const bool localSpace = m_hierarchy.GetFlags() & kit::kHierarchyLocalSpace;
        // In local space the bones leave out the parent frame's placement, and it is added back
        // below for the frames. With translations only, a root at x = 2 under a parent at x = 10
        // gets bone 2 and frame world 12; without the flag both are 12.
        const kit::Matrix& rootParent = localSpace ? kit::kIdentity : m_parentWorld;
        kit::Matrix& bone = m_matrices[node];
        bone = kit::Concat(local, IsNode(parent) ? m_matrices[parent] : rootParent);
        if (!frame) return;

        const bool writesOwn = m_hierarchy.GetFlags() & kit::kHierarchyUpdateOwnMatrices;
        if (writesOwn) frame->EditMatrix() = local;
        if (m_hierarchy.GetFlags() & kit::kHierarchyUpdateWorldMatrices) {
            frame->SetWorldMatrix(localSpace ? kit::Concat(bone, m_parentWorld) : bone);
        } else if (writesOwn) {
            // The frame's own matrix has changed but its world matrix wasn't written here, so the
            // frame is marked.
            frame->MarkDirty();
        }
    }

private:
    // With key indices {0, 2, -1}, node 1 takes pose 2, while node 2 and any node past the list
    // have none.
    const kit::NodePose* FindPose(int node) const {
        int slot = node;
        if (m_uFlags & kSkeletonKeyIndices) slot = node < std::ssize(m_keyIndices) ? m_keyIndices[node] : -1;
        return slot >= 0 && slot < std::ssize(m_poses) ? &m_poses[slot] : nullptr;
    }

    kit::Matrix GetLocalMatrix(int node, const kit::Matrix& frameMatrix) const {
        const kit::NodePose* pose = FindPose(node);
        if (!pose) return frameMatrix;

        kit::Matrix local = kit::ToMatrix(*pose);
        if (m_uFlags & kSkeletonRetarget) {
            kit::Vec4& position = local[kit::kPosition];
            // Later nodes keep only the pose's rotation side and take their offset from the frame,
            // which preserves bone lengths. Node 0 keeps the pose's translation whole.
            if (node > kPelvisNode) {
                position = frameMatrix[kit::kPosition];
            } else if (node == kPelvisNode && m_fRetargetHeight != 0) {
                // A pose height of 90 made for 100 becomes 72 on a frame at height 80; x and z
                // stay unscaled. A retarget height of 0 skips this and so avoids the division.
                position.y = position.y / m_fRetargetHeight * frameMatrix[kit::kPosition].y;
            }
        }
        return local;
    }

    kit::CHierarchy& m_hierarchy;
    std::span<kit::Matrix> m_matrices;
    std::span<const kit::NodePose> m_poses;
    std::span<const int> m_keyIndices;
    uint32_t m_uFlags;
    float m_fRetargetHeight;
    kit::Matrix m_parentWorld = kit::kIdentity;
};

}  // namespace

void UpdateHierarchyMatrices(kit::CHierarchy& hierarchy, std::span<const int> keyIndices, uint32_t flags,
                             float retargetHeight) {
    CBoneUpdate update(hierarchy, keyIndices, flags, retargetHeight);
    // Index order works because parents come before their children; a parent with a higher index
    // would supply its matrix from before this update.
    for (int node = 0; update.IsNode(node); ++node) update.UpdateNode(node, hierarchy.GetParentIndex(node));
}

void UpdateHierarchyChainMatrices(kit::CHierarchy& hierarchy, std::span<const int> keyIndices, uint32_t flags,
                                  float retargetHeight, std::span<const int> chain) {
    CBoneUpdate update(hierarchy, keyIndices, flags, retargetHeight);
    // Chain {0, 2, 5} updates 2 under 0, then 5 under 2, and only reads node 0's matrix. An empty
    // or single-entry chain does nothing.
    for (size_t i = 1; i < chain.size() && update.IsNode(chain[i - 1]) && update.IsNode(chain[i]); ++i) {
        update.UpdateNode(chain[i], chain[i - 1]);
    }
}

}  // namespace ormo
