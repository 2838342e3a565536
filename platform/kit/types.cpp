/*
 * Builds, joins and repairs affine transforms on top of GLM. Input that has no usable direction or
 * inverse gets a fixed fallback instead of spreading NaN or infinity into later matrices.
 * CanNormalise is the shared test for that, used before a vector is normalised or taken as an
 * axis.
 */
#include "platform/kit/types.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

/// Some unit vector at right angles to the unit vector `direction`.
Vec3 AnyPerpendicular(const Vec3& direction) {
    constexpr float kMostlyVertical = 0.9f;
    // The cross product vanishes for parallel vectors, so a nearly vertical direction is paired
    // with z instead of y: (0, 1, 0) gives (-1, 0, 0).
    const Vec3 other = std::abs(direction.y) < kMostlyVertical ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    return glm::normalize(glm::cross(other, direction));
}

bool CanNormalise(const Vec3& vector) {
    // Tests the squared length, which rejects zero, NaN and infinity, and also tiny vectors: a
    // length of 1e-20 squares to 1e-40, below the normal range of a float.
    return std::isnormal(glm::dot(vector, vector));
}

}  // namespace

Matrix Concat(const Matrix& first, const Matrix& second) {
    return second * first;
}

Matrix Combined(const Matrix& current, const Matrix& change, Combine mode) {
    switch (mode) {
        case Combine::kBefore: return Concat(change, current);
        case Combine::kAfter: return Concat(current, change);
        case Combine::kReplace: break;
    }
    return change;
}

Matrix Inverse(const Matrix& matrix) {
    return std::isnormal(glm::determinant(glm::mat3(matrix))) ? glm::affineInverse(matrix) : kIdentity;
}

Matrix Orthonormalised(const Matrix& matrix) {
    // The at row is settled first and the others are built around it. A missing at comes from
    // right x up, or failing that is the z axis; up is then recomputed as at x right, which has
    // unit length because those two are perpendicular unit vectors.
    Vec3 at(matrix[kAt]);
    if (!CanNormalise(at)) {
        at = glm::cross(Vec3(matrix[kRight]), Vec3(matrix[kUp]));
    }
    at = CanNormalise(at) ? glm::normalize(at) : Vec3(0, 0, 1);
    Vec3 right = glm::cross(Vec3(matrix[kUp]), at);
    right = CanNormalise(right) ? glm::normalize(right) : AnyPerpendicular(at);
    return {Vec4(right, 0), Vec4(glm::cross(at, right), 0), Vec4(at, 0), Vec4(Vec3(matrix[kPosition]), 1)};
}

Matrix Translation(const Vec3& offset) {
    return glm::translate(kIdentity, offset);
}

Matrix Scaling(const Vec3& factors) {
    return glm::scale(kIdentity, factors);
}

Matrix Rotation(const Vec3& axis, float degrees) {
    return CanNormalise(axis) ? glm::rotate(kIdentity, glm::radians(degrees), axis) : kIdentity;
}

Sphere TransformSphere(const Sphere& sphere, const Matrix& matrix) {
    const auto squaredScale = [&](MatrixRow row) { return glm::dot(Vec3(matrix[row]), Vec3(matrix[row])); };
    // Compares squared row lengths so that one root is enough. Scales of 1, 2 and 3 turn a radius
    // of 2 into 6.
    const float scale = std::sqrt(std::max({squaredScale(kRight), squaredScale(kUp), squaredScale(kAt)}));
    return {TransformPoint(sphere.centre, matrix), sphere.radius * scale};
}

}  // namespace kit
