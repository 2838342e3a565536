/// The "camera" component. In the editor's run mode it shows where its camera stands, as a green wire frustum.
#pragma once

#include <array>

#include "engine/components/render/icamera_component.h"
#include "engine/core/math/vector.h"
#include "engine/scene/component/game_component.h"

namespace ormo {

class IWorld;

class CCameraComponent : public CComponentImpl<CCameraComponent, ICameraComponent>, public virtual IEventReceiver {
public:
    static void DeclareProperties(CPropertyDeclarer<CCameraComponent>& table);

    [[nodiscard]] bool Init(IGameObject* owner, bool detached) override;
    OrmoPtr<IFrame> GetFrame() override;
    /// Around the frustum while that is shown; otherwise null.
    OrmoPtr<IBox> GetBoundingBox(uint32_t mode) override;
    void Render(ICamera* camera) override;
    /// The game chooses the camera that it draws with, so even OBJECT_SET_CAMERA changes nothing.
    int32_t OnEvent(const Event&) override { return kEventPassed; }

    OrmoPtr<ICamera> GetCamera() const override { return m_camera; }
    void SetType(int32_t type) override;
    int32_t GetCameraType() const override { return m_nType; }

private:
    /// Gives a new camera the clip planes and the place of the present type, and adds it to the world.
    void SetUpCamera();
    [[nodiscard]] bool IsFrustumShown() const { return m_bShowFrustum && !m_bViewedThrough; }
    /// In the world: the near square, then the far one.
    std::array<CVector3, 8> GetFrustumCorners() const;

    OrmoPtr<ICamera> m_camera;
    OrmoWeakPtr<IWorld> m_world;
    int32_t m_nType = kCameraPerspective;
    bool m_bShowFrustum = false;
    bool m_bViewedThrough = false;
};

}  // namespace ormo
