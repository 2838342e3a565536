// The kit's value types. Space is right-handed and front faces wind counter-clockwise.
#pragma once

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>

#include <cstdint>

namespace kit {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;

/// An affine transform whose rows m[0] to m[3] are right, up, at and position.
/// GLM's `a * b` applies b first; `Concat(b, a)` says the same in the order in which it happens.
using Matrix = glm::mat4;

inline constexpr Matrix kIdentity{1.0f};

/// The rows of a `Matrix`.
enum MatrixRow { kRight, kUp, kAt, kPosition };

/// How a transform joins the one that is already there.
enum class Combine { kBefore, kAfter, kReplace };

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    /// From 0xAARRGGBB.
    static constexpr Color FromArgb(uint32_t argb) {
        return {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
    }
    [[nodiscard]] bool operator==(const Color&) const = default;
};

inline constexpr uint8_t kOpaque = 255;
inline constexpr Color kWhite{255, 255, 255, kOpaque};
inline constexpr Color kBlack{0, 0, 0, kOpaque};

/// In pixels, from the top-left corner.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;

    [[nodiscard]] bool operator==(const Rect&) const = default;
};

struct Sphere {
    Vec3 centre{0.0f};
    float radius = 0.0f;
};

/// Aligned to the axes.
struct Box {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
};

struct Line {
    Vec3 start{0.0f};
    Vec3 end{0.0f};
};

/// The transform that applies `first` and then `second`.
Matrix Concat(const Matrix& first, const Matrix& second);
/// `current` joined with `change` as `mode` says.
Matrix Combined(const Matrix& current, const Matrix& change, Combine mode);
/// The inverse of an affine transform; the identity when it has none.
Matrix Inverse(const Matrix& matrix);
/// The nearest transform without scale or shear. It keeps the position and the direction of the at row.
Matrix Orthonormalised(const Matrix& matrix);

Matrix Translation(const Vec3& offset);
Matrix Scaling(const Vec3& factors);
/// Counter-clockwise about `axis`, which need not have unit length; the identity for a zero axis.
Matrix Rotation(const Vec3& axis, float degrees);

inline Vec3 TransformVector(const Vec3& vector, const Matrix& matrix) {
    return Vec3(matrix[kRight]) * vector.x + Vec3(matrix[kUp]) * vector.y + Vec3(matrix[kAt]) * vector.z;
}

inline Vec3 TransformPoint(const Vec3& point, const Matrix& matrix) {
    return TransformVector(point, matrix) + Vec3(matrix[kPosition]);
}

/// The radius grows by the matrix's largest scale.
Sphere TransformSphere(const Sphere& sphere, const Matrix& matrix);

}  // namespace kit
