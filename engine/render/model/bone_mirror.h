/// Which bone of a skeleton mirrors which, and how a mirrored pose is made: one setting for the whole program, which
/// mirrored playback (remapped_playback.h) and a clump's reference pose both read. Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "platform/kit/anim/pose.h"

namespace kit {
class CInterpolator;
}

namespace ormo {

/// Mirrors the keys themselves. The reference pose holds the turn that each node needs on top of that.
constexpr int32_t kPoseCopyMirrored = 0;
/// Mirrors each node's turn away from its rest pose, by rules made for the skaters' skeleton. The reference pose is the
/// rest pose. Playback takes every mode but 0 for this one.
constexpr int32_t kPoseCopyPlain = 1;

/// At first kPoseCopyMirrored.
void SetPoseCopyMode(int32_t mode);
int32_t GetPoseCopyMode();

/// Entry i is the partner of node i; the table is its own inverse. It is not copied, so the caller keeps it alive.
void SetBoneRemapTable(std::span<const int32_t> table);
std::span<const int32_t> GetBoneRemapTable();
/// The node's entry in the table, or the node itself without one.
int GetRemappedNode(int node);
/// The partner of `node`, both counted from `baseNode`; `node` itself when the partner lies outside the `nodeCount`
/// nodes from there.
int FindPartner(int node, int baseNode, int nodeCount);

/// The identity for a node that the interpolator doesn't have.
kit::NodePose GetPoseOrIdentity(const kit::CInterpolator& interpolator, int node);
/// The pose of the partner of `node`, where the interpolator's first node is the skeleton's node `baseNode`.
kit::NodePose GetRemappedFrame(const kit::CInterpolator& interpolator, int node, int baseNode);

}  // namespace ormo
