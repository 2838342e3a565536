#include "game/base/data/variable_loader.h"

#include <initializer_list>

#include "engine/core/io/text.h"
#include "game/base/data/name_tables.h"
#include "game/base/data/units.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/game_env.h"

namespace zb_skateboarding {
namespace {

using Names = std::initializer_list<std::string_view>;

void AppendTexts(const CXmlTag& tag, Names attributes, std::vector<std::string>& texts) {
    for (const std::string_view attribute : attributes) texts.emplace_back(tag.GetText(attribute));
}

float ReadComponent(const CXmlTag& tag, std::string_view marker) {
    const std::string_view text = tag.GetText("value");
    const size_t position = text.find(marker);
    if (position == std::string_view::npos) {
        tag.Fail("has no \"" + std::string(marker) + "\" in its value");
        return 0;
    }
    return ConvertUnitValue(TextToFloat(text.substr(position + marker.size())), tag.GetText("unit"));
}

/// Stores an element's value in a member, if the element is of the member's type.
struct Store {
    const CXmlTag& tag;
    std::string_view type;

    void operator()(float* member) const {
        if (type == "scalar") *member = ConvertUnitValue(tag.GetFloat("value"), tag.GetText("unit"));
    }
    template <std::integral T>
    void operator()(T* member) const {
        if (type == "uint") *member = static_cast<T>(ConvertUnitValueUint(tag.GetInt("value"), tag.GetText("unit")));
    }
    void operator()(std::string* member) const {
        if (type == "string") *member = tag.GetText("value");
    }
    void operator()(bool* member) const {
        if (type == "bool") *member = tag.GetText("value") != "false" && tag.GetText("value") != "0";
    }
    void operator()(CVector3* member) const {
        if (type == "vector3") *member = {ReadComponent(tag, "x="), ReadComponent(tag, "y="), ReadComponent(tag, "z=")};
    }
    void operator()(std::vector<float>* skills) const {
        if (type != "skillset") return;
        const std::span<const float> bonus = FindEnv() ? Env().GetSkillBonus() : std::span<const float>();
        size_t index = 0;
        for (const std::string_view skill : {"air", "speed", "flip", "spin", "balance"}) {
            skills->push_back(tag.GetFloat(skill) + (index < bonus.size() ? bonus[index] : 0));
            ++index;
        }
    }
    void operator()(std::vector<std::string>* texts) const {
        if (type == "bio") AppendTexts(tag, {"fullname", "nickname", "stance", "birthday", "text"}, *texts);
        if (type == "levelDesc") AppendTexts(tag, {"levelName", "description", "lockedDescription"}, *texts);
    }
    void operator()(GoodieTexts* goodie) const {
        if (type != "Goodie") return;
        *goodie = {};
        AppendTexts(tag, {"lockedGoodieName", "lockedText"}, goodie->locked);
        AppendTexts(tag, {"unlockedGoodieName", "unlockedText"}, goodie->unlocked);
    }
};

void ReadScore(const CXmlTag& tag) {
    const int32_t id = FindNamedId(tag.GetText("anim")).value_or(0);
    ScoreTables& tables = Env().GetScoreTables();
    tables.points[id] = tag.GetFloat("points");
    if (tag.Find("bonus")) tables.bonus[id] = tag.GetFloat("bonus");
}

}  // namespace

void CVariableParser::Parse(const CXmlTag& variable) const {
    if (const Member* member = m_members.Find(variable.GetText("name"))) {
        std::visit(Store{variable, variable.GetText("type")}, *member);
    }
}

void CVariableParser::RunPostLoadCallbacks() const {
    for (const auto& callback : m_callbacks) {
        if (!callback()) return;
    }
}

bool CVariableLoader::LoadFile(std::string_view fileName, std::string_view section) {
    return Load(zb_skateboarding::ParseXmlFile, fileName, section, true);
}

bool CVariableLoader::LoadBuffer(std::string_view text, std::string_view section) {
    return Load(ParseXmlBuffer, text, section, false);
}

bool CVariableLoader::LoadUserFile(std::string_view fileName) {
    const CXmlDocumentScope scope(std::string(fileName), CXmlDocumentScope::kLenient);
    Load(zb_skateboarding::ParseXmlFile, fileName, {}, false);
    if (scope.GetFault().empty()) return true;
    ReportProblem(Format("The file \"%.*s\" is damaged: %s", static_cast<int>(fileName.size()), fileName.data(),
                         scope.GetFault().c_str()));
    return false;
}

bool CVariableLoader::Load(bool (*parse)(IContentHandler&, std::string_view), std::string_view source,
                           std::string_view section, bool readsScores) {
    m_section = section;
    m_insideSection = section.empty();
    m_readsScores = readsScores;
    const bool parsed = parse(*this, source);
    m_parser.RunPostLoadCallbacks();
    return parsed;
}

void CVariableLoader::OnElement(const CXmlTag& tag) {
    if (!m_insideSection) {
        m_insideSection = tag.Is(m_section);
    } else if (tag.Is("variable")) {
        m_parser.Parse(tag);
    } else if (tag.Is("score") && m_readsScores && FindEnv()) {
        ReadScore(tag);
    }
}

void CVariableLoader::EndElement(std::string_view name) {
    if (name == m_section) m_insideSection = false;
}

}  // namespace zb_skateboarding
