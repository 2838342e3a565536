/*
 * Blends node placements, turning rotations along an arc and moving translations in a straight
 * line. Matrices take the same path: they are split into poses, blended and rebuilt. Only that
 * matrix path normalises the blended rotation; callers of the pose functions get it as it comes.
 */
#include "platform/kit/anim/pose.h"

#include <cmath>

namespace kit {
namespace {

// From this cosine on, the sine that the spherical weights are divided by is too small to trust.
constexpr float kStraightCosine = 0.999f;

}  // namespace

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float weight) {
    const float signedCosine = glm::dot(from, to);
    const float cosine = std::fabs(signedCosine);
    float fromWeight = 1.0f - weight;
    float toWeight = weight;
    if (cosine < kStraightCosine) {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        fromWeight = std::sin(fromWeight * angle) / sine;
        toWeight = std::sin(toWeight * angle) / sine;
    }
    // A quaternion and its negative are the same rotation, so a negative cosine flips `to` and the
    // blend takes the shorter way round.
    return from * fromWeight + to * (signedCosine < 0.0f ? -toWeight : toWeight);
}

NodePose BlendPoses(const NodePose& from, const NodePose& to, float weight) {
    return {Slerp(from.rotation, to.rotation, weight), from.translation + (to.translation - from.translation) * weight};
}

NodePose ToPose(const glm::mat4& matrix) {
    glm::mat3 axes(matrix);
    for (int axis = 0; axis < 3; ++axis) {
        // The quaternion conversion needs unit axes. An axis scaled to zero stays zero instead of
        // being divided by its length.
        if (const float length = glm::length(axes[axis]); length > 0.0f) {
            axes[axis] /= length;
        }
    }
    return {glm::normalize(glm::quat_cast(axes)), glm::vec3(matrix[3])};
}

glm::mat4 InterpolateMatrices(const glm::mat4& from, const glm::mat4& to, float weight) {
    NodePose pose = BlendPoses(ToPose(from), ToPose(to), weight);
    // The linear branch of `Slerp` yields slightly less than unit length, which would distort the
    // matrix.
    pose.rotation = glm::normalize(pose.rotation);
    return ToMatrix(pose);
}

}  // namespace kit
