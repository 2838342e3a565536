/// The flip-book that the "txa" handler fills and that billboards build around a single texture.
#pragma once

#include "engine/render/texture/fixed_flags_resource.h"
#include "engine/render/texture/itexture_anim.h"

namespace ormo {

using CTextureSeq = CInterfaceSeqImpl2<ITexture>;
using CTextureFrameSeq = CInterfaceSeqImpl2<ITextureFrame>;

// One frame: a rectangle of a page, with a transform, a name and optional fragments. It knows its
// page by number alone, so it means something only together with the texture list of its
// animation.
class CTextureFrame : public virtual ITextureFrame {
public:
    void SetPage(int32_t page) override { m_nPage = page; }
    int32_t GetPage() const override { return m_nPage; }
    void SetUVMin(const CVector3& corner) override { m_vUVMin = corner; }
    const CVector3& GetUVMin() const override { return m_vUVMin; }
    void SetUVMax(const CVector3& corner) override { m_vUVMax = corner; }
    const CVector3& GetUVMax() const override { return m_vUVMax; }
    void SetTransform(const CMatrix& transform) override { m_transform = transform; }
    const CMatrix& GetTransform() const override { return m_transform; }
    void SetName(std::string_view name) override { m_strName = name; }
    const std::string& GetName() const override { return m_strName; }
    OrmoPtr<ITextureFrameSeq> GetFragments() const override { return m_fragments; }

private:
    // Zero-based index into the animation's textures; nothing here checks that it exists.
    int32_t m_nPage = 0;
    CVector3 m_vUVMin;
    CVector3 m_vUVMax;
    CMatrix m_transform;
    std::string m_strName;
    // Each frame has its own list, empty at first. The txa loader appends to it through
    // GetFragments, and GetFrameAt reports whether it holds anything.
    OrmoPtr<ITextureFrameSeq> m_fragments = CreateObject<CTextureFrameSeq>();
};

// Pages and frames live in separate lists, so several frames can show parts of the same texture.
class CTextureAnim : public CFixedFlagsResource, public virtual ITextureAnim {
public:
    /// Starts over with two new, empty lists.
    [[nodiscard]] bool Init(std::string_view name);
    /// Both append a frame and answer it; the second also appends `texture` as that frame's page.
    OrmoPtr<ITextureFrame> AddFrame(int32_t page, const CVector3& uvMin, const CVector3& uvMax);
    OrmoPtr<ITextureFrame> AddTextureFrame(ITexture* texture, const CVector3& uvMin, const CVector3& uvMax);

    uint32_t GetMemorySize() const override;
    OrmoPtr<IResource> Clone(CloneMode mode) override;

    void SetName(std::string_view name) override { CResource::SetName(name); }
    void SetFps(float framesPerSecond) override { m_fFps = framesPerSecond; }
    float GetFps() const override { return m_fFps; }
    // Both list setters keep the given list itself and ignore null.
    void SetTextures(ITextureSeq* textures) override;
    OrmoPtr<ITextureSeq> GetTextures() const override { return m_textures; }
    void SetFrames(ITextureFrameSeq* frames) override;
    OrmoPtr<ITextureFrameSeq> GetFrames() const override { return m_frames; }
    // Yields a default info when there is no such frame. The texture in it may also be null for a
    // frame that exists, when its page failed to load, so callers must test it.
    TextureFrameInfo GetFrameAt(uint32_t index) const override;

private:
    // Stays at 10 for a txa file that gives no rate.
    float m_fFps = 10.0f;
    OrmoPtr<ITextureSeq> m_textures = CreateObject<CTextureSeq>();
    OrmoPtr<ITextureFrameSeq> m_frames = CreateObject<CTextureFrameSeq>();
};

}  // namespace ormo
