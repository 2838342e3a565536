/// A camera placement: a model, never drawn and perhaps animated, whose first atomic's frame is a view. While active it
/// has the first player's camera. It switches itself off when its animation has ended or its time is up.
#pragma once

#include "game/skater/camera/game_camera.h"
#include "game/world/skate_object_local.h"

namespace ormo {
class IAtomic;
}

namespace zb_skateboarding {

/// For a placement that several cuts in a row share.
enum CameraLinkFlags : uint32_t {
    kCameraLinkedToPrevious = 2,  ///< Switching on leaves the player's camera alone.
    kCameraLinkedToNext = 4,      ///< Switching off does.
};

class CCameraData : public CSkateObjectLocal, public ICameraPlacement {
public:
    /// Starts inactive.
    CCameraData();

    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    /// A placement without a game object, named after the file and local to the engaged character.
    [[nodiscard]] bool InitFromFile(std::string_view fileName);
    ObjectType GetType() const override { return kTypeCameraData; }

    /// Switching on again restarts the time and the animation.
    void SetActive(bool on) override;
    void Update(float seconds) override;
    void ApplyActiveState() override {}
    int32_t OnAnimationEvent(const Event& event) override;

    /// Counted from the activation, and again from the animation's end. 0 sets no limit.
    void SetDuration(float seconds) { m_fDuration = seconds; }
    /// A set of CameraLinkFlags.
    void SetLinkFlags(uint32_t flags) { m_uFlags = flags; }

    CMatrix GetViewMatrix() const override;

private:
    void AdoptModel();
    void TakeCamera();
    void ReleaseCamera();

    OrmoPtr<IAtomic> m_pCameraAtomic;
    OrmoPtr<IAnimationData> m_pAnimData;
    float m_fDuration = 0;
    double m_dStartTime = 0;  ///< On the game clock.
    bool m_bAnimEnded = false;
    uint32_t m_uFlags = 0;
};

}  // namespace zb_skateboarding
