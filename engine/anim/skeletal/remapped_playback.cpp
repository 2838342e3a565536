#include "engine/anim/skeletal/remapped_playback.h"

#include <array>
#include <initializer_list>

#include "platform/kit/anim/animation.h"
#include "platform/kit/anim/interpolator.h"

namespace ormo {
namespace {

// The skaters' skeleton, for which the rules of kPoseCopyPlain were made.
constexpr int kPelvisNode = 1;
constexpr int kBodyNodeCount = 57;

/// The factors on the x, y and z of a node's turn away from its rest pose.
using Signs = std::array<float, 3>;
constexpr Signs kNegateYZ{1, -1, -1};

constexpr std::array<Signs, kBodyNodeCount> kBodySigns = [] {
    std::array<Signs, kBodyNodeCount> signs{};
    signs.fill({1, 1, 1});
    const auto multiply = [&](const Signs& factors, std::initializer_list<int> nodes) {
        for (const int node : nodes) {
            for (size_t axis = 0; axis < factors.size(); ++axis) signs[node][axis] *= factors[axis];
        }
    };
    multiply(kNegateYZ, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 21, 32, 35, 46, 47});
    multiply({-1, 1, -1}, {18, 22, 28, 32, 36, 42});
    multiply({-1, -1, 1}, {17, 19, 31, 33});
    return signs;
}();

glm::quat ApplySigns(const glm::quat& q, const Signs& signs) {
    return {q.w, q.x * signs[0], q.y * signs[1], q.z * signs[2]};
}

/// Moves the partner's pose onto `node`: its turn away from its own rest pose, mirrored, on top of the node's.
kit::NodePose MirrorOntoNode(kit::NodePose pose, int node, const kit::NodePose& rest,
                             const kit::NodePose& partnerRest) {
    const glm::quat turn = glm::conjugate(partnerRest.rotation) * pose.rotation;
    pose.rotation = rest.rotation * ApplySigns(turn, node < kBodyNodeCount ? kBodySigns[node] : kNegateYZ);

    // A bone stays on the side where it rests; the nodes that move freely change sides.
    const bool movesFreely = node == kPelvisNode || node >= kBodyNodeCount;
    if (movesFreely || (pose.translation.x < 0) != (rest.translation.x < 0)) pose.translation.x = -pose.translation.x;
    return pose;
}

/// Without a correction pose the keys are only remapped.
void SampleRemapped(kit::CInterpolator& interpolator, const kit::CInterpolator* correction, int baseNode) {
    const kit::CAnimation& animation = *interpolator.GetAnimation();
    const auto poses = interpolator.GetPoses();
    const int count = static_cast<int>(poses.size());
    const float time = interpolator.GetTime();
    for (int node = 0; node < count; ++node) {
        kit::NodePose& pose = poses[node];
        if (GetPoseCopyMode() == kPoseCopyMirrored) {
            pose = InterpolateKeyMirrored(animation, FindPartner(node, baseNode, count), time);
            if (correction) pose.rotation *= GetPoseOrIdentity(*correction, baseNode + node).rotation;
        } else {
            const int partner = FindPartner(node, 0, count);
            pose = animation.Sample(partner, time);
            if (!correction) continue;
            pose = MirrorOntoNode(pose, node, GetPoseOrIdentity(*correction, node),
                                  GetPoseOrIdentity(*correction, partner));
        }
    }
}

}  // namespace

kit::NodePose InterpolateKeyMirrored(const kit::CAnimation& animation, uint32_t node, float time) {
    kit::NodePose pose = animation.Sample(node, time);
    pose.rotation = ApplySigns(pose.rotation, kNegateYZ);
    pose.translation.x = 2 * animation.GetTranslationRange().offset.x - pose.translation.x;
    return pose;
}

void SetRemappedAnimation(kit::CInterpolator& interpolator, std::shared_ptr<const kit::CAnimation> animation,
                          int baseNode) {
    interpolator.SetAnimation(std::move(animation));
    if (interpolator.GetAnimation()) SampleRemapped(interpolator, nullptr, baseNode);
}

void SetRemappedAnimTime(kit::CInterpolator& interpolator, const kit::CInterpolator& correctionPose, float time,
                         int baseNode) {
    if (!interpolator.GetAnimation()) return;
    const kit::CInterpolator::Crossings crossings = interpolator.MoveClock(time);
    SampleRemapped(interpolator, &correctionPose, baseNode);
    interpolator.RunCallbacks(crossings);
}

}  // namespace ormo
