/// The engine's camera. Call one of the three `Init` operations before anything else.
#pragma once

#include <memory>

#include "engine/core/event/event_subscription.h"
#include "engine/render/core/icamera.h"

namespace kit {
class CDebugFont;
}

namespace ormo {

class ITexture;

// A camera made by Init or InitWithNewFrame has no rasters yet, so BeginRender returns false until
// SetRenderTarget supplies them.
class CCamera : public virtual ICamera {
public:
    [[nodiscard]] bool Init(IFrame* frame);
    [[nodiscard]] bool InitWithNewFrame();
    /// False unless the texture is a render target.
    [[nodiscard]] bool InitForTexture(ITexture* texture);

    OrmoPtr<IRenderTarget> GetRenderTarget() const override { return m_renderTarget; }
    // The camera does not keep its world alive, so this is null once the world is gone.
    OrmoPtr<IWorld> GetWorld() const override { return m_world.Lock(); }
    kit::CCamera* GetRwCamera() const override { return m_camera.get(); }
    OrmoPtr<IFrame> GetFrame() const override { return m_frame; }
    void SetRenderMode(uint32_t mode) override { m_uRenderMode = mode; }
    uint32_t GetRenderMode() const override { return m_uRenderMode; }
    const Viewport& GetViewport() const override { return m_viewport; }
    void SetAspect(float aspect) override { m_fAspect = aspect; }
    float GetAspect() const override { return m_fAspect; }
    void SetFrameMark() override { m_bFrameMark = true; }

    // Does nothing on a texture camera. Otherwise a new target resets the viewport to the whole of
    // it, and null takes the rasters away.
    void SetRenderTarget(IRenderTarget* target) override;
    void SetWorld(IWorld* world) override;
    void SetNearClip(float distance) override;
    float GetNearClip() const override;
    void SetFarClip(float distance) override;
    float GetFarClip() const override;
    void SetParallel(bool parallel) override;
    [[nodiscard]] bool IsParallel() const override;
    // With a render target, the next SetViewport to an area that is not empty replaces these
    // values. A resize of the target replaces them too, unless the view is parallel.
    void SetViewWindow(float x, float y) override;
    ViewWindow GetViewWindow() const override;
    CVector3 GetViewWindowVector() const override;
    CMatrix GetViewMatrix() const override;
    CMatrix GetInverseViewMatrix() const override;
    // In pixels of the render target. Without a target the value is only stored, and setting a
    // target overwrites it.
    void SetViewport(const Viewport& viewport) override;
    void PrintDebugText(std::string_view text, int32_t x, int32_t y) override;
    // Only an answer of true calls for an EndRender.
    [[nodiscard]] bool BeginRender(uint32_t clearFlags) override;
    [[nodiscard]] bool Clear(uint32_t clearFlags) override;
    [[nodiscard]] bool EndRender() override;
    // Opens the kit update alone, without the checks, the clearing or m_bRendering. It therefore
    // pairs with EndUpdate: EndRender returns false for it and closes nothing.
    [[nodiscard]] bool BeginUpdate() override;
    [[nodiscard]] bool EndUpdate() override;
    PixelRayPoints GetPixelRayPoints(const ScreenPoint& pixel) const override;
    PixelRay GetPixelRay(const ScreenPoint& pixel) const override;
    CVector3 PickAtHeight(const ScreenPoint& pixel, float height) const override;
    OrmoPtr<ITextureImage> CaptureImage() const override;

private:
    int32_t OnRenderTargetEvent(const Event& event);
    void FollowResize();
    void SetupRasters();
    void FitViewWindow();
    [[nodiscard]] bool CanBeginRender() const;

    OrmoPtr<IRenderTarget> m_renderTarget;  ///< Outlives the kit camera, which draws into its rasters.
    // Null until one of the Init operations has run; the lens and matrix operations use it without
    // a check.
    std::shared_ptr<kit::CCamera> m_camera;
    std::shared_ptr<kit::CDebugFont> m_debugFont;
    OrmoPtr<IFrame> m_frame;
    OrmoWeakPtr<IWorld> m_world;
    OrmoPtr<ITexture> m_texture;  ///< Only for a texture camera.
    CEventSubscription m_subscription;
    Viewport m_viewport;
    Viewport m_wholeTarget;  ///< As it was when the viewport was last fitted to it.
    uint32_t m_uRenderMode = kRenderModeNormal;
    float m_fAspect = 4.0f / 3.0f;
    // True from a successful BeginRender until EndRender, which keeps passes from nesting.
    bool m_bRendering = false;
    bool m_bFrameMark = false;
};

}  // namespace ormo
