/*
 * Paints the pictures that the menus' controls are made of and writes each as a PNG sheet with a
 * .txa beside it that says where its frames lie. The methods for single controls choose a name, a
 * size and a painter, and all but the scrim end in PaintAt, which lays out the frames. The scrim
 * writes its own two files. Both ways record the path in m_written, so a second request for a path
 * writes nothing and just returns it. A name must therefore tell apart all pictures that differ.
 */
#include "tools/datagen/menus/toolkit.h"

#include <glm/glm.hpp>

#include <cmath>

#include "engine/core/io/text.h"
#include "tools/datagen/formats/flip_book.h"

namespace datagen::menu {
namespace {

using ormo::GuiState;

// Frame numbers are cast to GuiState and the colour tables below are indexed by it, so this count,
// the tables and the order of the enum have to agree.
constexpr int kStateCount = 4;
constexpr float kSlant = 0.2f;
constexpr float kMargin = CArt::kStickerMargin;
constexpr int kFrameGap = 2;  // pixels, so that filtering doesn't mix neighbouring frames
// In pixels; the PNG itself is larger by CArt::kTexelsPerPixel.
constexpr int kTallestPage = 1024;
constexpr int kTickCount = 10;
/// What can't be chosen is drawn as the normal control would be, darker and without its colour.
constexpr float kDisabledShade = 0.8f;

// The caller's colour counts in the normal state only; the other three are the same for every
// control.
Color GetStateColor(GuiState state, Color normal) {
    const Color colors[kStateCount] = {normal, kOrange, kPink, kSlate};
    return colors[state];
}

Color GetRimColor(GuiState state) {
    const Color colors[kStateCount] = {kPaper, kSun, kSun, Shade(kSlate, 1.35f)};
    return colors[state];
}

// Halving, rounding up and doubling gives the next even number, 101.2 becoming 102, so that half
// the width is a whole number of pixels. Title sizes its art with this and PaintTitle calls it
// again for the plate, which keeps the two equal.
float GetTitleWidth(std::string_view text, float textSize) {
    return std::ceil((MeasureText(text, Headline(textSize)) + 1.7f * textSize) / 2) * 2;
}

}  // namespace

Picture CToolkit::Paint(const std::string& name, Vec2 size, int frameCount, const Painter& painter) {
    return PaintAt("menus/Toolkit/" + name + ".txa", name, size, frameCount, painter);
}

Picture CToolkit::PaintAt(const std::string& path, const std::string& name, Vec2 size, int frameCount,
                          const Painter& painter) {
    // For a path seen before, the painter isn't run and the first picture stands, while the size
    // returned is the one asked for now. One path must thus mean one size, frame count and
    // painter.
    if (!m_written.insert(path).second) return {path, size};

    const glm::ivec2 cell = glm::ivec2(glm::ceil(size)) + (frameCount > 1 ? kFrameGap : 0);
    // Takes as many rows as fit the page, but at least one, so a frame taller than the limit still
    // gets a page. The frame count must be 1 or more for the clamp to be valid.
    const int rows = std::clamp(kTallestPage / cell.y, 1, frameCount);
    // The columns are rounded up. Five frames in cells 300 high give 3 rows and (5 + 2) / 3 = 2
    // columns.
    const glm::ivec2 pageSize = cell * glm::ivec2((frameCount + rows - 1) / rows, rows);
    CCanvas page(pageSize.x * CArt::kTexelsPerPixel, pageSize.y * CArt::kTexelsPerPixel);
    FlipBook book{.pages = {{"m_" + name + ".png", pageSize.x, pageSize.y}}};
    for (int frame = 0; frame < frameCount; ++frame) {
        CArt art(size);
        painter(art, frame);
        // Frames run down a column before starting the next: with 3 rows, frame 4 lands in column
        // 1, row 1.
        const glm::ivec2 corner = cell * glm::ivec2(frame / rows, frame % rows);
        page.Draw(art.GetCanvas(), corner.x * CArt::kTexelsPerPixel, corner.y * CArt::kTexelsPerPixel);
        // The far corner uses the size as given, not the cell, which keeps the gap and any
        // rounding up out of the frame.
        book.frames.push_back(
            {.uvMin = Vec2(corner) / Vec2(pageSize), .uvMax = (Vec2(corner) + size) / Vec2(pageSize)});
    }
    // The sheet goes into the folder of the .txa, which names it without a path. For a path
    // without a slash, rfind gives npos, adding 1 wraps to 0, and the folder is empty.
    m_output.Write(path.substr(0, path.rfind('/') + 1) + book.pages[0].fileName, page.ToPng());
    m_output.Write(path, EncodeTxa(book));
    return {path, size};
}

// Puts the size into the name, so that each size gets files of its own: a button of 120 by 40
// becomes button_120x40.
Picture CToolkit::PaintSized(std::string_view kind, Vec2 size, int frameCount, const Painter& painter) {
    return Paint(std::string(kind) + ormo::Format("_%gx%g", size.x, size.y), size, frameCount, painter);
}

Picture CToolkit::Button(Vec2 size) {
    return PaintSized("button", size, kStateCount, [](CArt& art, int state) { PaintButton(art, GuiState(state)); });
}

Picture CToolkit::Row(Vec2 size) {
    return PaintSized("row", size, kStateCount, [](CArt& art, int frame) {
        const GuiState state = GuiState(frame);
        const Box box = art.GetBox().Inset(2, 2);
        const Outline bar = Plate(box, 6);
        if (state == ormo::kGuiHighlighted || state == ormo::kGuiPressed) {
            // The box is inset by 2, so this border of 2 just reaches the edge of the art.
            art.Fill(Grown(bar, 2), kSun).Fill(bar, Gloss(box, GetStateColor(state, kDusk)));
        } else if (state == ormo::kGuiDisabled) {
            art.Fill(bar, Shade(kDusk, kDisabledShade)).Grey();
        } else {
            art.Fill(bar, kDusk);
        }
    });
}

Picture CToolkit::Arrow(Direction direction) {
    constexpr std::pair<const char*, Vec2> kArrows[] = {
        {"arrow_left", {-1, 0}}, {"arrow_right", {1, 0}}, {"arrow_up", {0, -1}}, {"arrow_down", {0, 1}}};
    // The table has to keep the order of the Direction enum. Its vectors have y pointing down.
    const auto& arrow = kArrows[static_cast<int>(direction)];
    return Paint(arrow.first, {30, 30}, kStateCount, [forward = arrow.second](CArt& art, int frame) {
        const GuiState state = GuiState(frame);
        const Vec2 centre = art.GetBox().GetCentre();
        // Swapping the coordinates gives a perpendicular only because each direction lies along an
        // axis.
        const Vec2 side(forward.y, forward.x);
        const Vec2 tail = centre - 3.0f * forward;
        art.Sticker(Circle(centre, 10), Gloss(art.GetBox(), GetStateColor(state, kTeal)), GetRimColor(state));
        art.Fill(Grown(Polygon({centre + 5.0f * forward, tail + 4.5f * side, tail - 4.5f * side}), 0.8f),
                 state == ormo::kGuiDisabled ? GetRimColor(state) : kPaper);
    });
}

Picture CToolkit::Tab(std::string_view label, Vec2 size) {
    constexpr float kLabelSize = 15;
    // The name holds the label but not the size, so a label has to keep one size wherever it is
    // used.
    return Paint("tab_" + ormo::ToLower(label), size, kStateCount, [label](CArt& art, int frame) {
        const GuiState state = GuiState(frame);
        if (state == ormo::kGuiNormal) return;
        const Box box = art.GetBox().Inset(CArt::kStickerMargin, CArt::kStickerMargin);
        const bool disabled = state == ormo::kGuiDisabled;
        TextStyle style = Headline(kLabelSize, disabled ? kSlate : kPaper);
        style.maxWidth = box.width - 8;
        if (disabled) {
            // A normal tab is clear, so that the row's own shows through. One that can't be chosen covers that with
            // the same tab, greyed.
            art.Fill(Plate(box.Inset(-1, -1), 6), Shade(kDusk, kDisabledShade)).Text(label, box.GetCentre(), style);
            // Comes after the text so that the label loses its colour too.
            art.Grey();
            return;
        }
        art.Sticker(Plate(box, 6), Gloss(box, GetStateColor(state, kDusk)), GetRimColor(state));
        art.Text(label, box.GetCentre(), style);
    });
}

Picture CToolkit::Panel(Vec2 size) {
    return PaintSized("panel", size, 1, [size](CArt& art, int) {
        const Color dots = Mix(kNight, kDusk, 0.55f);
        art.Sticker(Plate(art.GetBox().Inset(kMargin, kMargin), 14), Halftone(kNight, dots, size * 0.55f, size));
    });
}

Picture CToolkit::Well(Vec2 size) {
    return PaintSized("well", size, 1, [](CArt& art, int) {
        const Outline well = Plate(art.GetBox().Inset(2, 2), 8);
        art.Fill(Grown(well, 1.5f), kDusk).Fill(well, kInk);
    });
}

Picture CToolkit::Meter(Vec2 size) {
    return PaintSized("meter", size, kTickCount + 1, [size](CArt& art, int litCount) {
        // Each tick's box is wider than the pitch by the slant, so slanted neighbours nest. At 104
        // by 20 the slant takes 4, the pitch is 10, and the last box runs from 90 to 104, the full
        // width.
        const float pitch = (size.x - kSlant * size.y) / kTickCount;
        for (int tick = 0; tick < kTickCount; ++tick) {
            const Box box = art.GetBox().Column(tick * pitch, pitch + kSlant * size.y).Inset(1.5f, 1.5f);
            const Outline shape = Plate(box, 1, kSlant);
            art.Fill(Grown(shape, 1.2f), kInk);
            // The frame number is the number of lit ticks, 0 to 10, hence the extra frame. The
            // colour runs from lime at tick 0 to sun at tick 9.
            art.Fill(shape, tick < litCount ? Gloss(box, Mix(kLime, kSun, tick / (kTickCount - 1.0f))) : kNight);
        }
    });
}

Picture CToolkit::Scrim() {
    const std::string path = "menus/Toolkit/scrim.txa";
    const Vec2 size(644, 484);
    if (m_written.insert(path).second) {
        // One flat colour needs no detail, so 4 by 4 texels stand for a page declared as 644 by
        // 484.
        m_output.Write("menus/Toolkit/m_scrim.png", CCanvas(4, 4, WithAlpha(kInk, 170)).ToPng());
        m_output.Write(path, EncodeTxa({.pages = {{"m_scrim.png", static_cast<int>(size.x), static_cast<int>(size.y)}},
                                        .frames = GridFrames(1, 1)}));
    }
    return {path, size};
}

Picture CToolkit::Title(std::string_view text, float textSize) {
    std::string name = ormo::Format("t%g_", textSize);
    // Titles of the same size must differ within their first 20 characters, and by more than
    // punctuation, or they share a picture. The cast is needed because isalnum is undefined for
    // negative char values.
    for (const char letter : text.substr(0, 20)) name += std::isalnum(static_cast<uint8_t>(letter)) ? letter : '_';
    return Paint(name, {GetTitleWidth(text, textSize), 2 * std::ceil(0.65f * textSize + kMargin)}, 1,
                 [&](CArt& art, int) { PaintTitle(art, text, textSize); });
}

void PaintButton(CArt& art, GuiState state, Color color) {
    const float press = state == ormo::kGuiPressed ? 1 : 0;
    // A pressed button shifts one pixel right and down.
    const Box box = art.GetBox().Inset(kMargin, kMargin).Moved(press, press);
    art.Sticker(Plate(box, 6, kSlant), Gloss(box, GetStateColor(state, color)), GetRimColor(state));
}

void PaintTitle(CArt& art, std::string_view text, float textSize) {
    // Uses just the left part of the art, so the title can also be painted on a wider one.
    const Box box = art.GetBox().Column(0, GetTitleWidth(text, textSize)).Inset(kMargin, kMargin);
    const Vec2 right(box.GetRight(), 0);
    art.Sticker(Plate(box, 6, kSlant), Halftone(kPink, Shade(kPink, 0.78f), right / 3.0f, right));
    art.Text(text, box.GetCentre(), Headline(textSize));
}

void PaintBoard(CArt& art, Vec2 ground, float length, float degrees, Color color) {
    // The sine is negated because y points down, so positive degrees lift the end that forward
    // points to.
    const Vec2 forward(std::cos(glm::radians(degrees)), -std::sin(glm::radians(degrees)));
    const Vec2 up(forward.y, -forward.x);
    // Converts shares of the board's length, along it and above the ground, into a point. For a
    // length of 100 at 0 degrees, the front wheel is centred 27 right of ground and 7 above it.
    const auto at = [&](float along, float height) { return ground + length * (along * forward + height * up); };
    const float thickness = 0.05f * length;
    Outline deck = Stroke(at(-0.36f, 0.19f), at(0.36f, 0.19f), thickness);
    for (const float end : {-1.0f, 1.0f}) {
        deck = Union(deck, Stroke(at(0.36f * end, 0.19f), at(0.5f * end, 0.25f), thickness));
        art.Sticker(Circle(at(0.27f * end, 0.07f), 0.065f * length), kSun);
        art.Fill(Circle(at(0.27f * end, 0.07f), 0.022f * length), kInk);
    }
    // The deck is joined into one outline and painted last, so it gets a single edge and lies over
    // the wheels.
    art.Sticker(deck, color);
}

}  // namespace datagen::menu
