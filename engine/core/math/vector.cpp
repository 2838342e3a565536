/*
 * Backs the vector types with tolerant length tests, normalising, angles, projection and products
 * of a row vector with a matrix.
 */
#include "engine/core/math/vector.h"

#include "engine/core/math/matrix.h"

namespace ormo {
namespace {

constexpr double kTolerance = 5e-7f;  // of a squared length

double PreciseLengthSquared(const CVector3& v) {
    return double{v.x} * v.x + double{v.y} * v.y + double{v.z} * v.z;
}

}  // namespace

bool CVector3::IsZero() const {
    // The bound is on the squared length, so a vector shorter than about 0.0007 counts as zero.
    return PreciseLengthSquared(*this) < kTolerance;
}

void CVector3::Normalize() {
    const double precise = PreciseLengthSquared(*this);
    const float rounded = static_cast<float>(precise);
    // A squared length within 5e-7 of 1, such as 1.0000003, is left alone, so normalising again
    // doesn't make the components drift.
    const bool isUnit = precise - kTolerance < 1 && rounded + kTolerance > 1;
    if (isUnit || precise < kTolerance) return;
    *this *= 1 / std::sqrt(rounded);
}

float CVector3::AngleTo(const CVector3& v) const {
    // Adding zero turns a dot product of -0 into +0, which would otherwise read as half a turn.
    return std::atan2(Cross(*this, v).Length(), Dot(v) + 0.0f);
}

void CVector3::SetProjectionOf(const CVector3& v) {
    // With (2, 0, 0) here and `v` = (3, 4, 0), the factor is 6 / 4 = 1.5 and the result (3, 0, 0).
    if (const float squared = LengthSquared(); squared > 0) *this *= Dot(v) / squared;
}

void CVector3::TransformPoint(const CMatrix& m) {
    *this = Transformed(*this, m);
}

void CVector3::TransformVector(const CMatrix& m) {
    *this = Rotated(*this, m);
}

CVector3 Transformed(const CVector3& point, const CMatrix& m) {
    return Rotated(point, m) + m.GetPos();
}

CVector3 Rotated(const CVector3& direction, const CMatrix& m) {
    return m.GetRight() * direction.x + m.GetUp() * direction.y + m.GetAt() * direction.z;
}

bool IsInsideCube(const CVector3& centre, const CVector3& point, float halfSize) {
    const CVector3 offset = point - centre;
    return std::abs(offset.x) < halfSize && std::abs(offset.y) < halfSize && std::abs(offset.z) < halfSize;
}

void CVector4::Transform(const CMatrix& m) {
    // Reads the members by reference, so all four columns are computed before the assignment
    // overwrites them.
    const auto column = [&](int j) { return x * m[j] + y * m[4 + j] + z * m[8 + j] + w * m[12 + j]; };
    *this = {column(0), column(1), column(2), column(3)};
}

}  // namespace ormo
