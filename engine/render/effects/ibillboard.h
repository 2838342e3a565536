/// Flat textured quads in the XY plane of a frame, facing +Z, one unit to a texel. All share one texture and one tint.
///
/// A flip-book plays on the first quad while the element runs, and its listeners hear SCENE_ADVANCE at each new frame,
/// SCENE_RUN at each new round and SCENE_STOP at the end. A frame's fragments are drawn by child billboards, which a
/// world doesn't draw.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/core/math/vector.h"
#include "engine/render/core/render_element.h"
#include "platform/kit/types.h"

namespace kit {
class CClump;
}

namespace ormo {

class IAtomic;
class IBox;
class IDff;
class IFrame;
class ITexture;
class ITextureAnim;

/// A rectangle of a texture, and where its middle lies in the billboard.
struct BillboardQuad {
    kit::Vec2 centre{0.0f};
    kit::Vec2 uvMin{0.0f};  ///< Top left.
    kit::Vec2 uvMax{1.0f};
};

class IBillboard : public virtual IRenderElement {
public:
    static constexpr int32_t kNoFrame = -1;
    static constexpr uint32_t kMaxQuads = 16383;

    virtual OrmoPtr<IFrame> GetFrame() const = 0;
    virtual const std::shared_ptr<kit::CClump>& GetKitClump() const = 0;
    virtual OrmoPtr<IDff> GetDff() const = 0;
    virtual OrmoPtr<IAtomic> GetAtomic() const = 0;
    /// With the children. `flags` is a set of BoundsFlags. The box is reused by later calls.
    virtual OrmoPtr<IBox> GetBoundingBox(uint32_t flags) = 0;

    /// Turns about the vertical axis to the camera, at each Render.
    virtual void SetFaceCamera(bool face) = 0;
    [[nodiscard]] virtual bool GetFaceCamera() const = 0;
    /// Set by the world that draws the billboard; Render then only turns it.
    virtual void SetInWorld(bool inWorld) = 0;
    [[nodiscard]] virtual bool IsInWorld() const = 0;

    virtual void SetColor(kit::Color color) = 0;
    virtual kit::Color GetColor() const = 0;
    /// 0 to 1.
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;

    /// Shows the first frame, at time 0. Null keeps the picture and drops the children.
    virtual void SetTextureAnim(ITextureAnim* animation) = 0;
    virtual OrmoPtr<ITextureAnim> GetTextureAnim() const = 0;
    /// A frame that doesn't exist is ignored.
    virtual void SelectFrame(uint32_t index) = 0;
    virtual int32_t GetFrameIndex() const = 0;

    // Each of these shows a flip-book of one frame. On failure the billboard keeps what it showed.
    /// Logs an error when the file gives no texture.
    [[nodiscard]] virtual bool LoadTexture(std::string_view path) = 0;
    [[nodiscard]] virtual bool SetTexture(ITexture* texture) = 0;
    [[nodiscard]] virtual bool SetTextureRect(ITexture* texture, const CVector3& uvMin, const CVector3& uvMax,
                                              uint32_t quad = 0) = 0;
    /// A new handle on the texture that is shown; null when there is none.
    virtual OrmoPtr<ITexture> GetTexture() const = 0;

    virtual uint32_t GetQuadCount() const = 0;
    /// Keeps the quad's size. A quad that doesn't exist is ignored.
    virtual void SetQuadCentre(uint32_t quad, float x, float y) = 0;
    /// Sizes and places all quads at once, from rectangles of the texture that is shown; those left over shrink to
    /// nothing. False without a texture, or with more than fit.
    [[nodiscard]] virtual bool SetQuads(std::span<const BillboardQuad> quads) = 0;
};

}  // namespace ormo
