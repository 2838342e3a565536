#include "game/base/data/xml_loader.h"

#include <climits>
#include <utility>

#include "engine/core/io/text.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/util/game_util.h"

namespace zb_skateboarding {
namespace {

const char* g_xmlFileName = "XML file";
CXmlDocumentScope* g_scope = nullptr;

/// Hands a document on to its reader, and counts its elements.
class CElementCounter : public virtual IContentHandler {
public:
    explicit CElementCounter(IContentHandler& reader) : m_reader(reader) {}

    void StartElement(std::string_view name, IAttrGroup& attrs) override {
        ++m_count;
        m_reader.StartElement(name, attrs);
    }
    void EndElement(std::string_view name) override { m_reader.EndElement(name); }
    void Characters(std::string_view text) override { m_reader.Characters(text); }
    void Comment(std::string_view text) override { m_reader.Comment(text); }

    size_t GetCount() const { return m_count; }

private:
    IContentHandler& m_reader;
    size_t m_count = 0;
};

bool CheckParse(bool parsed, const std::string& error) {
    if (!parsed) {
        ReportXmlFault(error);
        return false;
    }
    CheckEngineError();
    return true;
}

}  // namespace

std::string_view CXmlTag::GetText(std::string_view attribute) const {
    const std::optional<std::string_view> value = Find(attribute);
    if (value) return *value;
    Fail("has no attribute \"" + std::string(attribute) + '"');
    return {};
}

float CXmlTag::GetFloat(std::string_view attribute) const {
    const std::string_view text = GetText(attribute);
    const std::optional<float> value = ReadFloat(text);
    if (!value) FailValue(attribute, text, "is not a finite number");
    return value.value_or(0);
}

int32_t CXmlTag::GetInt(std::string_view attribute) const {
    return static_cast<int32_t>(GetInteger(attribute, INT32_MIN, INT32_MAX));
}

int64_t CXmlTag::GetInteger(std::string_view attribute, int64_t lowest, int64_t highest) const {
    const std::string_view text = GetText(attribute);
    const std::optional<int64_t> value = ReadInteger(text, lowest, highest);
    if (!value) {
        FailValue(attribute, text,
                  Format("is not a whole number from %lld to %lld", static_cast<long long>(lowest),
                         static_cast<long long>(highest)));
    }
    return value.value_or(0);
}

bool CXmlTag::GetBool(std::string_view attribute) const {
    return ParseBool(GetText(attribute));
}

void CXmlTag::Fail(std::string_view problem) const {
    ReportXmlFault("element \"" + std::string(m_name) + "\" " + std::string(problem) + '.');
}

void CXmlTag::FailValue(std::string_view attribute, std::string_view text, std::string_view why) const {
    const std::string shown = Abbreviated(text);
    const std::optional<std::string_view> name = Find("name");
    const std::string named = name ? " named \"" + std::string(*name) + '"' : std::string();
    ReportXmlFault(Format("element \"%.*s\"%s: its \"%.*s\" \"%s\" %.*s.", static_cast<int>(m_name.size()),
                          m_name.data(), named.c_str(), static_cast<int>(attribute.size()), attribute.data(),
                          shown.c_str(), static_cast<int>(why.size()), why.data()));
}

CXmlDocumentScope::CXmlDocumentScope(std::string name, Mode mode)
    : m_name(std::move(name)), m_mode(mode), m_outerName(g_xmlFileName), m_outerScope(g_scope) {
    g_xmlFileName = m_name.c_str();
    g_scope = this;
}

CXmlDocumentScope::~CXmlDocumentScope() {
    g_xmlFileName = m_outerName;
    g_scope = m_outerScope;
}

bool CXmlDocumentScope::TakeFault(std::string_view problem) {
    // The innermost scope decides: a data file of another name, that a lenient load reads along the way, stays strict.
    if (!g_scope || g_scope->m_mode != kLenient || g_scope->m_name != g_xmlFileName) return false;
    if (g_scope->m_fault.empty()) g_scope->m_fault = std::string(problem);
    return true;
}

void ReportXmlFault(std::string_view problem) {
    if (CXmlDocumentScope::TakeFault(problem)) return;
    FatalError("%s error: %.*s\n", GetXmlFileName(), static_cast<int>(problem.size()), problem.data());
}

void ReportXmlValueFault(std::string_view sentence) {
    if (CXmlDocumentScope::TakeFault(sentence)) return;
    FatalError("Error parsing XML: %s: %.*s", GetXmlFileName(), static_cast<int>(sentence.size()), sentence.data());
}

namespace {

bool ParseFile(IContentHandler& handler, std::string_view fileName, bool requiresContent) {
    SmokeCheckAsset(fileName);
    const std::string name(fileName);
    const char* const outerName = std::exchange(g_xmlFileName, name.c_str());
    std::string error;
    const OrmoPtr<CElementCounter> counter = CreateObject<CElementCounter>(handler);
    if (CheckParse(ormo::ParseXmlFile(name, *counter, &error), error) && requiresContent && counter->GetCount() < 2)
        ReportXmlFault("the file holds nothing inside its root element.");
    g_xmlFileName = outerName;
    return true;
}

}  // namespace

bool ParseXmlFile(IContentHandler& handler, std::string_view fileName) {
    return ParseFile(handler, fileName, false);
}

bool ParseSettingsFile(IContentHandler& handler, std::string_view fileName) {
    return ParseFile(handler, fileName, true);
}

bool ParseXmlBuffer(IContentHandler& handler, std::string_view text) {
    std::string error;
    return CheckParse(ParseXmlText(text, handler, &error), error);
}

const char* GetXmlFileName() {
    return g_xmlFileName;
}

}  // namespace zb_skateboarding
