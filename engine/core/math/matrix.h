/// A 4 x 4 transform for row vectors: the rows right, up and at are the images of X, Y and Z, the row pos is the
/// translation, and `a * b` applies a first. Angles are radians, by the right-hand rule. Starts as the identity.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math/vector.h"

namespace ormo {

/// How a new transform T joins a matrix. Any other value leaves the matrix unchanged.
enum CombineMode : int32_t {
    kCombineBefore,  ///< T x this
    kCombineAfter,   ///< this x T
    kCombineReplace,
};

class CMatrix {
public:
    constexpr CMatrix() = default;
    constexpr explicit CMatrix(const std::array<float, 16>& elements) : m_elements(elements) {}
    constexpr CMatrix(const CVector3& right, const CVector3& up, const CVector3& at, const CVector3& pos)
        : m_elements{right.x, right.y, right.z, 0, up.x, up.y, up.z, 0, at.x, at.y, at.z, 0, pos.x, pos.y, pos.z, 1} {}

    /// Element 4 * row + column.
    constexpr float operator[](int index) const { return m_elements[index]; }
    constexpr float& operator[](int index) { return m_elements[index]; }
    [[nodiscard]] constexpr bool operator==(const CMatrix&) const = default;
    CMatrix operator*(const CMatrix& other) const;

    constexpr CVector3 GetRow(int row) const {
        return {m_elements[4 * row], m_elements[4 * row + 1], m_elements[4 * row + 2]};
    }
    constexpr CVector3 GetRight() const { return GetRow(0); }
    constexpr CVector3 GetUp() const { return GetRow(1); }
    constexpr CVector3 GetAt() const { return GetRow(2); }
    constexpr CVector3 GetPos() const { return GetRow(3); }
    constexpr void SetRow(int row, const CVector3& v) {
        for (int column = 0; column < 3; ++column) m_elements[4 * row + column] = v[column];
    }
    constexpr void SetRight(const CVector3& v) { SetRow(0, v); }
    constexpr void SetUp(const CVector3& v) { SetRow(1, v); }
    constexpr void SetAt(const CVector3& v) { SetRow(2, v); }
    constexpr void SetPos(const CVector3& v) { SetRow(3, v); }

    constexpr void SetIdentity() { *this = CMatrix(); }
    constexpr void ResetFourthColumn() { *this = CMatrix(GetRight(), GetUp(), GetAt(), GetPos()); }
    /// Turns the opposite way to Rotate for the same axis and angle; the skater's body relies on that.
    CMatrix& SetFromQuaternion(const CQuaternion& q);

    void MultiplyBy(const CMatrix& m) { *this = *this * m; }
    void PreMultiplyBy(const CMatrix& m) { *this = m * *this; }
    void Combine(const CMatrix& transform, CombineMode mode);
    /// A zero axis is no rotation.
    void Rotate(const CVector3& axis, float radians, CombineMode mode);
    /// The shortest turn from one direction to another; none for opposite directions.
    void RotateOnto(const CVector3& from, const CVector3& to, CombineMode mode);
    void Scale(const CVector3& factors, CombineMode mode);
    void Translate(const CVector3& offset, CombineMode mode);

    /// Becomes the inverse of `m`, which may be this matrix. False, changing nothing, only when a row of `m` is zero:
    /// any other singular matrix inverts to huge values.
    [[nodiscard]] bool Invert(const CMatrix& m);

private:
    using Permutation = std::array<int, 4>;
    using Column = std::array<float, 4>;

    /// Crout's method with implicit partial pivoting, in place.
    [[nodiscard]] bool LUDecompose(Permutation& permutation);
    void LUBackSubstitute(const Permutation& permutation, Column& b) const;

    std::array<float, 16> m_elements{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

}  // namespace ormo
