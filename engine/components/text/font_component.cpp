/*
 * Keeps one font loaded in the font manager for as long as the component lives. Changing the name
 * or the path unloads the old font and loads a new one once both are known, then applies the
 * stored opacity.
 */
#include "engine/components/text/font_component.h"

#include "engine/text/font.h"
#include "engine/text/font_manager.h"

namespace ormo {

CFontComponent::~CFontComponent() {
    // A font implies a manager, since only Reload sets m_font and it returns early without one.
    if (m_font) m_fonts->UnloadFont(m_font);
}

void CFontComponent::DeclareProperties(CPropertyDeclarer<CFontComponent>& table) {
    using C = CFontComponent;
    table.Add<std::string>("fontID", &C::GetFontID, &C::SetFontID);
    table.Add<std::string>("resourcePath", &C::GetResourcePath, &C::SetResourcePath);
    table.Add<float>("opacity", &C::GetOpacity, &C::SetOpacity);
}

bool CFontComponent::Init(IGameObject* owner, bool detached) {
    // Without the manager Reload does nothing, so a detached component just stores its values.
    if (!detached) m_fonts = GetSystemPtr<CFontManager>();
    return CGameComponent::Init(owner, detached) && (detached || m_fonts);
}

void CFontComponent::SetFontID(std::string_view name) {
    m_strFontID = name;
    Reload();
}

void CFontComponent::SetResourcePath(std::string_view path) {
    m_strResourcePath = path;
    Reload();
}

void CFontComponent::SetOpacity(float opacity) {
    m_fOpacity = opacity;
    if (m_font) m_font->SetOpacity(opacity);
}

void CFontComponent::Reload() {
    if (!m_fonts) return;
    m_fonts->UnloadFont(m_font);
    const bool complete = !m_strFontID.empty() && !m_strResourcePath.empty();
    m_font = complete ? m_fonts->LoadFont(m_strFontID, m_strResourcePath) : nullptr;
    // The font was just replaced, so the stored opacity must be passed on again.
    SetOpacity(m_fOpacity);
}

}  // namespace ormo
