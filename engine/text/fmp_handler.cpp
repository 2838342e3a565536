/*
 * Loads a font map: reads the XML, cuts the glyphs out of the sheet image and packs them onto
 * texture pages, then wraps the finished face in a CFont. Load calls ReadFace, which checks each
 * glyph before CGlyphPacker copies it. Faults travel in two ways: ReadFace returns a text for Load
 * to log, while numbers out of range are logged by CXmlNumbers and found through HasFailed.
 */
#include "engine/text/fmp_handler.h"

#include <algorithm>

#include "engine/blit/blit.h"
#include "engine/core/io/path.h"
#include "engine/core/io/text.h"
#include "engine/core/system/log.h"
#include "engine/core/xml/iparser.h"
#include "engine/core/xml/xml_number.h"
#include "engine/render/texture/image_handlers.h"
#include "engine/render/texture/itexture_image.h"
#include "engine/render/texture/texture.h"
#include "engine/text/font.h"
#include "platform/kit/image.h"
#include "platform/kit/raster.h"

namespace ormo {
namespace {

constexpr int32_t kMaxScale = 16;
constexpr int32_t kGlyphGap = 1;  // texels; keeps filtering from reaching a neighbour
constexpr size_t kMaxPages = 64;
constexpr NumberRange kScales{1, kMaxScale, "texels a unit"};
constexpr NumberRange kLineHeights{1, 1024, "texels"};
constexpr NumberRange kSpacings{-100, 100, "units"};
constexpr NumberRange kGlyphPlaces{-1024, 1024, "texels"};

// Describes the image's own pixels without copying them, so the result is good only while the
// image lives.
BufferDesc Describe(kit::CImage& image) {
    return {kFormatA8R8G8B8, image.GetPixels().data(), image.GetWidth(), image.GetHeight(), image.GetStride()};
}

/// At 32 bits; null when the file is missing or damaged.
std::shared_ptr<kit::CImage> LoadSheet(std::string_view path) {
    const OrmoPtr<CPngHandler> handler = GetSystemPtr<CPngHandler>();
    if (!handler) return nullptr;
    // The PNG handler is shared, so its load mode is put back after this one load; its other users
    // would otherwise get plain images.
    const ImageLoadMode mode = handler->GetLoadMode();
    handler->SetLoadMode(kLoadAsImage);
    const OrmoPtr<ITextureImage> image = QueryPtr<ITextureImage>(handler->Load(path, nullptr));
    handler->SetLoadMode(mode);
    return image ? image->GetImage()->ToTrueColor() : nullptr;
}

/// Copies glyphs onto pages, row by row.
class CGlyphPacker {
public:
    /// Moves `glyph.area` from the sheet to a page. False when the pages are used up.
    bool Pack(kit::CImage& sheet, Glyph& glyph) {
        // A reference into the glyph: sheet coordinates on entry, page coordinates on success.
        kit::Rect& area = glyph.area;
        // Rows fill from left to right: at m_x 240 a glyph 26 wide would end at 266, past 256, and
        // opens the next row.
        if (m_x + area.width > kGlyphPageSize) StartRow(m_nextRow);
        // Tested after the row change, which may have moved m_y too far down. A new page has room,
        // because ReadFace admits no glyph larger than a page.
        if (m_pages.empty() || m_y + area.height > kGlyphPageSize) {
            if (m_pages.size() == kMaxPages) return false;
            StartPage();
        }
        const BlitRect from{area.x, area.y, area.width, area.height};
        const BlitRect to{m_x, m_y, area.width, area.height};
        Blit(Describe(*m_pages.back()), Describe(sheet), kBlitModeCopy, 1.0f, &to, &from);

        glyph.page = static_cast<uint32_t>(m_pages.size() - 1);
        area = {to.x, to.y, to.width, to.height};
        m_x += area.width + kGlyphGap;
        // The tallest glyph sets where the next row starts: heights 30 and 20 in a row at 0 give
        // 31.
        m_nextRow = std::max(m_nextRow, m_y + area.height + kGlyphGap);
        return true;
    }

