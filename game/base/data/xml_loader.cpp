#include "game/base/data/xml_loader.h"

#include <utility>

#include "engine/core/io/text.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/util/game_util.h"

namespace zb_skateboarding {
namespace {

const char* g_xmlFileName = "XML file";

bool CheckParse(bool parsed, const std::string& error) {
    if (!parsed) FatalError("%s error: %s\n", GetXmlFileName(), error.c_str());
    CheckEngineError();
    return true;
}

}  // namespace

std::string_view CXmlTag::GetText(std::string_view attribute) const {
    const std::optional<std::string_view> value = Find(attribute);
    if (!value) Fail("has no attribute \"" + std::string(attribute) + '"');
    return *value;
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
    FatalError("%s error: element \"%s\" %s.\n", GetXmlFileName(), std::string(m_name).c_str(),
               std::string(problem).c_str());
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
