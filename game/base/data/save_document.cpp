/*
 * Builds a saved document as one growing string, and tells whether a text can be read back. The
 * write operations only append, so they must be called in document order, with IsStorable last, as
 * it parses the result. For reading, MendDocument asks the parser for a fault, cuts out the piece
 * around it and asks again until none is left. MendPlayersDocument adds a report of what was lost.
 */
#include "game/base/data/save_document.h"

#include <functional>
#include <set>

#include "engine/core/io/text.h"
#include "engine/core/xml/iparser.h"
#include "engine/core/xml/xml_writer.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/fwd.h"
#include "platform/os/clock.h"

namespace zb_skateboarding {
namespace {

// Gives the parser something to call, so that a parse can serve as a mere check.
class CIgnoringHandler : public virtual IContentHandler {
    void StartElement(std::string_view /*name*/, IAttrGroup& /*attributes*/) override {}
};

}  // namespace

void CSaveDocument::WriteHeader(std::string_view comment) {
    m_text += "<?xml version=\"1.0\" ?>\n<!-- ";
    for (const char c : comment) {
        // XML allows no "--" inside a comment.
        if (c == '-' && m_text.back() == '-') m_text += ' ';
        m_text += c;
    }
    m_text += " -->\n";
}

void CSaveDocument::Open(std::string_view element) {
    m_text.append("<").append(element).append(">\n");
}

// Nothing tracks which elements are open, and names go in unescaped. A missing or crossed Close
// shows only when IsStorable parses the text.
void CSaveDocument::Close(std::string_view element, std::string_view ending) {
    m_text.append("</").append(element).append(">").append(ending);
}

void CSaveDocument::WriteElement(std::string_view name, std::initializer_list<Attribute> attributes, Layout layout) {
    m_text.append(layout.indent).append("<").append(name);
    for (const auto& [attribute, value] : attributes) {
        if (attribute.empty()) continue;
        m_text.append(" ").append(attribute).append("=\"").append(CXmlWriter::EscapeAttrValue(value)).append("\"");
    }
    m_text += layout.ending;
}

void CSaveDocument::WriteBool(std::string_view name, bool value, Layout layout) {
    WriteElement("variable", {{"name", name}, {"type", "bool"}, {"value", value ? "true" : "false"}}, layout);
}

void CSaveDocument::WriteUint(std::string_view name, uint32_t value) {
    // The bits are written as a signed number: 4294967295 becomes "-1", which CVariableLoader
    // reads back as the same bits.
    const std::string text = std::to_string(static_cast<int32_t>(value));
    WriteElement("variable", {{"name", name}, {"type", "uint"}, {"value", text}, {"unit", "number"}});
}

void CSaveDocument::WriteScalar(std::string_view name, float value) {
    // "%f" keeps six digits after the point, so 0.0000001 is saved as 0.000000.
    WriteElement("variable", {{"name", name}, {"type", "scalar"}, {"value", Format("%f", value)}, {"unit", "number"}});
}

void CSaveDocument::WriteString(std::string_view name, std::string_view value) {
    WriteElement("variable", {{"name", name}, {"type", "string"}, {"value", value}});
}

bool CSaveDocument::IsStorable() const {
    // The bound is strict because a zero must follow the text: 102399 bytes fit, 102400 don't.
    return m_text.size() < kSaveDocumentSize && IsWellFormedXml(m_text);
}

bool IsWellFormedXml(std::string_view text) {
    return ParseXmlText(text, *CreateObject<CIgnoringHandler>());
}

std::optional<MendedDocument> MendDocument(std::string_view text) {
    // A file full of faults is damaged as a whole; this bound also keeps the work within some thousand parses.
    constexpr size_t kMostLeftOut = 1024;
    // Padding after the first zero would count as a fault. Without a zero, find gives npos and the
    // whole text stays.
    MendedDocument mended{std::string(text.substr(0, text.find('\0')))};
    std::string& mending = mended.text;
    for (std::string why;; why.clear()) {
        const std::optional<size_t> at = ormo::FindXmlFault(mending, &why);
        if (!at) return mended;
        if (*at >= mending.size() || mended.leftOut == kMostLeftOut) return std::nullopt;
        const size_t open = mending.rfind('<', *at);
        if (open == std::string::npos) return std::nullopt;
        const size_t tagEnd = mending.find('>', open);
        size_t from = open;
        size_t to = tagEnd == std::string::npos ? std::string::npos : tagEnd + 1;
        if (tagEnd < *at) {
            // In the text after a tag, which no reader of the saves takes: that text goes.
            from = tagEnd + 1;
            // With a start tag in bytes 0 to 2, text in 3 to 5 and a fault at 4, the tag ends at 2
            // and the next one opens at 6, so bytes 3 to 5 go and both tags stay.
            to = mending.find('<', *at);
        }
        if (to == std::string::npos) return std::nullopt;
        if (mended.leftOut++ == 0) mended.firstFault = why;
        // The cut shifts all later offsets, so the next pass parses again from the start.
        mending.erase(from, to - from);
    }
}

std::optional<MendedDocument> MendPlayersDocument(std::string_view fileName, std::string_view text) {
    std::optional<MendedDocument> mended = MendDocument(text);
    if (!mended) return std::nullopt;
    const std::string said = Format(
        "The file \"%.*s\": %zu of its pieces are not well-formed XML (the first: %s); they are left out, and the "
        "rest of the file is read.",
        static_cast<int>(fileName.size()), fileName.data(), mended->leftOut, mended->firstFault.c_str());
    // The menus read the global file each time they show.
    static std::set<std::string> told;
    // The hash of the text is part of the key, so a file that has changed is reported again even
    // if the sentence is the same.
    if (told.insert(said + '\0' + std::to_string(std::hash<std::string_view>()(text))).second) ReportProblem(said);
    return mended;
}

std::string FormatToday() {
    const platform::CalendarTime now = platform::GetLocalTime();
    return Format("%02d/%02d/%02d", now.month, now.day, now.year % 100);
}

}  // namespace zb_skateboarding
