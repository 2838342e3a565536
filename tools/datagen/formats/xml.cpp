/*
 * Writes a tree of elements as indented XML text. Numbers become text as soon as a CValue is made,
 * so the recursive writer handles only strings and escapes attribute values on the way out.
 */
#include "tools/datagen/formats/xml.h"

#include <array>
#include <charconv>
#include <cmath>

#include "tools/datagen/output.h"

namespace datagen {
namespace {

// Tiny numbers are the longest: 1e-45 takes "0." and 45 decimals, 47 characters in all.
constexpr size_t kMaxFloatLength = 64;  // Without an exponent.

void AppendEscaped(std::string& text, std::string_view value) {
    for (const char c : value) {
        switch (c) {
            case '&': text += "&amp;"; break;
            case '<': text += "&lt;"; break;
            case '>': text += "&gt;"; break;
            case '"': text += "&quot;"; break;
            // An XML parser turns a raw line break or tab in an attribute into a space, so both go
            // out as character references.
            case '\n': text += "&#10;"; break;
            case '\t': text += "&#9;"; break;
            default: text += c;
        }
    }
}

// Each level adds one tab. An element without children closes itself; otherwise its end tag
// returns to the depth of its start tag.
void AppendElement(std::string& text, const XmlElement& element, size_t depth) {
    text.append(depth, '\t').append("<" + element.name);
    for (const auto& [name, value] : element.attributes) {
        text += " " + name + "=\"";
        AppendEscaped(text, value.GetText());
        text += '"';
    }
    if (element.children.empty()) {
        text += "/>\n";
        return;
    }
    text += ">\n";
    for (const XmlElement& child : element.children) AppendElement(text, child, depth + 1);
    text.append(depth, '\t').append("</" + element.name + ">\n");
}

}  // namespace

CValue::CValue(float number) : m_type("float") {
    // Infinity and NaN would come out as words rather than digits.
    Require(std::isfinite(number), "an attribute's number is not finite");
    std::array<char, kMaxFloatLength> digits;
    m_text.assign(digits.data(), std::to_chars(digits.begin(), digits.end(), number, std::chars_format::fixed).ptr);
}

std::string EncodeXml(const XmlElement& root) {
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n";
    AppendElement(text, root, 0);
    return text;
}

}  // namespace datagen
