/// Passing vectors and matrices between the engine and the rendering kit. Both lay them out alike.
#pragma once

#include <bit>

#include "engine/core/math/matrix.h"
#include "platform/kit/types.h"

namespace ormo {

inline kit::Vec3 ToKit(const CVector3& v) {
    return {v.x, v.y, v.z};
}
inline CVector3 FromKit(const kit::Vec3& v) {
    return {v.x, v.y, v.z};
}
inline kit::Matrix ToKit(const CMatrix& matrix) {
    return std::bit_cast<kit::Matrix>(matrix);
}
inline CMatrix FromKit(const kit::Matrix& matrix) {
    return std::bit_cast<CMatrix>(matrix);
}

/// The kit's matrix itself rather than a copy, for those who keep a pointer and follow its changes.
inline const CMatrix& ViewAsMatrix(const kit::Matrix& matrix) {
    static_assert(sizeof(CMatrix) == sizeof(kit::Matrix) && alignof(CMatrix) <= alignof(kit::Matrix));
    return reinterpret_cast<const CMatrix&>(matrix);
}

/// A value that is no mode replaces.
constexpr kit::Combine ToKitCombineMode(CombineMode mode) {
    return mode == kCombineBefore  ? kit::Combine::kBefore
           : mode == kCombineAfter ? kit::Combine::kAfter
                                   : kit::Combine::kReplace;
}

}  // namespace ormo
