/// The text of a saved document while it is written. The operations escape the values they are given.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zb_skateboarding {

/// Bytes in a saved file's data: the text, a zero, and padding.
constexpr uint32_t kSaveDocumentSize = 102400;

class CSaveDocument {
public:
    using Attribute = std::pair<std::string_view, std::string_view>;
    /// Which blanks an element's line has. A few differ from the rest, and stay so that saved text keeps its form.
    struct Layout {
        std::string_view indent;
        std::string_view ending;
    };
    static constexpr Layout kPlain{"\t", "/>\n"};
    static constexpr Layout kSpaced{"\t", " />\n"};

    /// The XML declaration and a comment.
    void WriteHeader(std::string_view comment);
    void Open(std::string_view element);
    void Close(std::string_view element, std::string_view ending = "\n");
    /// An element without children, on a line of its own. An attribute without a name is left out.
    void WriteElement(std::string_view name, std::initializer_list<Attribute> attributes, Layout layout = kPlain);

    /// "variable" elements, as CVariableLoader reads them.
    void WriteBool(std::string_view name, bool value, Layout layout = kPlain);
    void WriteUint(std::string_view name, uint32_t value);
    void WriteScalar(std::string_view name, float value);
    void WriteString(std::string_view name, std::string_view value);

    const std::string& GetText() const { return m_text; }
    /// Whether it fits a saved file and can be read back.
    [[nodiscard]] bool IsStorable() const;

private:
    std::string m_text;
};

[[nodiscard]] bool IsWellFormedXml(std::string_view text);

/// A player's document that doesn't parse, mended by leaving out each piece at fault until it does: the tag that holds
/// a byte which UTF-8 never has, or that nests past the parser's bound, an end tag that is left over by that, a run of
/// text between tags. So a fault costs its element, not the file.
struct MendedDocument {
    std::string text;
    size_t leftOut = 0;      ///< pieces
    std::string firstFault;  ///< as the parser says it
};
/// Nothing when it can't be mended so: a text that ends too soon, or more faults than a damaged file would hold.
[[nodiscard]] std::optional<MendedDocument> MendDocument(std::string_view text);
/// The same, and what was left out said once a run for what the file held (see `ReportProblem`).
[[nodiscard]] std::optional<MendedDocument> MendPlayersDocument(std::string_view fileName, std::string_view text);
/// The local date as MM/DD/YY.
std::string FormatToday();

}  // namespace zb_skateboarding
