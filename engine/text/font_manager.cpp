/*
 * Keeps the loaded fonts as a list of names in loading order. LoadFont appends, UnloadFont
 * removes, and FindFont searches from the end, so removing a font uncovers an older one of the
 * same name. Init has to succeed first, because LoadFont uses the resource manager it stores.
 * RegisterTextKinds gives the render side a way to make texts through the same lookup.
 */
#include "engine/text/font_manager.h"

#include <ranges>

#include "engine/core/io/text.h"
#include "engine/core/system/log.h"
#include "engine/render/core/render_kinds.h"
#include "engine/resource/resource_manager.h"
#include "engine/text/fmp_handler.h"
#include "engine/text/font.h"
#include "engine/text/object_string.h"
#include "platform/os/contract.h"

namespace ormo {

bool CFontManager::Init() {
    m_resources = GetSystemPtr<CResourceManager>();
    return m_resources && m_resources->RegisterHandler(GetSystemPtr<CFmpHandler>());
}

OrmoPtr<CFont> CFontManager::LoadFont(std::string_view name, std::string_view path) {
    ORMO_CHECK_MAIN_THREAD();
    const OrmoPtr<CFont> font = m_resources->LoadAs<CFont>(path);
    if (!font) {
        LogError("Unable to load font file '%s'!\n", std::string(path).c_str());
        return nullptr;
    }
    m_fonts.push_back({std::string(name), font});
    ++m_uRevision;
    return font;
}

void CFontManager::UnloadFont(const CFont* font) {
    ORMO_CHECK_MAIN_THREAD();
    // Removes every name of this font, and counts a revision only if there was one; a font that
    // isn't listed changes nothing.
    if (std::erase_if(m_fonts, [&](const Entry& entry) { return entry.font == font; }) > 0) ++m_uRevision;
}

OrmoPtr<CFont> CFontManager::FindFont(std::string_view name) const {
    ORMO_CHECK_MAIN_THREAD();
    // The last loaded first. A reversed view would do, but clang 14 can't read it in this standard library.
    const auto found = std::find_if(m_fonts.rbegin(), m_fonts.rend(),
                                    [&](const Entry& entry) { return EqualsNoCase(entry.name, name); });
    return found != m_fonts.rend() ? found->font : nullptr;
}

OrmoPtr<CObjectString> CFontManager::CreateText(std::string_view text, std::string_view fontName,
                                                const TextLayout& layout) {
    const OrmoPtr<CFont> font = FindFont(fontName);
    return font ? CreateObject<CObjectString>(font, text, layout) : nullptr;
}

void RegisterTextKinds(RenderKinds& kinds) {
    FillEntry(
        kinds.letterBlock,
        [](std::string_view text, std::string_view fontName) -> OrmoPtr<ILetterBlock> {
            // Looked up at each call, not at registration, so the table can be filled before a
            // font manager exists.
            const OrmoPtr<CFontManager> fonts = GetSystemPtr<CFontManager>();
            return fonts ? fonts->CreateText(text, fontName, {.separateLetters = true}) : nullptr;
        },
        "the letters of texts");
}

}  // namespace ormo
