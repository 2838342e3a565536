// The local placement of one skeleton node.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace kit {

struct NodePose {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 translation{0.0f};
};

/// Spherical interpolation along the shorter arc. Nearly equal rotations are mixed linearly and not normalised.
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float weight);

/// `weight` 0 gives `from`, 1 gives `to`.
NodePose BlendPoses(const NodePose& from, const NodePose& to, float weight);

inline glm::mat4 ToMatrix(const NodePose& pose) {
    glm::mat4 matrix = glm::mat4_cast(pose.rotation);
    matrix[3] = glm::vec4(pose.translation, 1.0f);
    return matrix;
}

/// The rotation and translation of `matrix`; any scale is dropped.
NodePose ToPose(const glm::mat4& matrix);

/// The rigid transform `weight` of the way from one matrix to the other: a turn about one axis and a straight move.
glm::mat4 InterpolateMatrices(const glm::mat4& from, const glm::mat4& to, float weight);

}  // namespace kit
