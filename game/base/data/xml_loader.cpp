/*
 * Turns the text of XML attributes into values, and settles what a fault costs. Two globals, the
 * current file name and the innermost CXmlDocumentScope, tell whether a player's file is being
 * read. If so, CXmlTag's readers take as much of a number as they can and say once what they
 * refuse, while a fault of the parse is kept in the scope. Otherwise each fault ends in
 * FatalError. The parse functions run the engine's parser, and the handlers they feed rely on the
 * globals staying set until the parse is over.
 */
#include "game/base/data/xml_loader.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <tuple>
#include <utility>

#include "engine/core/io/text.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/util/game_util.h"

namespace zb_skateboarding {
namespace {

// Not owned: it points to this literal, to a scope's m_name or to ParseFile's local string.
// Whoever sets it must put the old pointer back before that string dies.
const char* g_xmlFileName = "XML file";
// Null outside any scope, which means strict reading.
CXmlDocumentScope* g_scope = nullptr;

/// Hands a document on to its reader, and counts its elements.
class CElementCounter : public virtual IContentHandler {
public:
    explicit CElementCounter(IContentHandler& reader) : m_reader(reader) {}

    void StartElement(std::string_view name, IAttrGroup& attrs) override {
        // The root counts too, so a document with nothing inside its root gives 1.
        ++m_count;
        m_reader.StartElement(name, attrs);
    }
    void EndElement(std::string_view name) override { m_reader.EndElement(name); }
    void Characters(std::string_view text) override { m_reader.Characters(text); }
    void Comment(std::string_view text) override { m_reader.Comment(text); }

    size_t GetCount() const { return m_count; }

private:
    // Only referred to, so the reader must outlive the counter.
    IContentHandler& m_reader;
    size_t m_count = 0;
};

/// Takes a document in, and does nothing with it.
class CIgnoringReader : public virtual IContentHandler {
public:
    void StartElement(std::string_view /*name*/, IAttrGroup& /*attrs*/) override {}
};

/// The number at the start of `text`, after blanks and one sign, as far as it goes: 0 when there is none, nothing when
/// it is too large for `T`. `whole` tells whether blanks are all that follow it.
template <class T>
std::optional<T> ReadLeadingNumber(std::string_view text, bool& whole) {
    constexpr std::string_view kBlank = " \t\n\v\f\r";
    // For a text of blanks find_first_not_of gives npos, which min turns into the size;
    // remove_prefix must not go past the end.
    text.remove_prefix(std::min(text.find_first_not_of(kBlank), text.size()));
    const bool negative = text.starts_with('-');
    // from_chars takes no plus sign, so the sign is removed here and a minus applied at the end.
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    T value{};
    whole = false;
    // A second sign, as in "+-1", begins no number.
    if (text.starts_with('-') || text.starts_with('+')) return value;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) return std::nullopt;
    // No digits at all: the value is 0 with `whole` false, so the callers that take it also say
    // so.
    if (error != std::errc()) return T{};
    // In "12 px" the number ends before the blank, and "px" is left over: the value is 12, and
    // `whole` is false.
    whole = text.substr(end - text.data()).find_first_not_of(kBlank) == std::string_view::npos;
    return negative ? -value : value;
}

/// The line that a player's file's value gets, once in a run: the menus read the global file each time they show.
void SayValue(const std::string& sentence) {
    constexpr size_t kRememberedLines = 256;  // enough for any one file, and a bound for a run that reads thousands
    static std::set<std::string> said;
    const std::string line = Format("The file \"%s\": %s", GetXmlFileName(), sentence.c_str());
    if (said.contains(line)) return;
    // Once the set is full, a new line is still reported, but on each occurrence, as it is no
    // longer remembered.
    if (said.size() < kRememberedLines) said.insert(line);
    ReportProblem(line);
}

bool CheckParse(bool parsed, const std::string& error) {
    if (!parsed) {
        ReportXmlFault(error);
        // Reached only for a player's file, where the fault was kept in the scope instead of
        // ending the program.
        return false;
    }
    CheckEngineError();
    return true;
}

}  // namespace

