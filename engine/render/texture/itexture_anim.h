/// A flip-book: texture pages, and frames that each show a rectangle of one page. It keeps no clock of its own.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math/matrix.h"
#include "engine/render/texture/itexture.h"

namespace ormo {

class ITextureFrame;
using ITextureFrameSeq = ISeq<OrmoPtr<ITextureFrame>>;

class ITextureFrame : public virtual IObject {
public:
    /// An index into the animation's textures.
    virtual void SetPage(int32_t page) = 0;
    virtual int32_t GetPage() const = 0;
    /// The top-left and the bottom-right corner, as (u, v, 0).
    virtual void SetUVMin(const CVector3& corner) = 0;
    virtual const CVector3& GetUVMin() const = 0;
    virtual void SetUVMax(const CVector3& corner) = 0;
    virtual const CVector3& GetUVMax() const = 0;
    virtual void SetTransform(const CMatrix& transform) = 0;
    virtual const CMatrix& GetTransform() const = 0;
    virtual void SetName(std::string_view name) = 0;
    virtual const std::string& GetName() const = 0;
    /// Further rectangles that are drawn with this frame. Never null.
    virtual OrmoPtr<ITextureFrameSeq> GetFragments() const = 0;
};

/// What one frame shows. The texture is null when the frame or its page doesn't exist.
struct TextureFrameInfo {
    OrmoPtr<ITexture> texture;
    CVector3 uvMin;
    CVector3 uvMax;
    CMatrix transform;
    bool hasFragments = false;
};

/// A kCloneShared clone shares both lists. A kCloneCopy one has a page for each frame, and keeps only the rectangles.
class ITextureAnim : public virtual IResource {
public:
    virtual void SetName(std::string_view name) = 0;
    virtual void SetFps(float framesPerSecond) = 0;
    virtual float GetFps() const = 0;
    /// Neither list is ever null; a null one given here is ignored.
    virtual void SetTextures(ITextureSeq* textures) = 0;
    virtual OrmoPtr<ITextureSeq> GetTextures() const = 0;
    virtual void SetFrames(ITextureFrameSeq* frames) = 0;
    virtual OrmoPtr<ITextureFrameSeq> GetFrames() const = 0;
    virtual TextureFrameInfo GetFrameAt(uint32_t index) const = 0;
};

}  // namespace ormo
