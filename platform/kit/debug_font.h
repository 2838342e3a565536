// A small built-in font for developers' messages.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/kit/immediate.h"

namespace kit {

class CRaster;

/// Printable ASCII in cells of a fixed size; small letters show as capitals.
class CDebugFont {
public:
    static constexpr int kCellWidth = 8;    // pixels
    static constexpr int kCellHeight = 12;  // pixels

    CDebugFont(Color foreground, Color background);

    /// Queues `text` with its top-left corner at a pixel. '\n' starts a new line.
    void Print(std::string_view text, int x, int y);
    /// Draws what is queued over the current camera's picture and empties the queue. The render states are kept.
    void Flush();

private:
    std::shared_ptr<CRaster> m_sheet;
    std::vector<Vertex2D> m_vertices;
};

}  // namespace kit
