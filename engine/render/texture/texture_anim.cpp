/*
 * Keeps a flip-book as two lists, one of pages (textures) and one of frames that refer to a page
 * by its index. Adding fills the lists, and GetFrameAt joins them again, looking the page up at
 * the time of the call, so a frame may be added before its page.
 */
#include "engine/render/texture/texture_anim.h"

#include "engine/render/core/create_initialised.h"
#include "engine/render/texture/texture.h"

namespace ormo {

bool CTextureAnim::Init(std::string_view name) {
    SetName(name);
    m_textures = CreateObject<CTextureSeq>();
    m_frames = CreateObject<CTextureFrameSeq>();
    return m_textures && m_frames;
}

OrmoPtr<ITextureFrame> CTextureAnim::AddFrame(int32_t page, const CVector3& uvMin, const CVector3& uvMax) {
    const OrmoPtr<ITextureFrame> frame = CreateObject<CTextureFrame>();
    if (!frame) return nullptr;
    frame->SetPage(page);
    frame->SetUVMin(uvMin);
    frame->SetUVMax(uvMax);
    m_frames->Append(frame);
    return frame;
}

OrmoPtr<ITextureFrame> CTextureAnim::AddTextureFrame(ITexture* texture, const CVector3& uvMin, const CVector3& uvMax) {
    m_textures->Append(texture);
    // The page just appended is the last one: with two pages there before, the new frame gets page
    // 2.
    return AddFrame(static_cast<int32_t>(m_textures->GetSize()) - 1, uvMin, uvMax);
}

uint32_t CTextureAnim::GetMemorySize() const {
    size_t size = sizeof(*this) + m_frames->GetSize() * sizeof(CTextureFrame);
    // An empty page still counts as one CTexture.
    for (const OrmoPtr<ITexture>& page : *m_textures) size += sizeof(CTexture) + (page ? page->GetMemorySize() : 0);
    return static_cast<uint32_t>(size);
}

OrmoPtr<IResource> CTextureAnim::Clone(CloneMode mode) {
    const OrmoPtr<CTextureAnim> clone = CreateInitialised<CTextureAnim>(GetName());
    if (!clone) return nullptr;
    clone->SetFps(m_fFps);
    // Other modes share both lists, so a frame appended to one animation shows up in the other.
    if (mode != kCloneCopy) {
        clone->SetTextures(m_textures);
        clone->SetFrames(m_frames);
        return clone;
    }
    // A copy gets new lists with one page entry for each frame: two frames of page 0 become pages
    // 0 and 1. The textures themselves are shared.
    for (uint32_t index = 0; index < m_frames->GetSize(); ++index) {
        const TextureFrameInfo frame = GetFrameAt(index);
        if (!clone->AddTextureFrame(frame.texture, frame.uvMin, frame.uvMax)) return nullptr;
    }
    return clone;
}

void CTextureAnim::SetTextures(ITextureSeq* textures) {
    // Null is ignored, since the other methods use the list unchecked.
    if (textures) m_textures = textures;
}

void CTextureAnim::SetFrames(ITextureFrameSeq* frames) {
    if (frames) m_frames = frames;
}

TextureFrameInfo CTextureAnim::GetFrameAt(uint32_t index) const {
    const OrmoPtr<ITextureFrame> frame = m_frames->Get(index);
    if (!frame) return {};
    return {m_textures->Get(static_cast<uint32_t>(frame->GetPage())), frame->GetUVMin(), frame->GetUVMax(),
            frame->GetTransform(), frame->GetFragments()->GetSize() > 0};
}

}  // namespace ormo
