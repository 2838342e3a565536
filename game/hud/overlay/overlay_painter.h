/// Draws the overlays' pictures and letters through the current camera, without depth.
#pragma once

#include <glm/mat3x2.hpp>

#include "platform/kit/render_state.h"

namespace ormo {
class CTypesetter;
struct FontFace;
}  // namespace ormo

namespace zb_skateboarding {

struct Sprite;

/// From an element's units to pixels: the columns are its x axis, its y axis and its origin.
using Placement = glm::mat3x2;

/// Sets the render states for as long as it lives.
class COverlayPainter {
public:
    COverlayPainter();

    /// A sprite that is drawn larger than it is keeps its corners, and stretches through its middle.
    void DrawSprite(const Sprite& sprite, kit::Vec2 corner, kit::Vec2 size, const Placement& placement,
                    kit::Color color);
    /// `centre` is that of the text's block, in units.
    void DrawText(const ormo::CTypesetter& text, const ormo::FontFace& face, kit::Vec2 centre,
                  const Placement& placement, kit::Color color);

private:
    kit::CScopedRenderState m_state;
};

}  // namespace zb_skateboarding
