/*
 * Builds, combines and inverts transforms for row vectors. Rotate, Scale and Translate each make a
 * matrix from four rows and leave it to Combine to join it to this one; RotateOnto works out an
 * axis and an angle for Rotate. Invert factors a copy with LUDecompose, then calls
 * LUBackSubstitute once for each column of the result.
 */
#include "engine/core/math/matrix.h"

#include <algorithm>
#include <cmath>

namespace ormo {
namespace {

constexpr int kSize = 4;
constexpr float kSmallestPivot = 1e-16f;

// A quarter turn about Z has c = 0, s = 1 and t = 1, so the first row is (0, 1, 0): X goes to Y.
CMatrix MakeRotation(const CVector3& axis, float radians) {
    if (axis.IsZero()) return {};
    const auto [x, y, z] = Normalized(axis);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float t = 1 - c;
    return {{c + t * x * x, t * x * y + s * z, t * x * z - s * y},
            {t * x * y - s * z, c + t * y * y, t * y * z + s * x},
            {t * x * z + s * y, t * y * z - s * x, c + t * z * z},
            {}};
}

}  // namespace

CMatrix CMatrix::operator*(const CMatrix& other) const {
    // A separate result lets either operand be the matrix that is assigned afterwards, as
    // MultiplyBy does.
    CMatrix product;
    for (int r = 0; r < kSize; ++r) {
        const float* row = &m_elements[kSize * r];
        for (int c = 0; c < kSize; ++c) {
            product[kSize * r + c] =
                row[0] * other[c] + row[1] * other[4 + c] + row[2] * other[8 + c] + row[3] * other[12 + c];
        }
    }
    return product;
}

// Expects a unit quaternion, as nothing here normalizes it. With z = w = sqrt(0.5) the first row
// is (0, -1, 0), so X goes to -Y.
CMatrix& CMatrix::SetFromQuaternion(const CQuaternion& q) {
    const auto [x, y, z] = q.v;
    const float w = q.w;
    return *this = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                    {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                    {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)},
                    {}};
}

void CMatrix::Combine(const CMatrix& transform, CombineMode mode) {
    switch (mode) {
        case kCombineBefore: PreMultiplyBy(transform); break;
        case kCombineAfter: MultiplyBy(transform); break;
        case kCombineReplace: *this = transform; break;
    }
}

void CMatrix::Rotate(const CVector3& axis, float radians, CombineMode mode) {
    Combine(MakeRotation(axis, radians), mode);
}

void CMatrix::RotateOnto(const CVector3& from, const CVector3& to, CombineMode mode) {
    const CVector3 start = Normalized(from);
    const CVector3 end = Normalized(to);
    // The swapped cross product and the negated angle cancel out, so X onto Y is a quarter turn
    // about +Z. Rounding can push the dot product just past 1, where acos gives NaN; hence the
    // clamp.
    Rotate(Cross(end, start), -std::acos(std::clamp(start.Dot(end), -1.0f, 1.0f)), mode);
}

void CMatrix::Scale(const CVector3& factors, CombineMode mode) {
    Combine({{factors.x, 0, 0}, {0, factors.y, 0}, {0, 0, factors.z}, {}}, mode);
}

// On a matrix with the usual fourth column, kCombineAfter adds the offset to pos as it is, while
// kCombineBefore first sends it through the matrix's rotation and scale.
void CMatrix::Translate(const CVector3& offset, CombineMode mode) {
    Combine({kAxisX, kAxisY, kAxisZ, offset}, mode);
}

bool CMatrix::Invert(const CMatrix& m) {
    CMatrix decomposed = m;
    Permutation permutation;
    if (!decomposed.LUDecompose(permutation)) return false;
    // Solving against column j of the identity gives column j of the inverse. Nothing is written
    // before the factoring has succeeded, and the copy allows `m` to be this matrix.
    for (int j = 0; j < kSize; ++j) {
        Column column{};
        column[j] = 1;
        decomposed.LUBackSubstitute(permutation, column);
        for (int i = 0; i < kSize; ++i) m_elements[kSize * i + j] = column[i];
    }
    return true;
}

// Leaves the upper factor on and above the diagonal and the lower one below it, whose diagonal of
// ones is not stored.
bool CMatrix::LUDecompose(Permutation& permutation) {
    const auto a = [this](int row, int column) -> float& { return m_elements[kSize * row + column]; };

    Column scale;
    for (int i = 0; i < kSize; ++i) {
        float largest = 0;
        for (int j = 0; j < kSize; ++j) largest = std::max(largest, std::abs(a(i, j)));
        if (largest == 0) return false;
        // Pivots are compared as if each row's largest element were 1. A 2 in a row that holds
        // 1000 scores 0.002 and loses to a 1 in a row of ones.
        scale[i] = 1 / largest;
    }

    for (int j = 0; j < kSize; ++j) {
        int pivot = j;
        float bestMerit = 0;
        for (int i = 0; i < kSize; ++i) {
            // Rows must go downwards: each sum uses the finished elements above it in column j.
            for (int k = 0; k < std::min(i, j); ++k) a(i, j) -= a(i, k) * a(k, j);
            const float merit = scale[i] * std::abs(a(i, j));
            if (i >= j && merit >= bestMerit) {
                bestMerit = merit;
                pivot = i;
            }
        }
        if (pivot != j) {
            for (int k = 0; k < kSize; ++k) std::swap(a(pivot, k), a(j, k));
            // One way is enough, since the row now at j is no longer a candidate for later pivots.
            scale[pivot] = scale[j];
        }
        permutation[j] = pivot;

        // Keeps the division finite for a singular matrix, at the price of huge results.
        if (std::abs(a(j, j)) < kSmallestPivot) a(j, j) = kSmallestPivot;
        const float reciprocal = 1 / a(j, j);
        for (int i = j + 1; i < kSize; ++i) a(i, j) *= reciprocal;
    }
    return true;
}

// Takes the right-hand side in `b` and leaves the solution there.
void CMatrix::LUBackSubstitute(const Permutation& permutation, Column& b) const {
    for (int i = 0; i < kSize; ++i) {
        // Repeats the row swaps of the factoring in their order. Each swaps with row i or a later
        // one, so solved entries stay put.
        std::swap(b[i], b[permutation[i]]);
        for (int k = 0; k < i; ++k) b[i] -= m_elements[kSize * i + k] * b[k];
    }
    // Runs upwards because each entry needs the solved ones below it.
    for (int i = kSize - 1; i >= 0; --i) {
        for (int k = i + 1; k < kSize; ++k) b[i] -= m_elements[kSize * i + k] * b[k];
        b[i] /= m_elements[kSize * i + i];
    }
}

}  // namespace ormo
