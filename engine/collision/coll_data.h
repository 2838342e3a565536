/// The contact record and the hit triangle, as the tests fill them in.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/render/collision/icoll_data.h"
#include "platform/kit/geometry.h"
#include "platform/kit/query/queries.h"

namespace ormo {

class CCollTriangle : public virtual ICollTriangle {
public:
    void Set(const kit::TriangleHit& hit, const std::shared_ptr<kit::CMaterial>& material);

    const CVector3& GetNormal() const override { return m_vNormal; }
    const CVector3& GetPoint() const override { return m_vertices[0]; }
    int32_t GetIndex() const override { return m_iIndex; }
    const CVector3& GetVertex0() const override { return m_vertices[0]; }
    const CVector3& GetVertex1() const override { return m_vertices[1]; }
    const CVector3& GetVertex2() const override { return m_vertices[2]; }
    kit::CMaterial* GetMaterial() const override { return m_material.get(); }

private:
    CVector3 m_vNormal;
    std::array<CVector3, 3> m_vertices;
    int32_t m_iIndex = 0;
    std::shared_ptr<kit::CMaterial> m_material;
};

/// A hit's material where it has none. Made before anything runs, so reading it needs no check that it is made.
inline constinit const std::shared_ptr<kit::CMaterial> kNoHitMaterial;

/// The material that the hit's triangle names in its geometry's list, or none.
inline const std::shared_ptr<kit::CMaterial>& GetHitMaterial(const kit::TriangleHit& hit) {
    const kit::MaterialList& materials = hit.geometry->GetMaterials();
    return hit.material < materials.size() ? materials[hit.material] : kNoHitMaterial;
}

/// The values of a contact record; ICollData says what each means.
struct Contact {
    float time = 0;
    CVector3 positionA;
    CVector3 positionB;
    CVector3 contactPoint;
    CVector3 normal;
};

/// A record lists the triangles that it makes of hits in triangle objects of its own, which it fills in again when it
/// is reused, so that a warm query makes no object and counts no reference for them. A triangle that someone still
/// holds when the record is reused stays as it was: the record makes a new one in its place.
///
/// Most callers want only the contact, so a hit becomes a triangle object only when GetHitTriangles is first called:
/// until then the record keeps a copy of the hit and its material, and needs nothing of the geometry it came from.
class CCollData : public virtual ICollData {
public:
    explicit CCollData(const Contact& contact = {});

    /// Leaves the triangles alone.
    void Set(const Contact& contact) { m_contact = contact; }

    /// Starts the list of hit triangles anew. Until EndTriangles it may still show those of before, which AddTriangle
    /// overwrites place by place.
    void BeginTriangles() {
        m_listed = 0;
        m_waiting = 0;
    }
    /// Lists the caller's own triangle.
    void AddTriangle(OrmoPtr<ICollTriangle> triangle);
    /// Lists a triangle made of `hit`.
    void AddTriangle(const kit::TriangleHit& hit, const std::shared_ptr<kit::CMaterial>& material) {
        if (m_waiting == m_hits.size()) m_hits.emplace_back();
        WaitingHit& waiting = m_hits[m_waiting++];
        waiting.hit = hit;
        // A reused place mostly held a hit on the same surface, and then keeps its count as it is.
        if (waiting.material != material) waiting.material = material;
    }
    /// Drops what is left of the list of before.
    void EndTriangles() {
        if (m_waiting == 0) m_triangles->Resize(m_listed);
    }

    ICollTriangleSeq* GetHitTriangles() const override {
        if (m_waiting != 0) ListWaitingHits();
        return m_triangles;
    }
    const CVector3& GetPositionA() const override { return m_contact.positionA; }
    const CVector3& GetPositionB() const override { return m_contact.positionB; }
    float GetTimeOfImpact() const override { return m_contact.time; }
    const CVector3& GetContactPoint() const override { return m_contact.contactPoint; }
    const CVector3& GetNormal() const override { return m_contact.normal; }

private:
    struct WaitingHit {
        kit::TriangleHit hit;
        std::shared_ptr<kit::CMaterial> material;
    };

    /// Makes the waiting hits triangles, after those listed already, and ends the list there.
    void ListWaitingHits() const;
    void ListHit(const WaitingHit& waiting) const;
    /// Makes the triangle at the place being listed `triangle`.
    void ListAtPlace(const OrmoPtr<ICollTriangle>& triangle) const;

    Contact m_contact;
    OrmoPtr<CCollTriangleSeq> m_triangles;
    // The list is made when it is first asked for, which changes nothing that a caller can see.
    mutable std::vector<OrmoPtr<CCollTriangle>> m_made;  ///< For each place in the list, the triangle made there last.
    mutable uint32_t m_listed = 0;                       ///< Places filled since BeginTriangles.
    std::vector<WaitingHit> m_hits;                      ///< The hits, at most the first `m_waiting` of them waiting.
    mutable uint32_t m_waiting = 0;
};

}  // namespace ormo
