/// The component that gives a game object a caption: a button or a text field. The object's picture, if it has one, is
/// its graphic component's: a billboard whose flip-book frames are the four GuiState looks.
///
/// Place. A caption lies in the XY plane of the object's frame like a billboard, just in front of it, and scales with
/// it. Menus lie on the plane y = 0, seen from above by a parallel camera with the rows right (-1, 0, 0), up (0, 0, -1)
/// and at (0, -1, 0): x runs right, z runs down, and a unit is a pixel at 640 x 480. An element there has the rows
/// right (1, 0, 0), up (0, 0, -1) and at (0, 1, 0). Captions write no depth, so list objects from back to front.
///
/// A button's caption is centred on the object and never wraps; it also serves as a centred label. A text field is a
/// rectangle, centred on the object, in which the caption wraps, is justified and scrolls. Both heed '\n' ("&#10;").
///
///     <component name="guiElement">
///       <property name="type" type="uint32" value="1"/>                     0 button, 1 text field; give it first
///       <property name="captionFont" type="string" value="Block_18"/>       see text/font_manager.h
///       <property name="captionOffsetX" type="float" value="0"/>            to the right; "captionOffsetY" runs down
///       <property name="textWidth" type="float" value="200"/>               and "textHeight"; at least 32
///       <property name="textJustification" type="int32" value="0"/>         0 left, 1 centre, 2 right
///       <property name="textVertJustification" type="int32" value="0"/>     0 top, 1 middle, 2 bottom
///       <property name="charSpacingOverrideFlag" type="uint32" value="0"/>  with the float "charSpacingOverride"
///       <property name="materialR" type="float" value="1"/>                 G, B and "opacity": the caption's tint
///       <property name="caption" type="string" value="Hello"/>
///
/// Every property may be left out. The element answers these CLASS_OBJECT events of its object:
/// - OBJECT_SET_GRAPHIC_STATE, with the state in `elementID`;
/// - OBJECT_SET_FONT, with the name as a byte sequence in `object1`;
/// - OBJECT_CAPTION_OFFSET_X and _Y, which set the offset to `value`, and OBJECT_CAPTION_DELTA_X and _Y, which add it;
/// - OBJECT_SCROLL_FORWARD and _BACKWARD.
#pragma once

#include "engine/core/math/vector.h"
#include "engine/scene/component/component_roles.h"
#include "engine/scene/component/icomponent.h"
#include "engine/text/text_layout.h"
#include "platform/kit/types.h"

namespace ormo {

enum GuiElementType : uint32_t { kGuiButton, kGuiTextField };

enum GuiState : uint32_t { kGuiNormal, kGuiHighlighted, kGuiPressed, kGuiDisabled };

class IGuiElementComponent : public virtual IComponent, public virtual ICaptionSource {
public:
    static constexpr ComponentKind kKind = kComponentGuiElement;
    static constexpr float kMinTextSize = 32;

    /// A change keeps the caption, its font and its colour, and resets everything else.
    virtual void SetElementType(GuiElementType type) = 0;
    virtual GuiElementType GetElementType() const = 0;
    virtual GuiState GetState() const = 0;

    /// A different caption starts at its first line. Setting the same one each frame costs nothing.
    virtual void SetCaption(std::string_view text) = 0;
    virtual const std::string& GetCaption() const = 0;
    /// Nothing is drawn while no font has the name.
    virtual void SetCaptionFont(std::string_view name) = 0;
    virtual const std::string& GetCaptionFont() const = 0;
    /// Right, down, and towards the viewer.
    virtual void SetCaptionOffset(const CVector3& offset) = 0;
    virtual const CVector3& GetCaptionOffset() const = 0;
    /// The alpha is the opacity.
    virtual void SetColor(kit::Color color) = 0;
    virtual kit::Color GetColor() const = 0;
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
    void SetPixelSnap(bool snap) override = 0;

    virtual void SetCharSpacingOverrideFlag(bool overridden) = 0;
    [[nodiscard]] virtual bool GetCharSpacingOverrideFlag() const = 0;
    virtual void SetCharSpacingOverride(float spacing) = 0;
    virtual float GetCharSpacingOverride() const = 0;
    /// The override while its flag is set, else the font's.
    float GetCharSpacing() override = 0;

    // A button ignores these setters, and answers 0, 0, centre and top.
    virtual void SetTextWidth(float width) = 0;
    virtual float GetTextWidth() const = 0;
    virtual void SetTextHeight(float height) = 0;
    virtual float GetTextHeight() const = 0;
    virtual void SetTextJustification(TextJustification justification) = 0;
    virtual TextJustification GetTextJustification() const = 0;
    virtual void SetTextVertJustification(TextVertJustification justification) = 0;
    virtual TextVertJustification GetTextVertJustification() const = 0;

    virtual uint32_t GetLineCount() = 0;
    /// How many lines there is room for.
    virtual uint32_t GetVisibleLineCount() = 0;
    /// Shows the lines from `line` on, as far as that leaves a text field full. The object is then sent
    /// OBJECT_SCROLLED_FORWARD_AVAILABLE or _END, and the same for backward. A button does neither.
    virtual void ScrollTo(uint32_t line) = 0;
    virtual uint32_t GetFirstLine() = 0;

    [[nodiscard]] bool CanScrollForward() { return GetFirstLine() + GetVisibleLineCount() < GetLineCount(); }
    [[nodiscard]] bool CanScrollBackward() { return GetFirstLine() > 0; }
    /// By one line.
    void ScrollForward() { ScrollTo(GetFirstLine() + 1); }
    void ScrollBackward() { ScrollTo(CanScrollBackward() ? GetFirstLine() - 1 : 0); }
};

}  // namespace ormo