std::string_view CXmlTag::GetText(std::string_view attribute) const {
    const std::optional<std::string_view> value = Find(attribute);
    if (value) return *value;
    // An attribute that is present but empty is no fault; only a missing one comes here.
    Fail("has no attribute \"" + std::string(attribute) + '"');
    return {};
}

float CXmlTag::GetFloat(std::string_view attribute) const {
    return ReadFloat(attribute).value_or(0);
}

int32_t CXmlTag::GetInt(std::string_view attribute) const {
    // The bounds are those of int32_t, so the cast loses nothing.
    return static_cast<int32_t>(GetInteger(attribute, INT32_MIN, INT32_MAX));
}

int64_t CXmlTag::GetInteger(std::string_view attribute, int64_t lowest, int64_t highest) const {
    // A refused number and a real 0 look alike here; ReadInteger keeps them apart.
    return ReadInteger(attribute, lowest, highest).value_or(0);
}

std::optional<float> CXmlTag::ReadFloat(std::string_view attribute, float lowest, float highest) const {
    if (IsMissingFromPlayersFile(attribute)) return std::nullopt;
    return ReadFloat(attribute, GetText(attribute), lowest, highest);
}

std::optional<float> CXmlTag::ReadFloat(std::string_view attribute, const NumberRange& range) const {
    return ReadFloat(attribute, GetText(attribute), range);
}

float CXmlTag::GetFloat(std::string_view attribute, const NumberRange& range) const {
    // The fallback is the value nearest to 0 within the range: 1 for a range from 1 to 10, -2 for
    // one from -5 to -2. So a refused number can't bring in a value out of bounds.
    return ReadFloat(attribute, range).value_or(std::clamp(0.0f, range.lowest, range.highest));
}

std::optional<float> CXmlTag::ReadFloat(std::string_view attribute, std::string_view text, float lowest,
                                        float highest) const {
    return ReadFloat(attribute, text, NumberRange{lowest, highest});
}

std::optional<float> CXmlTag::ReadFloat(std::string_view attribute, std::string_view text,
                                        const NumberRange& range) const {
    std::optional<float> value;
    bool whole = false;
    if (!CXmlDocumentScope::IsReadingPlayersFile()) {
        std::string why;
        value = ReadNumberIn(text, range, why);
        if (!value) RefuseValue(attribute, text, why);
        return value;
    } else if (const std::optional<double> leading = ReadLeadingNumber<double>(text, whole);
               !leading || !std::isfinite(*leading) || std::fabs(*leading) > FLT_MAX) {
        // from_chars also accepts "inf" and "nan", and a double holds 1e39, which a float can't.
        // They are refused before the cast.
        RefuseValue(attribute, text, "is not a finite number");
    } else {
        value = static_cast<float>(*leading);
    }
    // Both ends belong to the range. The check is for a player's file, as ReadNumberIn was given
    // the range in the strict branch.
    if (value && (*value < range.lowest || *value > range.highest)) {
        RefuseValue(attribute, text, DescribeOutside(range.lowest, range.highest, range.unit));
        return std::nullopt;
    }
    // "12abc" is taken as 12 and said. A refused value has had its sentence already and gets no
    // second one.
    if (value && !whole && CXmlDocumentScope::IsReadingPlayersFile())
        SayValue(Format("%s reads as %g, as far as it is a number.", DescribeValue(attribute, text).c_str(),
                        static_cast<double>(*value)));
    return value;
}

std::optional<int64_t> CXmlTag::ReadInteger(std::string_view attribute, int64_t lowest, int64_t highest) const {
    if (IsMissingFromPlayersFile(attribute)) return std::nullopt;
    return ReadInteger(attribute, GetText(attribute), lowest, highest);
}

bool CXmlTag::IsMissingFromPlayersFile(std::string_view attribute) const {
    // In the game's data the answer is false even for a missing attribute, so that the caller goes
    // on to GetText, which fails.
    if (Find(attribute) || !CXmlDocumentScope::IsReadingPlayersFile()) return false;
    // Said once, as missing; its field keeps what it held rather than read nothing as 0.
    std::ignore = GetText(attribute);
    return true;
}

