/// Mirrored playback, so that one set of animations serves both stances. Each node's keys go to the node that the bone
/// remap table (bone_mirror.h) pairs it with, and each rotation is mirrored through a correction pose: the model's
/// reference pose.
///
/// A node that the table doesn't list, or whose partner the animation doesn't have, keeps its own keys. A node that the
/// correction pose doesn't have is corrected by nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/model/bone_mirror.h"
#include "platform/kit/anim/pose.h"

namespace kit {
class CAnimation;
class CInterpolator;
}  // namespace kit

namespace ormo {

/// A node's pose at `time`, reflected in the plane x = 0. Compressed translations are reflected about their offset.
kit::NodePose InterpolateKeyMirrored(const kit::CAnimation& animation, uint32_t node, float time);

/// Makes the animation current at time 0, with its keys remapped but not yet corrected.
void SetRemappedAnimation(kit::CInterpolator& interpolator, std::shared_ptr<const kit::CAnimation> animation,
                          int baseNode);
/// The remapped counterpart of kit::CInterpolator::SetTime.
void SetRemappedAnimTime(kit::CInterpolator& interpolator, const kit::CInterpolator& correctionPose, float time,
                         int baseNode);

}  // namespace ormo
