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
    m_made.reserve(kUsualTriangles);
    m_hits.reserve(kUsualTriangles);
}

void CCollData::AddTriangle(OrmoPtr<ICollTriangle> triangle) {
    if (m_waiting != 0) ListWaitingHits();
    ListAtPlace(triangle);
    ++m_listed;
}

void CCollData::ListWaitingHits() const {
    for (const WaitingHit& waiting : std::span(m_hits).first(m_waiting)) ListHit(waiting);
    m_waiting = 0;
    m_triangles->Resize(m_listed);
}

void CCollData::ListHit(const WaitingHit& waiting) const {
    if (m_listed == m_made.size()) m_made.push_back(CreateObject<CCollTriangle>());
    OrmoPtr<CCollTriangle>& made = m_made[m_listed];
    const std::span<const OrmoPtr<ICollTriangle>> listed = m_triangles->Items();
    bool inPlace = m_listed < listed.size() && listed[m_listed].Get() == made.Get();
    // This record holds it once, and once more while it is listed; any other reference is a caller's.
    if (made.GetRefCount() > (inPlace ? 2u : 1u)) {
        made = CreateObject<CCollTriangle>();
        inPlace = false;
    }
    made->Set(waiting.hit, waiting.material);
    if (!inPlace) ListAtPlace(made);
    ++m_listed;
}

void CCollData::ListAtPlace(const OrmoPtr<ICollTriangle>& triangle) const {
    if (m_listed < m_triangles->GetSize()) {
        m_triangles->Set(m_listed, triangle);
    } else {
        m_triangles->Append(triangle);
    }
}

}  // namespace ormo
