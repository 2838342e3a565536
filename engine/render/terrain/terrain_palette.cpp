// The tile palette: the textures of a terrain's tiles, read from a "tilepalette" file.
#include <string>

#include "engine/core/io/path.h"
#include "engine/core/io/text.h"
#include "engine/core/xml/iparser.h"
#include "engine/render/core/icore.h"
#include "engine/render/terrain/terrain.h"
#include "platform/kit/texture.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

/// The folder of the last palette read, by any terrain: texture files are relative to it.
std::string& PaletteFolder() {
    static std::string folder;
    return folder;
}

int32_t ParseSurfaceType(std::string_view name) {
    constexpr std::string_view kNames[] = {"dirt", "grass", "road", "gravel", "water"};
    for (int32_t type = 0; type < int32_t(std::size(kNames)); ++type) {
        if (name == kNames[type]) return type;
    }
    return kTerrainNoSurface;
}

/// Adds an entry for each "texture" element that names a file.
class CTexPaletteLoader : public IContentHandler {
public:
    explicit CTexPaletteLoader(CTerrain& terrain) : m_terrain(&terrain) {}

    void StartElement(std::string_view name, IAttrGroup& attrs) override {
        const std::optional<std::string_view> file = attrs.FindValue("file");
        if (!m_terrain || !file || !EqualsNoCase(name, "texture")) return;
        // A texture that can't be read is left out of the palette, as its reader says.
        (void)m_terrain->AddPaletteTexture(*file, ParseSurfaceType(attrs.GetString("type")),
                                           attrs.GetString("passable") != "0");
    }

    void EndElement(std::string_view name) override {
        if (EqualsNoCase(name, "tilepalette")) m_terrain = nullptr;
    }

private:
    CTerrain* m_terrain;
};

}  // namespace

bool CTerrain::LoadPalette(std::string_view path) {
    ORMO_CHECK_MAIN_THREAD();
    m_palette.clear();
    PaletteFolder() = GetPathDirectory(path);
    const auto loader = CreateObject<CTexPaletteLoader>(*this);
    return loader && ParseXmlFile(path, *loader);
}

bool CTerrain::AddPaletteTexture(std::string_view file, int32_t surfaceType, bool passable) {
    const std::string name = NormalizePathSeparators(file);
    const std::string folder = CombinePath(PaletteFolder(), GetPathDirectory(name));

    const std::string searchPath = m_core->GetImagePath();
    m_core->SetImagePath(folder);
    const std::shared_ptr<kit::CTexture> texture = kit::ReadTexture(GetFileStem(name));
    m_core->SetImagePath(searchPath);
    if (!texture) return false;

    texture->sampling.filter = kit::Filter::kLinear;
    m_palette.push_back({texture, CombinePath(folder, GetPathFileName(name)), surfaceType, passable});
    return true;
}

}  // namespace ormo