    // Keeps the order of the pages, since Glyph::page is an index into them.
    std::vector<OrmoPtr<ITexture>> MakeTextures() const {
        std::vector<OrmoPtr<ITexture>> textures;
        for (const auto& page : m_pages) textures.push_back(CTexture::FromRaster("", kit::CRaster::FromImage(*page)));
        return textures;
    }

private:
    void StartRow(int32_t y) {
        m_x = 0;
        m_y = m_nextRow = y;
    }

    void StartPage() {
        m_pages.push_back(kit::CImage::Create(kGlyphPageSize, kGlyphPageSize));
        // Clears to transparent, so the gaps between glyphs show nothing.
        FillRect(Describe(*m_pages.back()), 0);
        StartRow(0);
    }

    std::vector<std::shared_ptr<kit::CImage>> m_pages;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_nextRow = 0;
};

bool FitsSheetAndPage(int32_t start, int32_t length, int32_t sheetLength) {
    // Subtracts rather than adds, so a huge `start` can't overflow. On a sheet 100 long, start 90
    // with length 20 fails, as 90 is more than 80.
    return start >= 0 && length >= 0 && length <= kGlyphPageSize && start <= sheetLength - length;
}

/// Answers what is wrong with the map, or nothing.
/// A number past its range is logged by `numbers`, which the caller asks.
std::string ReadFace(const IElement& map, std::string_view folder, FontFace& face, CXmlNumbers& numbers) {
    if (map.GetName() != "fontmap") return "its root is not \"fontmap\"";
    face.scale = numbers.GetInt("fontmap", map.Attrs(), "scale", kScales, 1);
    face.lineHeight = numbers.GetInt("fontmap", map.Attrs(), "lineHeight", kLineHeights);
    face.spacing = numbers.Get("fontmap", map.Attrs(), "spacing", kSpacings);
    // Empty here does not mean success: Load asks HasFailed before it looks at the text.
    if (numbers.HasFailed()) return "";
    if (face.lineHeight < 1) return "it has no line height";

    const std::string sheetPath = CombinePath(folder, map.Attrs().GetString("image"));
    const std::shared_ptr<kit::CImage> sheet = LoadSheet(sheetPath);
    if (!sheet) return Format("the image '%s' can't be read", sheetPath.c_str());

    CGlyphPacker packer;
    for (const auto& element : map.Children()) {
        if (element->GetName() != "glyph") continue;
        const IAttrGroup& attrs = element->Attrs();
        const int32_t code = attrs.GetInt("code");
        const kit::Rect area{attrs.GetInt("x"), attrs.GetInt("y"), attrs.GetInt("width"), attrs.GetInt("height")};
        if (code <= 0) return "a glyph has no code";
        if (!FitsSheetAndPage(area.x, area.width, sheet->GetWidth()) ||
            !FitsSheetAndPage(area.y, area.height, sheet->GetHeight())) {
            return Format("glyph %d lies outside the image or is larger than a page", code);
        }

        const auto place = [&](std::string_view name) { return numbers.GetInt("glyph", attrs, name, kGlyphPlaces); };
        Glyph glyph{0, {}, place("left"), place("top"), place("advance")};
        if (numbers.HasFailed()) return "";
        // A blank, such as a space, takes no room on a page but still gets an entry for its
        // advance.
        if (area.width > 0 && area.height > 0) {
            glyph.area = area;
            if (!packer.Pack(*sheet, glyph)) return "its glyphs fill too many pages";
        }
        // A code given twice keeps its last glyph.
        face.glyphs[static_cast<char32_t>(code)] = glyph;
    }
    face.pages = packer.MakeTextures();
    return face.glyphs.IsEmpty() ? "it has no glyphs" : "";
}

}  // namespace

OrmoPtr<IResource> CFmpHandler::Load(std::string_view name, IByteSeq*) {
    const auto face = std::make_shared<FontFace>();
    std::string fault;
    if (const OrmoPtr<IElement> map = LoadXmlTree(name, &fault)) {
        CXmlNumbers numbers(name);
        fault = ReadFace(*map, GetPathDirectory(name), *face, numbers);
        if (numbers.HasFailed()) return nullptr;
        if (fault.empty()) return OrmoFileCacheObj<CFont>::Create(name, face);
    }
    LogError("Unable to read font map '%s': %s\n", std::string(name).c_str(), fault.c_str());
    return nullptr;
}

}  // namespace ormo
