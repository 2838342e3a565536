/*
 * Declares the font component, which pairs the values set by properties with the font loaded from
 * them.
 */
#pragma once

#include "engine/components/text/ifont_component.h"
#include "engine/scene/component/game_component.h"

namespace ormo {

// Forward declarations suffice here, as the code that uses the fonts is in the source file.
class CFont;
class CFontManager;

class CFontComponent : public CComponentImpl<CFontComponent, IFontComponent> {
public:
    static void DeclareProperties(CPropertyDeclarer<CFontComponent>& table);

    /// A template's component keeps its values and loads nothing.
    [[nodiscard]] bool Init(IGameObject* owner, bool detached) override;

    void SetFontID(std::string_view name) override;
    const std::string& GetFontID() const override { return m_strFontID; }
    void SetResourcePath(std::string_view path) override;
    const std::string& GetResourcePath() const override { return m_strResourcePath; }
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_fOpacity; }

protected:
    // Protected, so outside code cannot delete the component through this type.
    ~CFontComponent() override;

private:
    void Reload();

    OrmoPtr<CFontManager> m_fonts;
    // Null while the name or the path is empty.
    OrmoPtr<CFont> m_font;
    std::string m_strFontID;
    std::string m_strResourcePath;
    // Kept apart from the font, so it outlasts reloads and can be set before any font exists.
    float m_fOpacity = 1;
};

}  // namespace ormo
