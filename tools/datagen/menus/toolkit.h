/// The pictures that menu scenes share. Each is a flip-book in "menus/Toolkit/", painted and written when it is first
/// asked for. Those of controls have the four frames normal, highlighted, pressed and disabled.
#pragma once

#include <set>
#include <string>

#include "engine/gui/igui_element_component.h"
#include "tools/datagen/menus/art.h"

namespace datagen::menu {

struct Picture {
    std::string path;  ///< From the data folder.
    Vec2 size;
};

enum class Direction { kLeft, kRight, kUp, kDown };

class CToolkit {
public:
    /// Paints one frame.
    using Painter = std::function<void(CArt& art, int frame)>;

    explicit CToolkit(COutput& output) : m_output(output) {}

    COutput& GetOutput() const { return m_output; }

    /// The name stands for the picture: a second call with it paints nothing. It has at most 25 characters.
    Picture Paint(const std::string& name, Vec2 size, int frameCount, const Painter& painter);
    /// The same at a `path` that the game knows, which ends in ".txa".
    Picture PaintAt(const std::string& path, const std::string& name, Vec2 size, int frameCount,
                    const Painter& painter);

    Picture Button(Vec2 size);
    /// A flat bar, for lists.
    Picture Row(Vec2 size);
    Picture Arrow(Direction direction);
    /// A tab that bears `label`, to lie over a row of tabs painted as one picture: clear, so that the row shows, but
    /// while it has the focus or is pressed. Its shape fills the picture but for kStickerMargin all round.
    Picture Tab(std::string_view label, Vec2 size);
    /// A large sticker to put things on.
    Picture Panel(Vec2 size);
    /// A dark recess in a panel.
    Picture Well(Vec2 size);
    /// Ten ticks, of which frame n has n lit.
    Picture Meter(Vec2 size);
    /// Dims the whole screen.
    Picture Scrim();
    /// A headline on a slab as wide as it needs.
    Picture Title(std::string_view text, float textSize);

private:
    Picture PaintSized(std::string_view kind, Vec2 size, int frameCount, const Painter& painter);

    COutput& m_output;
    std::set<std::string> m_written;
};

/// Fills the whole picture. `color` is that of the normal state.
void PaintButton(CArt& art, ormo::GuiState state, Color color = kTeal);
/// From the picture's left edge.
void PaintTitle(CArt& art, std::string_view text, float textSize);
/// A skateboard from the side, rolling on `ground`, its nose raised by `degrees`.
void PaintBoard(CArt& art, Vec2 ground, float length, float degrees, Color color);

}  // namespace datagen::menu
