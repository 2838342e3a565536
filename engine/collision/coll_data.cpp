#include "engine/collision/coll_data.h"

#include <algorithm>

#include "engine/render/core/kit_math.h"

namespace ormo {

void CCollTriangle::Set(const kit::TriangleHit& hit, const std::shared_ptr<kit::CMaterial>& material) {
    m_vNormal = FromKit(hit.normal);
    std::ranges::transform(hit.corners, m_vertices.begin(), [](const kit::Vec3& corner) { return FromKit(corner); });
    m_iIndex = static_cast<int32_t>(hit.index);
    // A reused triangle mostly had the same surface last time, and then keeps its count as it is.
    if (m_material != material) m_material = material;
}

CCollData::CCollData(const Contact& contact) : m_contact(contact), m_triangles(CreateObject<CCollTriangleSeq>()) {
    // More than meet at a corner of an ordinary mesh, so a reused record rarely has to grow.
    constexpr uint32_t kUsualTriangles = 16;
    m_triangles->Reserve(kUsualTriangles);
}

}  // namespace ormo
