/*
 * Builds skeletal animations by sampling a function of time, and turns them into playable or
 * packaged form. SampleAnimation() fills one track a bone and thins out still stretches as it
 * goes. ToKitAnimation() completes copies of the tracks and interleaves them for the player,
 * leaving the source unchanged.
 */
#include "tools/datagen/formats/animation.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/formats/package.h"

namespace datagen {
namespace {

// Compares exactly, so the slightest difference keeps a key.
bool HaveSamePose(const kit::StandardKey& a, const kit::StandardKey& b) {
    return a.pose.rotation == b.pose.rotation && a.pose.translation == b.pose.translation;
}

void AppendKey(Track& track, const kit::StandardKey& key) {
    const size_t count = track.size();
    // A still stretch keeps its first and last key, which hold the pose between them. Poses A A A
    // A B at 0 to 4 leave keys at 0, 3 and 4.
    if (count >= 2 && HaveSamePose(track[count - 1], key) && HaveSamePose(track[count - 2], key)) track.pop_back();
    track.push_back(key);
}

/// With a key at each end of the animation.
Track Completed(Track track, float duration) {
    Require(!track.empty() && track.front().time >= 0 && track.back().time <= duration &&
                std::ranges::is_sorted(track, {}, &kit::StandardKey::time),
            "a track needs keys in order between 0 and %g seconds", duration);
    // With a duration of 1, a lone key at 0.5 becomes three, at 0, 0.5 and 1. As the duration is
    // positive, a track ends up with at least two keys.
    if (track.front().time > 0) track.insert(track.begin(), {0, track.front().pose});
    if (track.back().time < duration) track.push_back({duration, track.back().pose});
    return track;
}

}  // namespace

Animation SampleAnimation(float duration, const std::function<std::vector<kit::NodePose>(float)>& getPoses,
                          float keysPerSecond) {
    Animation animation{.duration = duration};
    // Rounded up, so the rate is a minimum: 1.01 seconds at 30 gives 31 steps and 32 samples.
    const int steps = std::max(1, static_cast<int>(std::ceil(duration * keysPerSecond)));
    for (int step = 0; step <= steps; ++step) {
        // The ratio is exactly 1 at the last step, so no rounding puts the last key past the
        // duration, which Completed() would refuse.
        const float time = duration * (static_cast<float>(step) / static_cast<float>(steps));
        const std::vector<kit::NodePose> poses = getPoses(time);
        // The bones are matched by index, so `getPoses` must answer equally many each time; a
        // shorter answer would drop tracks.
        animation.tracks.resize(poses.size());
        for (size_t bone = 0; bone < poses.size(); ++bone) AppendKey(animation.tracks[bone], {time, poses[bone]});
    }
    return animation;
}

std::shared_ptr<const kit::CAnimation> ToKitAnimation(const Animation& animation) {
    Require(animation.duration > 0 && !animation.tracks.empty(), "an animation needs a duration and tracks");
    std::vector<Track> tracks;
    for (const Track& track : animation.tracks) tracks.push_back(Completed(track, animation.duration));
    const auto result = kit::CAnimation::Create(kit::InterleaveTracks(tracks), animation.duration);
    Require(result != nullptr, "an animation's keys can't be played");
    return animation.compressed ? result->Compress() : result;
}

Bytes EncodeAnm(const Animation& animation) {
    return CPackage().AddAnimation(animation).GetBytes();
}

UvAnimation ScrollingUvAnimation(std::string name, Vec2 distance, float seconds) {
    // The first four numbers are equal in both keys, so only the shift changes.
    return {.name = std::move(name),
            .keys = {{0, {1, 0, 0, 1, 0, 0}}, {seconds, {1, 0, 0, 1, distance.x, distance.y}}},
            .duration = seconds};
}

}  // namespace datagen
