/// Points and directions. The world's unit is the centimetre, +Y is up, and vectors are rows: p' = p x M.
#pragma once

#include <cmath>
#include <numbers>

namespace ormo {

class CMatrix;

constexpr float kPi = std::numbers::pi_v<float>;

struct CVector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr CVector3() = default;
    constexpr CVector3(float x, float y, float z) : x(x), y(y), z(z) {}

    constexpr void Set(float newX, float newY, float newZ) { *this = {newX, newY, newZ}; }
    constexpr void SetZero() { *this = {}; }

    /// Component 0, 1 or 2.
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }

    [[nodiscard]] constexpr bool operator==(const CVector3&) const = default;
    constexpr CVector3 operator-() const { return {-x, -y, -z}; }
    constexpr CVector3 operator+(const CVector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr CVector3 operator-(const CVector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr CVector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr CVector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr CVector3& operator+=(const CVector3& v) { return *this = *this + v; }
    constexpr CVector3& operator-=(const CVector3& v) { return *this = *this - v; }
    constexpr CVector3& operator*=(float s) { return *this = *this * s; }
    friend constexpr CVector3 operator*(float s, const CVector3& v) { return v * s; }

    constexpr float Dot(const CVector3& v) const { return x * v.x + y * v.y + z * v.z; }
    constexpr float LengthSquared() const { return Dot(*this); }
    float Length() const { return std::sqrt(LengthSquared()); }
    constexpr float DistanceSquared(const CVector3& p) const { return (*this - p).LengthSquared(); }
    float Distance(const CVector3& p) const { return (*this - p).Length(); }

    /// Whether the squared length is below 5e-7.
    [[nodiscard]] bool IsZero() const;
    /// Leaves a vector that IsZero, or is already of unit length, as it is.
    void Normalize();
    /// Radians, 0 to pi; 0 when either vector is zero.
    float AngleTo(const CVector3& v) const;
    /// Becomes `v` projected onto this direction; zero stays zero.
    void SetProjectionOf(const CVector3& v);

    /// In place; `Transformed` and `Rotated` below give a new value.
    void TransformPoint(const CMatrix& m);
    void TransformVector(const CMatrix& m);
};

constexpr CVector3 kAxisX{1, 0, 0};
constexpr CVector3 kAxisY{0, 1, 0};
constexpr CVector3 kAxisZ{0, 0, 1};

constexpr CVector3 Cross(const CVector3& a, const CVector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// `t` is not clamped.
constexpr CVector3 Lerp(const CVector3& a, const CVector3& b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

inline CVector3 Normalized(CVector3 v) {
    v.Normalize();
    return v;
}

/// (point, 1) x m.
CVector3 Transformed(const CVector3& point, const CMatrix& m);
/// (direction, 0) x m: without the translation.
CVector3 Rotated(const CVector3& direction, const CMatrix& m);

/// Strictly inside on all three axes.
[[nodiscard]] bool IsInsideCube(const CVector3& centre, const CVector3& point, float halfSize);

/// A homogeneous vector, or a colour with its opacity in `w`.
struct CVector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    [[nodiscard]] constexpr bool operator==(const CVector4&) const = default;
    constexpr void Set(float newX, float newY, float newZ, float newW) { *this = {newX, newY, newZ, newW}; }
    void Transform(const CMatrix& m);
};

struct CQuaternion {
    float w = 1;
    CVector3 v;

    constexpr CQuaternion() = default;
    constexpr CQuaternion(float w, const CVector3& v) : w(w), v(v) {}
    /// The axis is taken as it is, not normalised.
    static CQuaternion FromAxisAngle(const CVector3& axis, float radians) {
        return {std::cos(radians / 2), axis * std::sin(radians / 2)};
    }
};

}  // namespace ormo
