/// Reading the game's XML data. Anything wrong with a data file is a fatal error that names the file, unless a lenient
/// `CXmlDocumentScope` is open.
#pragma once

#include <cfloat>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/xml/iparser.h"
#include "engine/core/xml/xml_number.h"
#include "game/base/fwd.h"

namespace zb_skateboarding {

/// One start tag, valid during the call that hands it over.
class CXmlTag {
public:
    CXmlTag(std::string_view name, const IAttrGroup& attributes) : m_name(name), m_attributes(attributes) {}

    [[nodiscard]] bool Is(std::string_view name) const { return m_name == name; }
    std::optional<std::string_view> Find(std::string_view attribute) const { return m_attributes.FindValue(attribute); }

    /// For these the attribute is required; under a lenient scope a missing one reads as empty. Their numbers are
    /// read as `ReadFloat` and `ReadInteger` read them, and give 0 where those give nothing.
    std::string_view GetText(std::string_view attribute) const;
    float GetFloat(std::string_view attribute) const;
    int32_t GetInt(std::string_view attribute) const;
    int64_t GetInteger(std::string_view attribute, int64_t lowest, int64_t highest) const;
    /// True for exactly "true".
    [[nodiscard]] bool GetBool(std::string_view attribute) const;

    /// A number for a field that holds `lowest` to `highest`: the value of `attribute` (required), or `text`, a piece
    /// of it. The two kinds of file read it by their own rule.
    /// - The game's data: the whole of the text, but for blanks around it and one sign, must be the number, finite and
    ///   in range; anything else is a fatal error that names the file, the element, the attribute and the text.
    /// - A player's file (under a lenient scope): the number is read as far as the text is numeric, 0 when nothing is.
    ///   One that lies outside the range, or that no float or 64 bits can hold, is not taken, so that the field keeps
    ///   what it held. Either is said in one line that names the file, the element, the attribute and the text; it
    ///   costs nothing else in the file.
    /// Nothing when the number is not taken, or when a player's file lacks the attribute, which is said.
    std::optional<float> ReadFloat(std::string_view attribute, float lowest = -FLT_MAX, float highest = FLT_MAX) const;
    std::optional<float> ReadFloat(std::string_view attribute, std::string_view text, float lowest = -FLT_MAX,
                                   float highest = FLT_MAX) const;
    std::optional<float> ReadFloat(std::string_view attribute, const NumberRange& range) const;
    std::optional<float> ReadFloat(std::string_view attribute, std::string_view text, const NumberRange& range) const;
    /// The same for a number that the file must hold, whose message names the range in its unit. Where it is not
    /// taken (a player's file) it reads as the nearest of the range to 0.
    float GetFloat(std::string_view attribute, const NumberRange& range) const;
    std::optional<int64_t> ReadInteger(std::string_view attribute, int64_t lowest, int64_t highest) const;
    std::optional<int64_t> ReadInteger(std::string_view attribute, std::string_view text, int64_t lowest,
                                       int64_t highest) const;
    /// A value that its field can't hold, such as a number that lies outside it once its unit is applied, by the same
    /// rules: fatal in the game's data, said in a player's file, whose field keeps what it held.
    void RefuseValue(std::string_view attribute, std::string_view text, std::string_view why) const;

    /// A fatal error that names the file and this element. Returns only under a lenient scope.
    void Fail(std::string_view problem) const;
    /// The same for the text of an attribute, and why it is wrong: "is not a finite number".
    void FailValue(std::string_view attribute, std::string_view text, std::string_view why) const;

private:
    /// True, having said so, when a player's file lacks the attribute: its field keeps what it held.
    bool IsMissingFromPlayersFile(std::string_view attribute) const;
    /// The element, its name, the attribute and the text: "element "variable" named "a": its "value" "b"".
    std::string DescribeValue(std::string_view attribute, std::string_view text) const;

    std::string_view m_name;
    const IAttrGroup& m_attributes;
};

/// The base of the game's content handlers.
class CXMLLoader : public virtual IContentHandler {
public:
    void StartElement(std::string_view name, IAttrGroup& attributes) final { OnElement({name, attributes}); }

protected:
    virtual void OnElement(const CXmlTag& tag) = 0;
};

/// Names a document read from memory in the messages, while it lives. A lenient one also takes the first fault of the
/// documents parsed meanwhile instead of ending the game: a parse answers false, a missing attribute reads as empty and
/// the loaders go on, so that whatever they filled must then be thrown away. For the user's files, which may be
/// damaged. A number that such a file's field can't take is no fault of the file: it costs only itself (`ReadFloat`).
class CXmlDocumentScope {
public:
    enum Mode { kStrict, kLenient };

    explicit CXmlDocumentScope(std::string name, Mode mode = kStrict);
    ~CXmlDocumentScope();
    CXmlDocumentScope(const CXmlDocumentScope&) = delete;
    CXmlDocumentScope& operator=(const CXmlDocumentScope&) = delete;

    /// Empty while there is none.
    const std::string& GetFault() const { return m_fault; }

    /// Whether the innermost scope is lenient and reads the file being parsed: a player's file.
    [[nodiscard]] static bool IsReadingPlayersFile();

private:
    friend void ReportXmlFault(std::string_view problem);
    friend void ReportXmlValueFault(std::string_view sentence);
    /// True when the innermost scope is lenient and reads the file being parsed: it keeps its first fault.
    [[nodiscard]] static bool TakeFault(std::string_view problem);

    std::string m_name;
    Mode m_mode;
    std::string m_fault;
    const char* m_outerName;
    CXmlDocumentScope* m_outerScope;
};

/// A fault of the file being parsed, which the message names: fatal, or recorded by the lenient scope that is open.
void ReportXmlFault(std::string_view problem);
/// The same for a file that an element names and that isn't there: "the sound "BAIL" names the file "Sfx/x.wav",
/// which isn't there." `what` is the kind of thing the element defines.
void ReportMissingFile(std::string_view what, std::string_view name, std::string_view path);
/// The same for a value that the game can't read, such as an unknown unit: the message reads "Error parsing XML: ",
/// the file, ": " and `sentence`.
void ReportXmlValueFault(std::string_view sentence);

/// Both answer true, or never return: a malformed document, or an engine error logged meanwhile, is fatal. Under a
/// lenient scope a malformed document answers false.
[[nodiscard]] bool ParseXmlFile(IContentHandler& handler, std::string_view fileName);
/// The same for one of the game's settings files, which always holds something inside its root: one cut down to its
/// root is as broken as one that doesn't parse.
[[nodiscard]] bool ParseSettingsFile(IContentHandler& handler, std::string_view fileName);
[[nodiscard]] bool ParseXmlBuffer(IContentHandler& handler, std::string_view text);
/// For a settings file of the game's that is read as text, such as a default tour: one cut down to its root is a
/// fault of the file that the open scope names, as `ParseSettingsFile` finds it. Text that doesn't parse is left to
/// its reader.
void CheckSettingsText(std::string_view text);

/// The file being parsed, for messages; "XML file" when there is none.
const char* GetXmlFileName();

}  // namespace zb_skateboarding
