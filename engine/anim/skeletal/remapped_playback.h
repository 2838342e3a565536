/// Mirrored playback, so that one set of animations serves both stances. Each node's keys go to the node that the bone
/// remap table pairs it with, and each rotation is mirrored through a correction pose: the model's reference pose.
///
/// A node that the table doesn't list, or whose partner the animation doesn't have, keeps its own keys. A node that the
/// correction pose doesn't have is corrected by nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/kit/anim/pose.h"

namespace kit {
class CAnimation;
class CInterpolator;
}  // namespace kit

namespace ormo {

/// Mirrors the keys themselves. The reference pose holds the turn that each node needs on top of that.
constexpr int32_t kPoseCopyMirrored = 0;
/// Mirrors each node's turn away from its rest pose, by rules made for the skaters' skeleton. The reference pose is the
/// rest pose. Playback takes every mode but 0 for this one.
constexpr int32_t kPoseCopyPlain = 1;

/// One setting for the whole program, at first kPoseCopyMirrored.
void SetPoseCopyMode(int32_t mode);
int32_t GetPoseCopyMode();

/// Entry i is the partner of node i; the table is its own inverse. It is not copied, so the caller keeps it alive.
void SetBoneRemapTable(std::span<const int32_t> table);
std::span<const int32_t> GetBoneRemapTable();
/// The node's entry in the table, or the node itself without one.
int GetRemappedNode(int node);

/// The pose of the partner of `node`, where the interpolator's first node is the skeleton's node `baseNode`.
kit::NodePose GetRemappedFrame(const kit::CInterpolator& interpolator, int node, int baseNode);

/// A node's pose at `time`, reflected in the plane x = 0. Compressed translations are reflected about their offset.
kit::NodePose InterpolateKeyMirrored(const kit::CAnimation& animation, uint32_t node, float time);

/// Makes the animation current at time 0, with its keys remapped but not yet corrected.
void SetRemappedAnimation(kit::CInterpolator& interpolator, std::shared_ptr<const kit::CAnimation> animation,
                          int baseNode);
/// The remapped counterpart of kit::CInterpolator::SetTime.
void SetRemappedAnimTime(kit::CInterpolator& interpolator, const kit::CInterpolator& correctionPose, float time,
                         int baseNode);

}  // namespace ormo
