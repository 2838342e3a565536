#include "game/base/data/variable_loader.h"

#include <climits>
#include <cmath>
#include <cstdint>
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

/// A number's reading after its unit, which must leave it finite and in the member's range.
float ReadScalar(const CXmlTag& tag, std::string_view text, const CVariableParser::Range& range) {
    const std::optional<float> number = ReadFloat(text);
    if (!number) {
        tag.FailValue("value", text, "is not a finite number");
        return 0;
    }
    const float value = ConvertUnitValue(*number, tag.GetText("unit"));
    if (!std::isfinite(value)) {
        tag.FailValue("value", text, "is too large for a number once its unit is applied");
        return 0;
    }
    if (value < range.lowest || value > range.highest) {
        tag.FailValue("value", text,
                      Format("lies outside %g to %g once its unit is applied", static_cast<double>(range.lowest),
                             static_cast<double>(range.highest)));
        return 0;
    }
    return value;
}

float ReadComponent(const CXmlTag& tag, std::string_view marker, const CVariableParser::Range& range) {
    const std::string_view text = tag.GetText("value");
    const size_t position = text.find(marker);
    if (position == std::string_view::npos) {
        tag.Fail("has no \"" + std::string(marker) + "\" in its value");
        return 0;
    }
    const std::string_view component = text.substr(position + marker.size());
    return ReadScalar(tag, component.substr(0, component.find(',')), range);
}

/// Stores an element's value in a member, if the element is of the member's type; true when it was.
struct Store {
    const CXmlTag& tag;
    std::string_view type;
    const CVariableParser::Range& range;

    bool operator()(float* member) const {
        if (type != "scalar") return false;
        *member = ReadScalar(tag, tag.GetText("value"), range);
        return true;
    }
    template <std::integral T>
    bool operator()(T* member) const {
        if (type != "uint") return false;
        // Either sign, as the engine's variables read them: "4294967295" and "-1" give the same bits.
        const int64_t value = tag.GetInteger("value", INT32_MIN, UINT32_MAX);
        *member = static_cast<T>(ConvertUnitValueUint(static_cast<uint32_t>(value), tag.GetText("unit")));
        return true;
    }
    bool operator()(std::string* member) const {
        if (type != "string") return false;
        *member = tag.GetText("value");
        return true;
    }
    bool operator()(bool* member) const {
        if (type != "bool") return false;
        *member = tag.GetText("value") != "false" && tag.GetText("value") != "0";
        return true;
    }
    bool operator()(CVector3* member) const {
        if (type != "vector3") return false;
        *member = {ReadComponent(tag, "x=", range), ReadComponent(tag, "y=", range), ReadComponent(tag, "z=", range)};
        return true;
    }
    bool operator()(std::vector<float>* skills) const {
        if (type != "skillset") return false;
        const std::span<const float> bonus = FindEnv() ? Env().GetSkillBonus() : std::span<const float>();
        size_t index = 0;
        for (const std::string_view skill : {"air", "speed", "flip", "spin", "balance"}) {
            skills->push_back(tag.GetFloat(skill) + (index < bonus.size() ? bonus[index] : 0));
            ++index;
        }
        return true;
    }
    bool operator()(std::vector<std::string>* texts) const {
        if (type == "bio") AppendTexts(tag, {"fullname", "nickname", "stance", "birthday", "text"}, *texts);
        if (type == "levelDesc") AppendTexts(tag, {"levelName", "description", "lockedDescription"}, *texts);
        return type == "bio" || type == "levelDesc";
    }
    bool operator()(GoodieTexts* goodie) const {
        if (type != "Goodie") return false;
        *goodie = {};
        AppendTexts(tag, {"lockedGoodieName", "lockedText"}, goodie->locked);
        AppendTexts(tag, {"unlockedGoodieName", "unlockedText"}, goodie->unlocked);
        return true;
    }
};

void ReadScore(const CXmlTag& tag) {
    const int32_t id = FindNamedId(tag.GetText("anim")).value_or(0);
    ScoreTables& tables = Env().GetScoreTables();
    tables.points[id] = tag.GetFloat("points");
    if (tag.Find("bonus")) tables.bonus[id] = tag.GetFloat("bonus");
}

}  // namespace

bool CVariableParser::Parse(const CXmlTag& variable) const {
    const std::string_view name = variable.GetText("name");
    const Member* member = m_members.Find(name);
    if (!member) return false;
    const Range* range = m_ranges.Find(name);
    return std::visit(Store{variable, variable.GetText("type"), range ? *range : Range{}}, *member);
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
    m_requiresValues = readsScores && section.empty();
    m_depth = 0;
    m_taken = 0;
    const bool parsed = parse(*this, source);
    m_parser.RunPostLoadCallbacks();
    return parsed;
}

void CVariableLoader::OnElement(const CXmlTag& tag) {
    if (!m_insideSection) {
        m_insideSection = tag.Is(m_section);
    } else if (tag.Is("variable")) {
        m_taken += m_parser.Parse(tag);
    } else if (tag.Is("score") && m_readsScores && FindEnv()) {
        ReadScore(tag);
        ++m_taken;
    }
    ++m_depth;
}

void CVariableLoader::EndElement(std::string_view name) {
    if (name == m_section) m_insideSection = false;
    // A data file that sets nothing of what its reader binds, such as one cut down to its root, is as broken as one
    // that can't be parsed.
    if (--m_depth == 0 && m_requiresValues && m_taken == 0 && !m_parser.IsEmpty())
        ReportXmlFault("the file sets none of the variables that its reader takes.");
}

}  // namespace zb_skateboarding
