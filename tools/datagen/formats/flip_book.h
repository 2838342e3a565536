/// Texture animations ("txa"): pictures, and frames that each show a rectangle of one.
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/formats/mesh.h"

namespace datagen {

struct FlipBookPage {
    std::string fileName;  ///< Relative to the "txa" file.
    /// The size that the engine takes the picture to have; 0 leaves it at its size in pixels.
    int width = 0;
    int height = 0;
};

struct FlipBookFrame {
    int page = 0;
    Vec2 uvMin{0.0f};
    Vec2 uvMax{1.0f};
    Vec3 offset{0.0f};
    std::string name;
    /// Drawn with this frame. They have no z offset, name or fragments of their own.
    std::vector<FlipBookFrame> fragments;
};

struct FlipBook {
    std::vector<FlipBookPage> pages;
    std::vector<FlipBookFrame> frames;
    float framesPerSecond = 10.0f;
};

/// One frame for each cell of a page that is a grid, row by row.
std::vector<FlipBookFrame> GridFrames(int columns, int rows, int page = 0);

std::string EncodeTxa(const FlipBook& book);

}  // namespace datagen
