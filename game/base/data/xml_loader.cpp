#include "game/base/data/xml_loader.h"

#include <utility>

#include "engine/core/io/text.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/util/game_util.h"

namespace zb_skateboarding {
namespace {

const char* g_xmlFileName = "XML file";
CXmlDocumentScope* g_scope = nullptr;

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
    return TextToFloat(GetText(attribute));
}

int32_t CXmlTag::GetInt(std::string_view attribute) const {
    return TextToInt(GetText(attribute));
}

bool CXmlTag::GetBool(std::string_view attribute) const {
    return ParseBool(GetText(attribute));
}

void CXmlTag::Fail(std::string_view problem) const {
    ReportXmlFault("element \"" + std::string(m_name) + "\" " + std::string(problem) + '.');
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

bool ParseXmlFile(IContentHandler& handler, std::string_view fileName) {
    SmokeCheckAsset(fileName);
    const std::string name(fileName);
    const char* const outerName = std::exchange(g_xmlFileName, name.c_str());
    std::string error;
    CheckParse(ormo::ParseXmlFile(name, handler, &error), error);
    g_xmlFileName = outerName;
    return true;
}

bool ParseXmlBuffer(IContentHandler& handler, std::string_view text) {
    std::string error;
    return CheckParse(ParseXmlText(text, handler, &error), error);
}

const char* GetXmlFileName() {
    return g_xmlFileName;
}

}  // namespace zb_skateboarding
