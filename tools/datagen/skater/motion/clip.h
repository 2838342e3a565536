/// Key poses in time, and the animations that the game knows by id.
#pragma once

#include <string>
#include <vector>

#include "game/base/data/animation_ids.h"
#include "tools/datagen/formats/animation.h"
#include "tools/datagen/skater/motion/pose.h"

namespace datagen::motion {

using zb_skateboarding::AnimationId;
using enum zb_skateboarding::AnimationId;

struct Key {
    float time;  ///< As a share of the clip. The first key is at 0 and the last at 1.
    Pose pose;
};

/// Between its keys a pose moves smoothly, and never overshoots.
struct Clip {
    float seconds = 1;
    std::vector<Key> keys;
    bool loops = false;  ///< Otherwise it eases in and out at its ends.

    Pose GetPoseAt(float time) const;
    Animation Bake() const;
};

/// Evenly through the poses.
Clip Sequence(float seconds, const std::vector<Pose>& poses);
/// Evenly through the poses and back to the first, which is reached after the given turn of the figure.
Clip Cycle(float seconds, std::vector<Pose> poses, Vec3 turn = Vec3(0));

inline constexpr float kQuickBlend = 0.07f;  // seconds
inline constexpr float kUsualBlend = 0.16f;

struct Move {
    AnimationId id;
    Clip clip;
    float blendSeconds = kUsualBlend;
    /// For a held trick, to which `clip` leads in: level, leaning left, leaning right.
    std::vector<Clip> holds;
};

using Moves = std::vector<Move>;

/// An animation that the game finds by its file's name.
struct NamedClip {
    std::string name;
    Clip clip;
    AnimationId id = kNoAnimation;  ///< If the skater knows it too.
};

}  // namespace datagen::motion
