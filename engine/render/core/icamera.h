/// One view of the scene, drawn into a rectangle of the render target or into a texture.
/// A frame is BeginRender, the drawing, EndRender.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/math/matrix.h"
#include "engine/core/object/object.h"

namespace kit {
class CCamera;
}

namespace ormo {

class IFrame;
class IRenderTarget;
class ITextureImage;
class IWorld;

enum CameraClearFlags : uint32_t {
    kClearNothing = 0,
    kClearColor = 0x1,  ///< With the render target's clear colour.
    kClearDepth = 0x2,
    kClearAll = kClearColor | kClearDepth,
};

enum RenderModeFlags : uint32_t {
    kRenderModeNormal = 0,
    kRenderModeWireframe = 0x1,
    kRenderModeUntextured = 0x2,  ///< The terrain keeps the texture that was set before it.
};

/// In pixels from the top left of the render target.
struct Viewport {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    [[nodiscard]] bool operator==(const Viewport&) const = default;
};

/// In pixels from the top left of the viewport.
struct ScreenPoint {
    float x = 0;
    float y = 0;
};

/// Half the width and height of the view: at distance 1 in perspective, in world units when parallel.
struct ViewWindow {
    float x = 0;
    float y = 0;
};

/// From the near plane to the far plane.
struct PixelRayPoints {
    CVector3 start;
    CVector3 end;
};

struct PixelRay {
    CVector3 start;
    CVector3 direction;  ///< Reaches the far plane; not normalised.
};

/// Looks along its frame's at row. The frame's right row points to the LEFT of the picture.
class ICamera : public virtual IObject {
public:
    /// Takes the whole target as its viewport, and follows its resizes. A texture camera ignores this.
    virtual void SetRenderTarget(IRenderTarget* target) = 0;
    virtual OrmoPtr<IRenderTarget> GetRenderTarget() const = 0;
    /// The world whose lights shine on what this camera draws. It is not kept alive.
    virtual void SetWorld(IWorld* world) = 0;
    virtual OrmoPtr<IWorld> GetWorld() const = 0;
    virtual kit::CCamera* GetRwCamera() const = 0;
    virtual OrmoPtr<IFrame> GetFrame() const = 0;

    virtual void SetNearClip(float distance) = 0;
    virtual float GetNearClip() const = 0;
    virtual void SetFarClip(float distance) = 0;
    virtual float GetFarClip() const = 0;
    virtual void SetParallel(bool parallel) = 0;
    [[nodiscard]] virtual bool IsParallel() const = 0;
    /// A set of RenderModeFlags, for what is drawn to heed.
    virtual void SetRenderMode(uint32_t mode) = 0;
    virtual uint32_t GetRenderMode() const = 0;
    /// Lasts until the viewport is next set, which fits the longer side to a 60 degree field of view.
    virtual void SetViewWindow(float x, float y) = 0;
    virtual ViewWindow GetViewWindow() const = 0;
    virtual CVector3 GetViewWindowVector() const = 0;
    virtual CMatrix GetViewMatrix() const = 0;
    virtual CMatrix GetInverseViewMatrix() const = 0;
    virtual void SetViewport(const Viewport& viewport) = 0;
    virtual const Viewport& GetViewport() const = 0;
    /// Only stored: the projection goes by the viewport.
    virtual void SetAspect(float aspect) = 0;
    virtual float GetAspect() const = 0;

    /// Queues text, which the next EndRender of any camera draws over its picture.
    virtual void PrintDebugText(std::string_view text, int32_t x, int32_t y) = 0;
    /// Sets a mark that EndRender clears.
    virtual void SetFrameMark() = 0;

    /// Clears by a set of CameraClearFlags and starts drawing. False when already rendering or when there is nothing to
    /// draw into; the queued helper shapes are then dropped.
    [[nodiscard]] virtual bool BeginRender(uint32_t clearFlags) = 0;
    [[nodiscard]] virtual bool Clear(uint32_t clearFlags) = 0;
    /// Draws the queued helper shapes and debug text, and finishes. False when not rendering.
    [[nodiscard]] virtual bool EndRender() = 0;
    /// Only the kit's part of beginning and ending. Changes of lens and place show from the next begin.
    [[nodiscard]] virtual bool BeginUpdate() = 0;
    [[nodiscard]] virtual bool EndUpdate() = 0;

    virtual PixelRayPoints GetPixelRayPoints(const ScreenPoint& pixel) const = 0;
    virtual PixelRay GetPixelRay(const ScreenPoint& pixel) const = 0;
    /// Where the pixel's ray meets the level plane at `height`. A ray that doesn't gives its far end at that height.
    virtual CVector3 PickAtHeight(const ScreenPoint& pixel, float height) const = 0;

    /// A 32-bit copy of the viewport's picture; null when there is none.
    virtual OrmoPtr<ITextureImage> CaptureImage() const = 0;
};

}  // namespace ormo
