/// Three points side by side, a component to a vector of four floats, so that like tests of them run at once. Each
/// lane's arithmetic is exactly that of the same operations on one float, in the same order, so a test run on lanes
/// gives the very numbers that it gives run on each point alone. The fourth lane repeats the first.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/math/vector.h"

namespace ormo {

using FloatLanes = float __attribute__((vector_size(16)));
using MaskLanes = int32_t __attribute__((vector_size(16)));

struct PointLanes {
    FloatLanes x;
    FloatLanes y;
    FloatLanes z;

    static PointLanes Of(const CVector3& a, const CVector3& b, const CVector3& c) {
        return {FloatLanes{a.x, b.x, c.x, a.x}, FloatLanes{a.y, b.y, c.y, a.y}, FloatLanes{a.z, b.z, c.z, a.z}};
    }
    /// The same point in every lane.
    static PointLanes Of(const CVector3& point) { return Of(point, point, point); }

    PointLanes operator-(const PointLanes& other) const { return {x - other.x, y - other.y, z - other.z}; }
};

/// As Cross and CVector3::Dot, lane by lane.
inline PointLanes Cross(const PointLanes& a, const PointLanes& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline FloatLanes Dot(const PointLanes& a, const PointLanes& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline FloatLanes Abs(FloatLanes value) {
    return std::bit_cast<FloatLanes>(std::bit_cast<MaskLanes>(value) & 0x7fff'ffff);
}
/// |x| + |y| + |z|, lane by lane.
inline FloatLanes SumOfMagnitudes(const PointLanes& v) {
    return Abs(v.x) + Abs(v.y) + Abs(v.z);
}
/// |x| + |y| + |z| of one point.
inline float SumOfMagnitudes(const CVector3& v) {
    return std::abs(v.x) + std::abs(v.y) + std::abs(v.z);
}

/// The largest of the first three lanes.
inline float MaxOfThree(FloatLanes value) {
    return std::max({value[0], value[1], value[2]});
}
/// Whether a comparison held in all of the first three lanes.
[[nodiscard]] inline bool AllOfThree(MaskLanes held) {
    return (held[0] & held[1] & held[2]) != 0;
}

}  // namespace ormo
