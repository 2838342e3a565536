/// Turns a skeleton's current pose into its bone matrices, and into its node frames where its flags ask for that.
/// A node that the pose doesn't cover stands as its frame does. Nothing here allocates.
#pragma once

#include <cstdint>
#include <span>

namespace kit {
class CHierarchy;
}

namespace ormo {

enum SkeletonUpdateFlags : uint32_t {
    /// Keeps the model's own proportions: node 1's height is scaled from `retargetHeight` to its frame's, and later
    /// nodes take their frames' translations.
    kSkeletonRetarget = 1,
    kSkeletonKeyIndices = 2,  ///< Node i takes the pose `keyIndices[i]`.
    kSkeletonFromFrames = 4,  ///< Reads the node frames in place of the pose.
};

void UpdateHierarchyMatrices(kit::CHierarchy& hierarchy, std::span<const int> keyIndices, uint32_t flags,
                             float retargetHeight);

/// Updates only the nodes of `chain` after its first, each as the child of the entry before it. The chain ends early at
/// an entry that is no node.
void UpdateHierarchyChainMatrices(kit::CHierarchy& hierarchy, std::span<const int> keyIndices, uint32_t flags,
                                  float retargetHeight, std::span<const int> chain);

}  // namespace ormo
