/// Skeletal animations ("anm") and texture-coordinate animations, which only packages carry.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/kit/anim/animation.h"
#include "platform/kit/anim/uv_animation.h"
#include "tools/datagen/formats/mesh.h"
#include "tools/datagen/output.h"

namespace datagen {

/// A key's pose is the bone's whole place relative to its parent, not a change to its bind pose.
using Track = std::vector<kit::StandardKey>;

struct Animation {
    float duration = 1.0f;  ///< Seconds.
    /// One for each bone, with keys in the order of time. A track holds its first and last pose out to both ends.
    std::vector<Track> tracks;
    bool compressed = false;  ///< In 22 bytes a key, not 36, at about three decimal digits.
};

/// Calls `getPoses(seconds)`, which answers one pose for each bone, evenly from 0 to `duration`. Keys in the middle of
/// a stretch where a bone stands still are left out.
Animation SampleAnimation(float duration, const std::function<std::vector<kit::NodePose>(float)>& getPoses,
                          float keysPerSecond = 30.0f);

Bytes EncodeAnm(const Animation& animation);
std::shared_ptr<const kit::CAnimation> ToKitAnimation(const Animation& animation);

using UvAnimation = kit::CUvAnimation::Description;

/// Shifts the texture coordinates by `distance` in `seconds`. It loops without a jump when both parts are whole
/// numbers.
UvAnimation ScrollingUvAnimation(std::string name, Vec2 distance, float seconds);

}  // namespace datagen