std::optional<int64_t> CXmlTag::ReadInteger(std::string_view attribute, std::string_view text, int64_t lowest,
                                            int64_t highest) const {
    const std::string range = Format("%lld to %lld", static_cast<long long>(lowest), static_cast<long long>(highest));
    if (!CXmlDocumentScope::IsReadingPlayersFile()) {
        // The strict reading wants the whole text to be a number, where the one below takes
        // "12abc" as 12.
        const std::optional<int64_t> value = ormo::ReadInteger(text, lowest, highest);
        if (!value) RefuseValue(attribute, text, "is not a whole number from " + range);
        return value;
    }
    bool whole = false;
    const std::optional<int64_t> value = ReadLeadingNumber<int64_t>(text, whole);
    // Two cases share this refusal: digits too many for int64_t, which give no value, and a number
    // that was read but breaks the bounds. 5000000000 with a highest of 4294967295 is of the
    // second kind.
    if (!value || *value < lowest || *value > highest) {
        RefuseValue(attribute, text, "lies outside " + range);
        return std::nullopt;
    }
    if (!whole)
        SayValue(Format("%s reads as %lld, as far as it is a number.", DescribeValue(attribute, text).c_str(),
                        static_cast<long long>(*value)));
    return value;
}

// Returns only for a player's file, so a caller must still answer with no value after it.
void CXmlTag::RefuseValue(std::string_view attribute, std::string_view text, std::string_view why) const {
    if (!CXmlDocumentScope::IsReadingPlayersFile()) {
        FailValue(attribute, text, why);
        return;
    }
    SayValue(Format("%s %.*s; it is left out, and the rest of the file is read.",
                    DescribeValue(attribute, text).c_str(), static_cast<int>(why.size()), why.data()));
}

bool CXmlTag::GetBool(std::string_view attribute) const {
    return ParseBool(GetText(attribute));
}

void CXmlTag::Fail(std::string_view problem) const {
    const std::string sentence = "element \"" + std::string(m_name) + "\" " + std::string(problem);
    // In a player's file an element costs only itself: what it lacks is said, and the rest of the file is read. Its
    // name tells which of the file's many elements of its kind it is.
    if (CXmlDocumentScope::IsReadingPlayersFile()) {
        // Find, not GetText: for an element without a name GetText would call Fail again, without
        // end.
        const std::optional<std::string_view> name = Find("name");
        const std::string named = name ? " named \"" + Abbreviated(*name) + '"' : std::string();
        return SayValue("element \"" + std::string(m_name) + '"' + named + ' ' + std::string(problem) +
                        "; the rest of the file is read.");
    }
    ReportXmlFault(sentence + '.');
}

void CXmlTag::FailValue(std::string_view attribute, std::string_view text, std::string_view why) const {
    // Goes through ReportXmlFault, so that the message starts with the name of the file.
    ReportXmlFault(
        Format("%s %.*s.", DescribeValue(attribute, text).c_str(), static_cast<int>(why.size()), why.data()));
}

std::string CXmlTag::DescribeValue(std::string_view attribute, std::string_view text) const {
    return DescribeAttrValue(m_name, m_attributes, attribute, text);
}

// The outer name and scope are saved before the body replaces them, so scopes nest and must end in
// reverse order. The name is pointed to in m_name, not in the parameter, which is gone after the
// constructor.
CXmlDocumentScope::CXmlDocumentScope(std::string name, Mode mode)
    : m_name(std::move(name)), m_mode(mode), m_outerName(g_xmlFileName), m_outerScope(g_scope) {
    g_xmlFileName = m_name.c_str();
    g_scope = this;
}

CXmlDocumentScope::~CXmlDocumentScope() {
    g_xmlFileName = m_outerName;
    g_scope = m_outerScope;
}

// The names are compared as text, not as pointers. ParseFile sets its own copy of the name, and
// the scope opened for that file still applies.
bool CXmlDocumentScope::IsReadingPlayersFile() {
    // The innermost scope decides: a data file of another name, that a lenient load reads along the way, stays strict.
    return g_scope && g_scope->m_mode == kLenient && g_scope->m_name == g_xmlFileName;
}

