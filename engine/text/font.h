/// A bitmap font: glyph pictures packed into texture pages, and the metrics that place them.
///
/// Metrics are in texels, with y running down. A font's scale says how many texels make one unit on the screen, so
/// that a finely drawn font stays sharp when the picture is enlarged.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/container/sorted_vector_map.h"
#include "engine/resource/resource.h"
#include "platform/kit/types.h"

namespace ormo {

class ITexture;

constexpr int32_t kGlyphPageSize = 256;  // texels

struct Glyph {
    uint32_t page = 0;
    kit::Rect area;       ///< On its page; empty for a blank.
    int32_t left = 0;     ///< From the pen to the picture's left edge.
    int32_t top = 0;      ///< From the top of the line to the picture's.
    int32_t advance = 0;  ///< How far the pen moves on.
};

struct FontFace {
    int32_t scale = 1;
    int32_t lineHeight = 1;
    float spacing = 0;  ///< Units added between two letters.
    std::vector<OrmoPtr<ITexture>> pages;
    SortedVectorMap<char32_t, Glyph> glyphs;

    /// Null for a letter that the font lacks.
    const Glyph* FindGlyph(char32_t letter) const;
};

/// What the "fmp" handler yields. A clone shares the face and has an opacity of its own.
class CFont : public CResource {
public:
    explicit CFont(std::shared_ptr<const FontFace> face) : m_face(std::move(face)) {}

    uint32_t GetMemorySize() const override;
    OrmoPtr<IResource> Clone(CloneMode mode) override;

    const FontFace& GetFace() const { return *m_face; }
    /// Multiplies that of every text in this font.
    void SetOpacity(float opacity) { m_fOpacity = opacity; }
    float GetOpacity() const { return m_fOpacity; }

private:
    std::shared_ptr<const FontFace> m_face;
    float m_fOpacity = 1;
};

}  // namespace ormo
