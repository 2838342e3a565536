/*
 * Draws, measures and scrolls the caption of a GUI element, keeping the wanted settings in
 * m_element and handing them to a CObjectString. Changes of layout, spacing and font name are only
 * stored; GetText passes them on, so drawing, measuring, counting lines and testing letters go
 * through it. Text, colour, offset and pixel snap reach the caption at once. Offsets from
 * properties and from object events both end in SetCaptionOffset.
 */
#include "engine/gui/gui_element_component.h"

#include "engine/core/property/property_value.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/color.h"
#include "engine/render/core/iframe.h"
#include "engine/render/model/iatomic.h"
#include "engine/scene/object/igame_object.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "engine/text/object_string.h"

namespace ormo {
namespace {

constexpr int kAxisRight = 0;
constexpr int kAxisDown = 1;
constexpr float kCaptionLift = 0.25f;  // units in front of the object's picture, so that the two don't fight for depth
constexpr TextLayout kNewTextField{.width = 256, .height = 64, .justification = kJustifyLeft};

// A NaN fails the comparison and so becomes the minimum too; 20 gives 32, and 200 stays 200.
float AtLeastMinSize(float size) {
    return size > IGuiElementComponent::kMinTextSize ? size : IGuiElementComponent::kMinTextSize;
}

}  // namespace

// The caption starts without a font. The zero offset still has to be applied, because that is what
// gives the frame its kCaptionLift.
CGuiElementComponent::CGuiElementComponent() : m_caption(CreateObject<CObjectString>(nullptr, "", TextLayout{})) {
    SetCaptionOffset({});
}

CGuiElementComponent::~CGuiElementComponent() = default;

void CGuiElementComponent::DeclareProperties(CPropertyDeclarer<CGuiElementComponent>& table) {
    using C = CGuiElementComponent;
    // The axis is captured by value, because the accessors run after this function has returned.
    const auto addOffset = [&](std::string_view name, int axis) {
        table.Add<float>(
            name, [axis](const C& c) { return c.GetCaptionOffset()[axis]; },
            [axis](C& c, float offset) { c.SetOffsetAlong(axis, offset); });
    };
    const auto addChannel = [&](std::string_view name, uint8_t kit::Color::*channel) {
        table.Add<float>(
            name, [channel](const C& c) { return ChannelFromByte(c.GetColor().*channel); },
            [channel](C& c, float level) {
                // The whole colour is read and written back, so that setting one channel leaves
                // the other three as they were.
                kit::Color color = c.GetColor();
                color.*channel = RoundChannel(level);
                c.SetColor(color);
            });
    };

    // A change of type wipes offsets, sizes, justification and spacing, so values set before it
    // are lost; besides, a button ignores the size and justification setters.
    table.Add<uint32_t>("type", &C::GetElementType, &C::SetElementType).Limit(kGuiButton, kGuiTextField);
    table.Add<std::string>("captionFont", &C::GetCaptionFont, &C::SetCaptionFont);
    addOffset("captionOffsetX", kAxisRight);
    addOffset("captionOffsetY", kAxisDown);
    table.Add<float>("textWidth", &C::GetTextWidth, &C::SetTextWidth);
    table.Add<float>("textHeight", &C::GetTextHeight, &C::SetTextHeight);
    table.Add<int32_t>("textJustification", &C::GetTextJustification, &C::SetTextJustification);
    table.Add<int32_t>("textVertJustification", &C::GetTextVertJustification, &C::SetTextVertJustification);
    table.Add<uint32_t>("charSpacingOverrideFlag", &C::GetCharSpacingOverrideFlag, &C::SetCharSpacingOverrideFlag);
    table.Add<float>("charSpacingOverride", &C::GetCharSpacingOverride, &C::SetCharSpacingOverride);
    addChannel("materialR", &kit::Color::r);
    addChannel("materialG", &kit::Color::g);
    addChannel("materialB", &kit::Color::b);
    addChannel("opacity", &kit::Color::a);
    table.Add<std::string>("caption", &C::GetCaption, &C::SetCaption);
}

bool CGuiElementComponent::Init(IGameObject* owner, bool detached) {
    m_fonts = GetSystemPtr<CFontManager>();
    if (!CGameComponent::Init(owner, detached) || !m_fonts) return false;
    // A detached component hears no object events, but its caption still hangs on the owner's
    // frame.
    if (!detached) ListenToOwner();
    AttachToOwnerFrame(GetFrame());
    return true;
}

CObjectString& CGuiElementComponent::GetText() {
    // The lookup by name is repeated only when the manager's revision differs from the remembered
    // one. Before Init there is no manager, and the caption's font stays as it is.
    if (m_fonts && m_uFontRevision != m_fonts->GetRevision()) {
        m_uFontRevision = m_fonts->GetRevision();
        m_caption->SetFont(m_fonts->FindFont(m_strFont));
    }
    // Derived anew on every call, so clearing the flag gives the spacing back to the font while
    // the stored number is kept.
    m_element.layout.spacing = m_element.overridesSpacing ? std::optional(m_element.spacing) : std::nullopt;
    m_caption->SetLayout(m_element.layout);
    return *m_caption;
}

OrmoPtr<IFrame> CGuiElementComponent::GetFrame() {
    return m_caption->GetFrame();
}

OrmoPtr<IBox> CGuiElementComponent::GetBoundingBox(uint32_t) {
    // GetText runs first, so the box then taken from m_caption fits the present font and layout.
    return GetText().GetVisibleLineCount() > 0 ? m_caption->GetBoundingBox() : nullptr;
}

// Compares the identity with that of each letter's atomic, so a hit on a single letter counts as a
// hit on the element. Null letters are skipped.
bool CGuiElementComponent::ContainsObject(uint32_t identity) {
    CObjectString& text = GetText();
    for (uint32_t i = 0; i < text.GetLetterCount(); ++i) {
        const OrmoPtr<IBillboard> letter = text.GetLetter(i);
        if (letter && letter->GetAtomic()->GetIdentity() == identity) return true;
    }
    return false;
}

void CGuiElementComponent::Render(ICamera* camera) {
    GetText().Render(camera);
}

int32_t CGuiElementComponent::OnEvent(const Event& event) {
    if (event.eventClass != CLASS_OBJECT) return kEventPassed;
    switch (event.eventType) {
        case OBJECT_SET_GRAPHIC_STATE:
            // kGuiDisabled is 3, the last state, so an elementID of 4 or more is ignored instead
            // of being cast to a state that doesn't exist.
            if (event.elementID <= kGuiDisabled) m_element.state = static_cast<GuiState>(event.elementID);
            break;
        case OBJECT_SET_FONT:
            if (const auto name = QueryPtr<IByteSeq>(event.object1)) SetCaptionFont(ReadByteSeqString(name));
            break;
        case OBJECT_CAPTION_OFFSET_X: SetOffsetAlong(kAxisRight, event.value); break;
        case OBJECT_CAPTION_OFFSET_Y: SetOffsetAlong(kAxisDown, event.value); break;
        // A delta adds to the stored offset: 10 and a value of -3 give 7.
        case OBJECT_CAPTION_DELTA_X: SetOffsetAlong(kAxisRight, m_element.offset.x + event.value); break;
        case OBJECT_CAPTION_DELTA_Y: SetOffsetAlong(kAxisDown, m_element.offset.y + event.value); break;
        case OBJECT_SCROLL_FORWARD: ScrollForward(); break;
        case OBJECT_SCROLL_BACKWARD: ScrollBackward(); break;
    }
    // Passed on even when handled, so the element doesn't keep the event from other listeners.
    return kEventPassed;
}

void CGuiElementComponent::SetElementType(GuiElementType type) {
    // Setting the present type again returns here, so it does not reset the element.
    if (type == m_element.type || type > kGuiTextField) return;
    // Members not named here fall back to their defaults: normal state, no offset, no spacing
    // override.
    m_element = {.type = type, .layout = type == kGuiTextField ? kNewTextField : TextLayout{}};
    // The first line and the frame's position live in the caption, outside m_element, so each
    // needs its own reset.
    m_caption->SetFirstLine(0);
    SetCaptionOffset({});
}

void CGuiElementComponent::SetCaption(std::string_view text) {
    m_caption->SetText(text);
}

const std::string& CGuiElementComponent::GetCaption() const {
    return m_caption->GetText();
}

void CGuiElementComponent::SetCaptionFont(std::string_view name) {
    if (name == m_strFont) return;
    m_strFont = name;
    // Makes GetText look the font up again, as 0 differs from the revision remembered at the last
    // lookup.
    m_uFontRevision = 0;
}

void CGuiElementComponent::SetCaptionOffset(const CVector3& offset) {
    m_element.offset = offset;
    // The offset's y runs down and the frame's runs up, hence the sign: (10, 4, 0) puts the frame
    // at (10, -4, 0.25). The stored offset leaves out the lift, so reading it and setting it again
    // doesn't move the caption.
    m_caption->GetFrame()->Translate({offset.x, -offset.y, offset.z + kCaptionLift}, kCombineReplace);
}

void CGuiElementComponent::SetOffsetAlong(int axis, float offset) {
    m_element.offset[axis] = offset;
    SetCaptionOffset(m_element.offset);
}

void CGuiElementComponent::SetColor(kit::Color color) {
    m_caption->SetColor(color);
}

kit::Color CGuiElementComponent::GetColor() const {
    return m_caption->GetColor();
}

void CGuiElementComponent::SetOpacity(float opacity) {
    const kit::Color color = GetColor();
    // Clamped before rounding, so 1.5 counts as 1; the other three channels are kept.
    SetColor({color.r, color.g, color.b, RoundChannel(std::clamp(opacity, 0.0f, 1.0f))});
}

float CGuiElementComponent::GetOpacity() const {
    return ChannelFromByte(GetColor().a);
}

void CGuiElementComponent::SetPixelSnap(bool snap) {
    m_caption->SetPixelSnap(snap);
}

float CGuiElementComponent::GetCharSpacing() {
    // GetText has to come first, as it refreshes the spacing that the next line reads. With
    // neither an override nor a font the answer is 0.
    const CFont* font = GetText().GetFont();
    return m_element.layout.spacing.value_or(font ? font->GetFace().spacing : 0);
}

void CGuiElementComponent::SetTextWidth(float width) {
    if (IsTextField()) m_element.layout.width = AtLeastMinSize(width);
}

void CGuiElementComponent::SetTextHeight(float height) {
    if (IsTextField()) m_element.layout.height = AtLeastMinSize(height);
}

void CGuiElementComponent::SetTextJustification(TextJustification justification) {
    if (IsTextField()) m_element.layout.justification = justification;
}

void CGuiElementComponent::SetTextVertJustification(TextVertJustification justification) {
    if (IsTextField()) m_element.layout.vertJustification = justification;
}

uint32_t CGuiElementComponent::GetLineCount() {
    return GetText().GetLineCount();
}

uint32_t CGuiElementComponent::GetVisibleLineCount() {
    return GetText().GetVisibleLineCount();
}

uint32_t CGuiElementComponent::GetFirstLine() {
    return GetText().GetFirstLine();
}

void CGuiElementComponent::ScrollTo(uint32_t line) {
    if (!IsTextField()) return;
    m_caption->SetFirstLine(line);
    const OrmoPtr<IGameObject> owner = GetOwner();
    // The scroll itself has been done by now; only the events need an owner.
    if (!owner) return;
    const ObjectEventType forward =
        CanScrollForward() ? OBJECT_SCROLLED_FORWARD_AVAILABLE : OBJECT_SCROLLED_FORWARD_END;
    const ObjectEventType backward =
        CanScrollBackward() ? OBJECT_SCROLLED_BACKWARD_AVAILABLE : OBJECT_SCROLLED_BACKWARD_END;
    owner->SendToListeners({CLASS_OBJECT, forward, 1});
    owner->SendToListeners({CLASS_OBJECT, backward, 1});
}

}  // namespace ormo
