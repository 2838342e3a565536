/// The fonts that are loaded, by name, in any case: `GetSystemPtr<CFontManager>()`. Main thread only.
///
/// Fonts come from font components (ifont_component.h) and stay as long as those do. The game's are listed in
/// tools/datagen/fonts/game_fonts.h, and the scene "fonts/fonts.osf" holds a component for each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object/object.h"
#include "engine/core/system/registry.h"
#include "engine/text/text_layout.h"

namespace ormo {

class CFont;
class CObjectString;
class IResourceManager;
struct RenderKinds;

class CFontManager : public virtual IObject {
public:
    static constexpr SystemId kSystemId = kSystemFontManager;

    /// Makes font maps loadable.
    [[nodiscard]] bool Init();

    /// Loads a font map and gives it a name, which hides an earlier font's until this one is unloaded. Null, with a
    /// logged error that names the file, when it can't be loaded.
    OrmoPtr<CFont> LoadFont(std::string_view name, std::string_view path);
    /// Takes its name away. Texts that hold the font keep it alive.
    void UnloadFont(const CFont* font);
    OrmoPtr<CFont> FindFont(std::string_view name) const;
    /// Changes whenever FindFont might answer differently; never 0.
    uint32_t GetRevision() const { return m_uRevision; }

    /// Null when no font has that name.
    OrmoPtr<CObjectString> CreateText(std::string_view text, std::string_view fontName, const TextLayout& layout = {});

private:
    struct Entry {
        std::string name;
        OrmoPtr<CFont> font;
    };

    OrmoPtr<IResourceManager> m_resources;
    std::vector<Entry> m_fonts;
    uint32_t m_uRevision = 1;
};

/// Makes the fonts' texts what a texture draws text with (ITexture::DrawText) on a graphics core on `kinds`; called
/// once by RegisterEngineKinds on the engine's table.
void RegisterTextKinds(RenderKinds& kinds);

}  // namespace ormo
