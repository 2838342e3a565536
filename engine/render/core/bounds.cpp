/*
 * Keeps an axis-aligned box as two corners and derives centre and half size from them on demand.
 * Operations that grow the box end in Extend, which only moves corners outward; those that move or
 * resize it around a centre end in Place, which rewrites both corners.
 */
#include "engine/render/core/bounds.h"

#include <algorithm>
#include <limits>

namespace ormo {

void CBox::SetCentre(const CVector3& centre) {
    Place(centre, GetHalfSize());
}

CVector3 CBox::GetCentre() const {
    return (m_vMin + m_vMax) * 0.5f;
}

void CBox::SetHalfSize(const CVector3& halfSize) {
    Place(GetCentre(), halfSize);
}

CVector3 CBox::GetHalfSize() const {
    return (m_vMax - m_vMin) * 0.5f;
}

void CBox::Merge(const IBox& other) {
    Extend(other.GetMin(), other.GetMax());
}

void CBox::CopyTo(IBox& other) const {
    other.SetMin(m_vMin);
    other.SetMax(m_vMax);
}

void CBox::ExtendToPoint(const CVector3& point) {
    Extend(point, point);
}

void CBox::AddSphere(const CVector3& centre, float radius) {
    const CVector3 reach(radius, radius, radius);
    Extend(centre - reach, centre + reach);
}

void CBox::MakeEmpty() {
    // From here min holds the largest float and max its negative, so the first Extend replaces
    // both: a point at x = 2 gives min.x = max.x = 2.
    constexpr float kLargest = std::numeric_limits<float>::max();
    m_vMin.Set(kLargest, kLargest, kLargest);
    m_vMax = -m_vMin;
}

void CBox::Extend(const CVector3& min, const CVector3& max) {
    for (int axis = 0; axis < 3; ++axis) {
        m_vMin[axis] = std::min(m_vMin[axis], min[axis]);
        m_vMax[axis] = std::max(m_vMax[axis], max[axis]);
    }
}

void CBox::Place(const CVector3& centre, const CVector3& halfSize) {
    const CVector3 max = centre + halfSize;  // first, since `centre` may be one of the corners
    m_vMin = centre - halfSize;
    m_vMax = max;
}

}  // namespace ormo
