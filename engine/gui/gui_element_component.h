/*
 * Declares the component that holds a GUI element's settings together with its caption object.
 * Getters of plain settings answer from m_element or m_strFont, whereas those that depend on the
 * laid-out text are not const, since they first bring font and layout up to date through GetText.
 */
#pragma once

#include "engine/gui/igui_element_component.h"
#include "engine/scene/component/game_component.h"

namespace ormo {

// Forward declarations are enough here; the constructor and destructor are defined in the source
// file, where both types are complete.
class CFontManager;
class CObjectString;

class CGuiElementComponent : public CComponentImpl<CGuiElementComponent, IGuiElementComponent>,
                             public virtual IEventReceiver {
public:
    CGuiElementComponent();
    static void DeclareProperties(CPropertyDeclarer<CGuiElementComponent>& table);

    [[nodiscard]] bool Init(IGameObject* owner, bool detached) override;
    // The caption's own frame, which Init attaches to the owner's.
    OrmoPtr<IFrame> GetFrame() override;
    /// A text field's rectangle or a button's caption; null for a button that shows none.
    OrmoPtr<IBox> GetBoundingBox(uint32_t mode) override;
    [[nodiscard]] bool ContainsObject(uint32_t identity) override;
    void Render(ICamera* camera) override;
    int32_t OnEvent(const Event& event) override;

    void SetElementType(GuiElementType type) override;
    GuiElementType GetElementType() const override { return m_element.type; }
    GuiState GetState() const override { return m_element.state; }
    void SetCaption(std::string_view text) override;
    const std::string& GetCaption() const override;
    void SetCaptionFont(std::string_view name) override;
    const std::string& GetCaptionFont() const override { return m_strFont; }
    void SetCaptionOffset(const CVector3& offset) override;
    const CVector3& GetCaptionOffset() const override { return m_element.offset; }
    void SetColor(kit::Color color) override;
    kit::Color GetColor() const override;
    void SetOpacity(float opacity) override;
    float GetOpacity() const override;
    void SetPixelSnap(bool snap) override;

    // Flag and number are separate, so the number can be set before the flag and outlasts its
    // clearing.
    void SetCharSpacingOverrideFlag(bool overridden) override { m_element.overridesSpacing = overridden; }
    [[nodiscard]] bool GetCharSpacingOverrideFlag() const override { return m_element.overridesSpacing; }
    void SetCharSpacingOverride(float spacing) override { m_element.spacing = spacing; }
    float GetCharSpacingOverride() const override { return m_element.spacing; }
    float GetCharSpacing() override;

    void SetTextWidth(float width) override;
    float GetTextWidth() const override { return m_element.layout.width; }
    void SetTextHeight(float height) override;
    float GetTextHeight() const override { return m_element.layout.height; }
    void SetTextJustification(TextJustification justification) override;
    TextJustification GetTextJustification() const override { return m_element.layout.justification; }
    void SetTextVertJustification(TextVertJustification justification) override;
    TextVertJustification GetTextVertJustification() const override { return m_element.layout.vertJustification; }

    uint32_t GetLineCount() override;
    uint32_t GetVisibleLineCount() override;
    void ScrollTo(uint32_t line) override;
    uint32_t GetFirstLine() override;

protected:
    // Protected, so outside code can neither delete the component directly nor put one on the
    // stack.
    ~CGuiElementComponent() override;

private:
    /// What a change of type resets.
    struct Element {
        GuiElementType type = kGuiButton;
        // Apart from the reset, only OBJECT_SET_GRAPHIC_STATE changes it.
        GuiState state = kGuiNormal;
        // Right, down and towards the viewer, without the lift that the frame gets on top.
        CVector3 offset;
        // Its spacing is derived: GetText overwrites it from the two fields below.
        TextLayout layout;
        bool overridesSpacing = false;
        float spacing = 0;
    };

    [[nodiscard]] bool IsTextField() const { return m_element.type == kGuiTextField; }
    // Axis 0 runs right and 1 runs down; the frame follows at once.
    void SetOffsetAlong(int axis, float offset);
    /// The caption with the present font and layout.
    CObjectString& GetText();

    Element m_element;
    // Outside Element, so the font survives a change of type.
    std::string m_strFont;
    // Made in the constructor and not replaced afterwards. It also holds text and colour, which is
    // why they too survive a change of type.
    OrmoPtr<CObjectString> m_caption;
    // Null until Init has run.
    OrmoPtr<CFontManager> m_fonts;
    uint32_t m_uFontRevision = 0;  ///< The manager's, when the font was looked up.
};

}  // namespace ormo
