/// The engine's atomic. Call `Init` or `InitFromAtomic` before anything else.
#pragma once

#include "engine/render/model/iatomic.h"
#include "engine/render/model/volume_link.h"

namespace ormo {

using CAtomicSeq = CInterfaceSeqImpl2<IAtomic>;

class CAtomic : public CSceneElement, public virtual IAtomic {
public:
    /// An initialised atomic over a model's; null when InitFromAtomic fails.
    static OrmoPtr<CAtomic> Wrap(std::shared_ptr<kit::CAtomic> atomic);

    /// A free-standing atomic with an empty mesh; `geometryFormat` is a set of GeometryFormat flags.
    [[nodiscard]] bool Init(uint32_t geometryFormat);
    /// False for an atomic without a frame.
    [[nodiscard]] bool InitFromAtomic(std::shared_ptr<kit::CAtomic> atomic);

    const std::shared_ptr<kit::CAtomic>& GetRwAtomic() const override { return m_atomic; }
    OrmoPtr<IFrame> GetFrame() const override { return m_frame; }
    [[nodiscard]] bool IsWrapped() const override { return m_bWrapped; }
    void SetUserValue(int32_t value) override { m_nUserValue = value; }
    int32_t GetUserValue() const override { return m_nUserValue; }
    OrmoPtr<ICollisionVolume> GetCollisionVolume() const override { return m_volume.Get(); }
    OrmoPtr<ICollisionVolume> CreateAtomicCollisionVolume(ICollisionMgr* manager) override;
    OrmoPtr<ICollisionVolume> CreateCollisionVolume(int32_t type, ICollisionMgr* manager) override;
    OrmoPtr<ICollisionVolume> SetCollisionVolume(ICollisionVolume* volume) override;
    OrmoPtr<IGeometry> LockGeometry() override;
    void UnlockGeometry() override;

private:
    std::shared_ptr<kit::CAtomic> m_atomic;
    OrmoPtr<IFrame> m_frame;
    OrmoPtr<IGeometry> m_geometry;
    CVolumeLink m_volume{*this};
    int32_t m_nUserValue = 0;
    bool m_bGeometryLocked = false;
    bool m_bWrapped = false;
};

}  // namespace ormo
