/// The counted bounding volumes in which models, worlds and game objects report their extent.
#pragma once

#include "engine/core/math/vector.h"
#include "engine/core/object/object.h"

namespace ormo {

/// What a `GetBoundingBox` measures. Without a flag it is the box around the stored model-space box, once placed.
enum BoundsFlags : uint32_t {
    kBoundsRecompute = 0x1,  ///< Measures the model-space box again first.
    kBoundsExact = 0x2,      ///< The box around every vertex in world space.
};

/// Aligned to the axes. The corners are kept as given, not ordered. Both start at the origin, so a new box that is
/// only ever grown contains the origin.
class IBox : public virtual IObject {
public:
    virtual void SetMin(const CVector3& corner) = 0;
    virtual const CVector3& GetMin() const = 0;
    virtual void SetMax(const CVector3& corner) = 0;
    virtual const CVector3& GetMax() const = 0;
    /// Keeps the size.
    virtual void SetCentre(const CVector3& centre) = 0;
    virtual CVector3 GetCentre() const = 0;
    /// Keeps the centre.
    virtual void SetHalfSize(const CVector3& halfSize) = 0;
    virtual CVector3 GetHalfSize() const = 0;
    virtual void Merge(const IBox& other) = 0;
    virtual void CopyTo(IBox& other) const = 0;
    virtual void ExtendToPoint(const CVector3& point) = 0;
};

class ISphere : public virtual IObject {
public:
    virtual const CVector3& GetCentre() const = 0;
    virtual CVector3& GetCentreRef() = 0;
    virtual void SetCentre(const CVector3& centre) = 0;
    virtual void SetRadius(float radius) = 0;
    virtual float GetRadius() const = 0;
};

class CBox : public virtual IBox {
public:
    CBox() = default;
    CBox(const CVector3& min, const CVector3& max) : m_vMin(min), m_vMax(max) {}

    void SetMin(const CVector3& corner) override { m_vMin = corner; }
    const CVector3& GetMin() const override { return m_vMin; }
    void SetMax(const CVector3& corner) override { m_vMax = corner; }
    const CVector3& GetMax() const override { return m_vMax; }
    void SetCentre(const CVector3& centre) override;
    CVector3 GetCentre() const override;
    void SetHalfSize(const CVector3& halfSize) override;
    CVector3 GetHalfSize() const override;
    void Merge(const IBox& other) override;
    void CopyTo(IBox& other) const override;
    void ExtendToPoint(const CVector3& point) override;

    void AddSphere(const CVector3& centre, float radius);
    /// Turns the box inside out, so that it becomes exactly what is added next.
    void MakeEmpty();

private:
    void Extend(const CVector3& min, const CVector3& max);
    void Place(const CVector3& centre, const CVector3& halfSize);

    CVector3 m_vMin;
    CVector3 m_vMax;
};

class CSphere : public virtual ISphere {
public:
    const CVector3& GetCentre() const override { return m_vCentre; }
    CVector3& GetCentreRef() override { return m_vCentre; }
    void SetCentre(const CVector3& centre) override { m_vCentre = centre; }
    void SetRadius(float radius) override { m_fRadius = radius; }
    float GetRadius() const override { return m_fRadius; }

private:
    CVector3 m_vCentre;
    float m_fRadius = 0;
};

}  // namespace ormo