bool CXmlDocumentScope::TakeFault(std::string_view problem) {
    if (!IsReadingPlayersFile()) return false;
    // Only the first fault is kept; later ones are dropped but still count as taken. LoadUserFile
    // reads it after the load, and an empty one means that the file was read to its end.
    if (g_scope->m_fault.empty()) g_scope->m_fault = std::string(problem);
    return true;
}

void ReportXmlFault(std::string_view problem) {
    if (CXmlDocumentScope::TakeFault(problem)) return;
    FatalError("%s error: %.*s\n", GetXmlFileName(), static_cast<int>(problem.size()), problem.data());
}

// In a player's file this marks the whole file as damaged, as it goes through ReportXmlFault and
// not through SayValue.
void ReportMissingFile(std::string_view what, std::string_view name, std::string_view path) {
    ReportXmlFault(Format("the %.*s \"%.*s\" names the file \"%.*s\", which isn't there.",
                          static_cast<int>(what.size()), what.data(), static_cast<int>(name.size()), name.data(),
                          static_cast<int>(path.size()), path.data()));
}

// Unlike ReportXmlFault, this leaves the scope's fault alone, so a player's file with an unknown
// unit isn't called damaged. The caller must go on with a neutral value, as GetFactor does with 1.
void ReportXmlValueFault(std::string_view sentence) {
    // In a player's file the value costs only itself, as a number does.
    if (CXmlDocumentScope::IsReadingPlayersFile())
        return SayValue(std::string(sentence) + " The value is read without it, and the rest of the file is read.");
    FatalError("Error parsing XML: %s: %.*s", GetXmlFileName(), static_cast<int>(sentence.size()), sentence.data());
}

namespace {

constexpr const char* kNothingInsideRoot = "the file holds nothing inside its root element.";

bool ParseFile(IContentHandler& handler, std::string_view fileName, bool requiresContent) {
    SmokeCheckAsset(fileName);
    const std::string name(fileName);
    // Set before the parse, so that what the handler reports names this file. A handler may load
    // another file on the way; that call puts this name back when it ends.
    const char* const outerName = std::exchange(g_xmlFileName, name.c_str());
    std::string error;
    const OrmoPtr<CElementCounter> counter = CreateObject<CElementCounter>(handler);
    bool parsed = CheckParse(ormo::ParseXmlFile(name, *counter, &error), error);
    // Asked only after a good parse, so a broken file gets one fault and not two.
    if (parsed && requiresContent && counter->GetCount() < 2) {
        ReportXmlFault(kNothingInsideRoot);
        parsed = false;  // only under a lenient scope: elsewhere that was fatal
    }
    // Must come after the last report and before `name` is destroyed. A return placed above it
    // would leave the global pointing to a dead string.
    g_xmlFileName = outerName;
    return parsed;
}

}  // namespace

bool ParseXmlFile(IContentHandler& handler, std::string_view fileName) {
    return ParseFile(handler, fileName, false);
}

bool ParseSettingsFile(IContentHandler& handler, std::string_view fileName) {
    return ParseFile(handler, fileName, true);
}

// Leaves the file name as it is, so messages carry that of the scope around it. This is how
// LoadUserFile's mended text is still read as a player's file.
bool ParseXmlBuffer(IContentHandler& handler, std::string_view text) {
    std::string error;
    return CheckParse(ParseXmlText(text, handler, &error), error);
}

void CheckSettingsText(std::string_view text) {
    // The counter only refers to its reader, so the reader is declared first and destroyed last.
    const OrmoPtr<CIgnoringReader> reader = CreateObject<CIgnoringReader>();
    const OrmoPtr<CElementCounter> counter = CreateObject<CElementCounter>(*reader);
    // A text that doesn't parse is not reported here; the check is only for an empty root.
    if (ParseXmlText(text, *counter) && counter->GetCount() < 2) ReportXmlFault(kNothingInsideRoot);
}

// The pointer holds only while the current scope or parse lasts; copy the text to keep it.
const char* GetXmlFileName() {
    return g_xmlFileName;
}

}  // namespace zb_skateboarding
