/*
 * Looks up glyphs, reports a font's size and clones it around one shared face.
 */
#include "engine/text/font.h"

namespace ormo {

const Glyph* FontFace::FindGlyph(char32_t letter) const {
    return glyphs.Find(letter);
}

uint32_t CFont::GetMemorySize() const {
    return static_cast<uint32_t>(m_face->pages.size() * kGlyphPageSize * kGlyphPageSize * sizeof(kit::Color));
}

OrmoPtr<IResource> CFont::Clone(CloneMode mode) {
    // The clone starts at opacity 1, whatever this font's is.
    return mode == kCloneShared ? OrmoFileCacheObj<CFont>::Create(GetName(), m_face) : nullptr;
}

}  // namespace ormo
