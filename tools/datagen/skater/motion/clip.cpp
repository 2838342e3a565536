/*
 * Turns key poses into sampled animations. Bake steps through the clip's time, has GetPoseAt
 * interpolate between neighbouring keys and passes the result to SolvePose. Poses are handled as
 * plain arrays of floats, so whatever is added to Pose has to be made of floats that can be
 * blended. A clip needs at least two keys, in rising order of time.
 */
#include "tools/datagen/skater/motion/clip.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "tools/datagen/skater/motion/pose_solver.h"

namespace datagen::motion {
namespace {

// A clip of 0.45 s gets a rate of 53. One of 0.28 s would get 86 and is held at 60, one of 2 s
// would get 12 and is raised to 15.
constexpr float kKeysPerClip = 24;
constexpr float kFewestKeysPerSecond = 15;
constexpr float kMostKeysPerSecond = 60;

using Channels = std::array<float, sizeof(Pose) / sizeof(float)>;

/// Of each channel, from key `index` to the next. Beyond the ends of a clip that doesn't loop, nothing moves.
Channels GetSlopes(const Clip& clip, int index) {
    const int count = static_cast<int>(clip.keys.size()) - 1;
    if (!clip.loops && (index < 0 || index >= count)) return {};
    // In a loop, index -1 becomes the last span and `count` the first.
    const Key& from = clip.keys[(index + count) % count];
    const Key& to = clip.keys[(index + count) % count + 1];
    auto slopes = std::bit_cast<Channels>(to.pose);
    std::ranges::transform(slopes, std::bit_cast<Channels>(from.pose), slopes.begin(),
                           [&](float end, float start) { return (end - start) / (to.time - from.time); });
    return slopes;
}

/// The harmonic mean, with which a cubic stays between its ends.
float GetTangent(float before, float after) {
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

Pose Clip::GetPoseAt(float time) const {
    // The search leaves out the first and last key, so that times 0 and 1 also fall into a span
    // with two ends.
    const auto next = std::ranges::upper_bound(keys.begin() + 1, keys.end() - 1, time, {}, &Key::time);
    const int index = static_cast<int>(next - keys.begin()) - 1;
    const float span = next->time - keys[index].time;
    const float t = (time - keys[index].time) / span;
    const Channels before = GetSlopes(*this, index - 1);
    const Channels slopes = GetSlopes(*this, index);
    const Channels after = GetSlopes(*this, index + 1);

    auto values = std::bit_cast<Channels>(keys[index].pose);
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] += span * t *
                     (slopes[i] * t * (3 - 2 * t) + GetTangent(before[i], slopes[i]) * (1 - t) * (1 - t) -
                      GetTangent(slopes[i], after[i]) * t * (1 - t));
    }
    return std::bit_cast<Pose>(values);
}

Animation Clip::Bake() const {
    const float rate = std::clamp(kKeysPerClip / seconds, kFewestKeysPerSecond, kMostKeysPerSecond);
    return SampleAnimation(
        seconds, [&](float time) { return SolvePose(GetPoseAt(time / seconds)); }, rate);
}

Clip Sequence(float seconds, const std::vector<Pose>& poses) {
    Clip clip{seconds};
    for (const Pose& pose : poses) {
        clip.keys.push_back({static_cast<float>(clip.keys.size()) / static_cast<float>(poses.size() - 1), pose});
    }
    return clip;
}

Clip Cycle(float seconds, std::vector<Pose> poses, Vec3 turn) {
    poses.push_back(poses.front());
    Clip clip = Sequence(seconds, poses);
    clip.loops = true;
    // The last key gets the whole turn and the first none, so the speed matches across the seam.
    for (Key& key : clip.keys) key.pose.turn += turn * key.time;
    return clip;
}

}  // namespace datagen::motion
