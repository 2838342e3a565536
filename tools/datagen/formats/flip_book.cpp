/*
 * Turns a flip book into an XML tree and that tree into text. EncodeTxa writes the frame rate,
 * then the pages, then the frames. Frames and fragments name a page by its index in the book's
 * list, so pages must keep their order; AddRectangle checks that index for both.
 */
#include "tools/datagen/formats/flip_book.h"

#include "tools/datagen/formats/xml.h"
#include "tools/datagen/output.h"

namespace datagen {
namespace {

XmlElement& AddRectangle(XmlElement& parent, const char* name, const FlipBookFrame& frame, const FlipBook& book) {
    Require(frame.page >= 0 && frame.page < std::ssize(book.pages), "a frame shows the missing page %d", frame.page);
    return parent.Add(name, {{"page", frame.page},
                             {"minU", frame.uvMin.x},
                             {"minV", frame.uvMin.y},
                             {"maxU", frame.uvMax.x},
                             {"maxV", frame.uvMax.y}});
}

}  // namespace

// With 4 columns and 2 rows, column 1 of row 1 covers u 0.25 to 0.5 and v 0.5 to 1, and is frame 5
// of the result. No columns or no rows give an empty list.
std::vector<FlipBookFrame> GridFrames(int columns, int rows, int page) {
    const Vec2 cells(columns, rows);
    std::vector<FlipBookFrame> frames;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            frames.push_back({page, Vec2(column, row) / cells, Vec2(column + 1, row + 1) / cells});
        }
    }
    return frames;
}

std::string EncodeTxa(const FlipBook& book) {
    XmlElement root{"txa"};
    root.Add("fps", {{"value", book.framesPerSecond}});
    for (const FlipBookPage& page : book.pages) {
        Attributes& attributes = root.Add("page", {{"value", page.fileName}}).attributes;
        if (page.width > 0) attributes.push_back({"origWidth", page.width});
        if (page.height > 0) attributes.push_back({"origHeight", page.height});
    }
    for (const FlipBookFrame& frame : book.frames) {
        XmlElement& element = AddRectangle(root, "frame", frame, book);
        if (frame.offset != Vec3(0.0f)) {
            element.Add("offset", {{"x", frame.offset.x}, {"y", frame.offset.y}, {"z", frame.offset.z}});
        }
        if (!frame.name.empty()) element.Add("name", {{"value", frame.name}});
        for (const FlipBookFrame& fragment : frame.fragments) {
            Attributes& attributes = AddRectangle(element, "fragment", fragment, book).attributes;
            // A fragment's offset becomes attributes of its own element and is written even when
            // zero, whereas a frame's is a child element that a zero offset omits.
            attributes.insert(attributes.end(), {{"offsetX", fragment.offset.x}, {"offsetY", fragment.offset.y}});
        }
    }
    return EncodeXml(root);
}

}  // namespace datagen
