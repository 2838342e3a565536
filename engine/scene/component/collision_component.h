/// The collision component. It keeps one sphere for life, bound to a frame of its own below the owner's.
#pragma once

#include <cstdint>

#include "engine/scene/component/game_component.h"
#include "engine/scene/component/icollision_component.h"

namespace ormo {

class ICollisionMgr;
class ICollSphere;

class CCollisionComponent : public CComponentImpl<CCollisionComponent, ICollisionComponent> {
public:
    static void DeclareProperties(CPropertyDeclarer<CCollisionComponent>& table);

    [[nodiscard]] bool Init(IGameObject* owner, bool detached) override;
    /// The values live in the volume, so there are no properties before Init.
    OrmoPtr<IProperty> GetProperty(std::string_view name) override;
    [[nodiscard]] bool SetProperty(std::string_view name, const IByteSeq* value) override;
    OrmoPtr<IFrame> GetFrame() override { return m_frame; }
    OrmoPtr<CEventSeq> GetEvents() override;
    void Render(ICamera* camera) override;
    void Update(float seconds) override;
    void OnRemove() override;

    void SetShapeType(uint32_t) override {}
    uint32_t GetShapeType() const override;
    void SetRadius(float radius) override;
    float GetRadius() const override;
    void SetDrawVolume(bool draw) override { m_bDrawVolume = draw; }
    [[nodiscard]] bool IsDrawVolume() const override { return m_bDrawVolume; }
    void SetOffset(const CVector3& offset) override;
    const CVector3& GetOffset() const override { return m_vOffset; }
    OrmoPtr<ICollisionVolume> GetVolume() const override;

protected:
    ~CCollisionComponent() override;

private:
    void FitToOwner();

    OrmoPtr<ICollisionMgr> m_collisionMgr;
    OrmoPtr<ICollSphere> m_sphere;
    OrmoPtr<IFrame> m_frame;
    CVector3 m_vOffset;
    bool m_bDrawVolume = false;
};

}  // namespace ormo
