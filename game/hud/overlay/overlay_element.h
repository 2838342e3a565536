/// One named thing of an overlay layer: a picture, a text, or just a group of others. A unit is a pixel of a screen
/// that is 480 high, and y runs down. Children are drawn over their parent, in order, and share its place, size and
/// opacity.
///
/// An element is read from a game object of the layer's scene: its name, its visibility, the x and y of its position,
/// and these variables, all optional:
///
///     anchorX, anchorY   the point of the view that a top-level element's position counts from, each 0 to 1
///     sprite             a picture of the sprite sheet
///     font, text         a text
///     width, height      the picture's size, or the box in which the text wraps and scrolls
///     align              0, 1 or 2: the position is the element's left end, its middle or its right end
///     color              0xAARRGGBB; it tints the picture or the text, but not the children
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/text_layout.h"
#include "game/base/fwd.h"
#include "game/hud/overlay/overlay_painter.h"

namespace ormo {
class CFont;
}

namespace zb_skateboarding {

class CSpriteSheet;

/// Animates the element that owns it.
class IGOManipulator {
public:
    virtual ~IGOManipulator() = default;
    virtual void Update(float seconds) = 0;
};

class COverlayElement {
public:
    /// With its descendants. `sprites` must outlive it. A picture or a font that doesn't exist is fatal.
    COverlayElement(IGameObject& object, const CSpriteSheet& sprites);
    ~COverlayElement();

    /// Itself or a descendant; null when none has the name.
    COverlayElement* Find(std::string_view name);
    /// The same, but a missing one is fatal.
    COverlayElement& operator[](std::string_view name);

    /// Answers the new manipulator, which lives as long as the element.
    template <class Manipulator, class... Args>
    Manipulator& Add(Args&&... args) {
        m_manipulators.push_back(std::make_unique<Manipulator>(*this, std::forward<Args>(args)...));
        return static_cast<Manipulator&>(*m_manipulators.back());
    }

    void SetVisible(bool visible) { m_visible = visible; }
    [[nodiscard]] bool IsVisible() const { return m_visible; }
    void SetPosition(kit::Vec2 position) { m_position = position; }
    kit::Vec2 GetPosition() const { return m_position; }
    void SetX(float x) { m_position.x = x; }
    /// Added to the position, so that a manipulator can move the element and leave its place alone.
    void SetOffset(kit::Vec2 offset) { m_offset = offset; }
    kit::Vec2 GetOffset() const { return m_offset; }
    void SetScale(kit::Vec2 scale) { m_scale = scale; }
    /// Clockwise.
    void SetAngle(float radians) { m_angle = radians; }
    float GetAngle() const { return m_angle; }
    void SetColor(kit::Color color) { m_color = color; }
    void SetOpacity(float opacity) { m_opacity = opacity; }

    /// Keeps the size.
    void SetSprite(std::string_view name);
    [[nodiscard]] bool HasSprite(std::string_view name) const;
    /// Whether the picture that it shows is the one of that name.
    [[nodiscard]] bool ShowsSprite(std::string_view name) const;
    /// The picture's own size, in units; zero without one.
    kit::Vec2 GetSpriteSize() const;
    void SetSize(kit::Vec2 size) { m_size = size; }
    kit::Vec2 GetSize() const { return m_size; }
    void SetWidth(float width) { m_size.x = width; }

    void SetFont(std::string_view name);
    /// Setting the same text again costs nothing.
    void SetText(std::string_view text);
    const std::string& GetText() const { return m_text; }
    /// Of the lines that show.
    kit::Vec2 GetTextSize() const { return m_textSize; }
    /// By one line, as far as that leaves the box full.
    void ScrollForward();
    uint32_t GetFirstLine() const { return m_typesetter.GetFirstLine(); }

    void Update(float seconds);
    /// `view` is the size of the area that the anchor refers to.
    void Render(COverlayPainter& painter, const Placement& parent, kit::Vec2 view, float opacity = 1) const;

private:
    void ReadVariables(IGameObject& object);
    void Typeset(uint32_t firstLine);
    /// Where something that wide begins.
    float GetLeft(float width) const { return -width * static_cast<float>(m_align) / 2; }

    const CSpriteSheet& m_sprites;
    std::string m_name;
    std::vector<std::unique_ptr<COverlayElement>> m_children;
    std::vector<std::unique_ptr<IGOManipulator>> m_manipulators;

    bool m_visible;
    kit::Vec2 m_anchor{0.0f};
    kit::Vec2 m_position{0.0f};
    kit::Vec2 m_offset{0.0f};
    kit::Vec2 m_scale{1.0f};
    kit::Vec2 m_size{0.0f};
    float m_angle = 0;
    float m_opacity = 1;
    kit::Color m_color = kit::kWhite;
    TextJustification m_align = kJustifyCentre;

    const Sprite* m_sprite = nullptr;
    OrmoPtr<CFont> m_font;
    std::string m_text;
    CTypesetter m_typesetter;
    kit::Vec2 m_textSize{0.0f};
};

}  // namespace zb_skateboarding
