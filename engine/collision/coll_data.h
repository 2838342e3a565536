/// The contact record and the hit triangle, as the tests fill them in.
#pragma once

#include <memory>

#include "engine/render/collision/icoll_data.h"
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

/// The values of a contact record; ICollData says what each means.
struct Contact {
    float time = 0;
    CVector3 positionA;
    CVector3 positionB;
    CVector3 contactPoint;
    CVector3 normal;
};

class CCollData : public virtual ICollData {
public:
    explicit CCollData(const Contact& contact = {});

    /// Leaves the triangles alone.
    void Set(const Contact& contact) { m_contact = contact; }

    ICollTriangleSeq* GetHitTriangles() const override { return m_triangles; }
    const CVector3& GetPositionA() const override { return m_contact.positionA; }
    const CVector3& GetPositionB() const override { return m_contact.positionB; }
    float GetTimeOfImpact() const override { return m_contact.time; }
    const CVector3& GetContactPoint() const override { return m_contact.contactPoint; }
    const CVector3& GetNormal() const override { return m_contact.normal; }

private:
    Contact m_contact;
    OrmoPtr<ICollTriangleSeq> m_triangles;
};

}  // namespace ormo
