/// The volumes that are views of what is drawn. The collision manager makes them.
#pragma once

#include <memory>

#include "engine/collision/volume/collision_volume.h"

namespace ormo {

/// Does not keep its atomic alive: once that is gone, it is a point at the origin.
class CCollAtomic : public CCollisionVolume, public virtual ICollAtomic {
public:
    CCollAtomic(Workspace workspace, IAtomic* atomic);

    void SetAtomic(IAtomic* atomic) override;

    VolumeBounds UpdateBounds() override { return m_atomic.lock().get(); }
    VolumeType GetType() const override { return kVolumeAtomic; }
    float GetBoundingRadius() const override { return GetSphere().radius; }
    CVector3 GetPosition() const override { return GetSphere().centre; }
    CVector3 GetPrevPosition() const override { return m_vPrevCentre; }
    CVector3 GetLocalCentre() const override { return GetPosition(); }
    void UpdateTransform() override { m_vPrevCentre = GetPosition(); }
    void DrawDebug(IRenderUtilityMgr* drawing) const override;

private:
    SweepResult SweepTriangle(const CTSegment& path, const CTTriangle& triangle) const override {
        return SweepSphereTriangle(path, GetBoundingRadius(), triangle);
    }
    CTSphere GetSphere() const;

    std::weak_ptr<kit::CAtomic> m_atomic;
    CVector3 m_vPrevCentre;
};

/// The triangle trees that it builds stay with the geometry, which other copies of the model share.
class CCollClump : public CCollisionVolume, public virtual ICollClump {
public:
    CCollClump(Workspace workspace, IClump* clump);

    void SetClump(IClump* clump) override;

    VolumeBounds UpdateBounds() override { return GetKitClump(); }
    VolumeType GetType() const override { return kVolumeClump; }
    float GetBoundingRadius() const override { return m_fRadius; }
    CVector3 GetPosition() const override;
    CVector3 GetPrevPosition() const override { return m_vStoredOrigin + m_vCentre; }
    void SetLocalCentre(const CVector3& centre) override { m_vCentre = centre; }
    CVector3 GetLocalCentre() const override { return m_vCentre; }
    void UpdateTransform() override;
    void DrawDebug(IRenderUtilityMgr* drawing) const override;
    OrmoPtr<ICollData> CollideWithGeometry(const ICollisionVolume* other) const override;

    void SetOwner(uint32_t) override {}
    uint32_t GetMask() const override { return 0; }
    void SetUserObject(IObject*) override {}
    void SetEnabled(bool) override {}

private:
    /// Null while the clump has no model.
    kit::CClump* GetKitClump() const;

    OrmoPtr<IClump> m_clump;
    OrmoPtr<ICollTriangleSeq> m_triangles;  ///< Scratch; empty between tests.
    CVector3 m_vStoredOrigin;
    CVector3 m_vCentre;
    float m_fRadius = 0;
};

}  // namespace ormo
