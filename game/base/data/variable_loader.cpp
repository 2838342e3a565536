#include "game/base/data/variable_loader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <tuple>

#include "engine/core/io/byte_reader.h"
#include "engine/core/io/stream_manager.h"
#include "engine/core/io/text.h"
#include "game/base/data/characters.h"
#include "game/base/data/name_tables.h"
#include "game/base/data/save_document.h"
#include "game/base/data/units.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/game_env.h"

namespace zb_skateboarding {
namespace {

using Names = std::initializer_list<std::string_view>;

void AppendTexts(const CXmlTag& tag, Names attributes, std::vector<std::string>& texts) {
    for (const std::string_view attribute : attributes) texts.emplace_back(tag.GetText(attribute));
}

/// The unit of a number. A player's file that lacks it says so once, and its number is taken as it stands.
std::string_view GetUnit(const CXmlTag& tag) {
    if (tag.Find("unit") || !CXmlDocumentScope::IsReadingPlayersFile()) return tag.GetText("unit");
    std::ignore = tag.GetText("unit");
    return "number";
}

/// A number's reading after its unit, which must leave it finite and in the member's range, which a refusal names in
/// the number's unit. Nothing when it is not taken (see `CXmlTag::ReadFloat`).
std::optional<float> ReadScalar(const CXmlTag& tag, std::string_view text, const CVariableParser::Range& range) {
    const std::optional<float> number = tag.ReadFloat("value", text);
    if (!number) return std::nullopt;
    const std::string_view unit = GetUnit(tag);
    const float value = ConvertUnitValue(*number, unit);
    if (!std::isfinite(value)) {
        tag.RefuseValue("value", text, "is too large for a number once its unit is applied");
        return std::nullopt;
    }
    if (value < range.lowest || value > range.highest) {
        // Told in the unit that the author wrote, not in the member's own.
        const double perUnit = ConvertUnitValue(1, unit);
        tag.RefuseValue("value", text, DescribeOutside(range.lowest / perUnit, range.highest / perUnit, unit));
        return std::nullopt;
    }
    return value;
}

std::optional<float> ReadComponent(const CXmlTag& tag, std::string_view marker, const CVariableParser::Range& range) {
    const std::string_view text = tag.GetText("value");
    const size_t position = text.find(marker);
    if (position == std::string_view::npos) {
        tag.Fail("has no \"" + std::string(marker) + "\" in its value");
        return std::nullopt;
    }
    const std::string_view component = text.substr(position + marker.size());
    return ReadScalar(tag, component.substr(0, component.find(',')), range);
}

template <class T>
void TakeValue(T& member, const std::optional<T>& value) {
    if (value) member = *value;
}

/// Stores an element's value in a member, if the element is of the member's type; true when it was.
struct Store {
    const CXmlTag& tag;
    std::string_view type;
    const CVariableParser::Range* range;  ///< Null when none is bound.

    CVariableParser::Range Bounds() const { return range ? *range : CVariableParser::Range(); }

    bool operator()(float* member) const {
        if (type != "scalar") return false;
        TakeValue(*member, ReadScalar(tag, tag.GetText("value"), Bounds()));
        return true;
    }
    template <std::integral T>
    bool operator()(T* member) const {
        if (type != "uint") return false;
        // Either sign, as the engine's variables read them: "4294967295" and "-1" give the same bits. A range bound
        // with the member applies to the number as it is written.
        const int64_t lowest = range ? static_cast<int64_t>(std::max<double>(range->lowest, INT32_MIN)) : INT32_MIN;
        const int64_t highest = range ? static_cast<int64_t>(std::min<double>(range->highest, UINT32_MAX)) : UINT32_MAX;
        const std::optional<int64_t> value = tag.ReadInteger("value", lowest, highest);
        if (value) *member = static_cast<T>(ConvertUnitValueUint(static_cast<uint32_t>(*value), GetUnit(tag)));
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
        TakeValue(member->x, ReadComponent(tag, "x=", Bounds()));
        TakeValue(member->y, ReadComponent(tag, "y=", Bounds()));
        TakeValue(member->z, ReadComponent(tag, "z=", Bounds()));
        return true;
    }
    bool operator()(std::vector<float>* skills) const {
        if (type != "skillset") return false;
        const std::span<const float> bonus = FindEnv() ? Env().GetSkillBonus() : std::span<const float>();
        size_t index = 0;
        for (const std::string_view skill : {"air", "speed", "flip", "spin", "balance"}) {
            const float value = tag.ReadFloat(skill, 0, kMaxSkill).value_or(0);
            skills->push_back(value + (index < bonus.size() ? bonus[index] : 0));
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

/// Points are never taken away. A hundred thousand, some sixty times the dearest trick, leaves room for any tuning.
constexpr NumberRange kTrickPoints{0, 100'000, "points"};

void ReadScore(const CXmlTag& tag) {
    const std::string_view anim = tag.GetText("anim");
    const std::optional<int32_t> id = FindNamedId(anim);
    if (!id) {
        tag.RefuseValue("anim", anim, "is not the name of a trick or an animation");
        return;
    }
    ScoreTables& tables = Env().GetScoreTables();
    TakeValue(tables.points[*id], tag.ReadFloat("points", kTrickPoints));
    if (tag.Find("bonus")) TakeValue(tables.bonus[*id], tag.ReadFloat("bonus", kTrickPoints));
}

}  // namespace

bool CVariableParser::Parse(const CXmlTag& variable) const {
    const std::string_view name = variable.GetText("name");
    const Member* member = m_members.Find(name);
    if (!member) return false;
    const std::string_view type = variable.GetText("type");
    // In a player's file a variable without its value keeps what its member holds, as one that its member can't
    // hold does; what it lacks is said once.
    constexpr std::string_view kTypesWithAValue[] = {"scalar", "uint", "string", "bool", "vector3"};
    if (CXmlDocumentScope::IsReadingPlayersFile() && !variable.Find("value") &&
        std::ranges::find(kTypesWithAValue, type) != std::end(kTypesWithAValue)) {
        std::ignore = variable.GetText("value");
        return false;
    }
    return std::visit(Store{variable, type, m_ranges.Find(name)}, *member);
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
    // A piece of it that doesn't parse costs only itself.
    const auto streams = GetSystemPtr<CStreamManager>();
    const auto bytes = streams ? streams->ReadFile(fileName) : std::nullopt;
    const std::optional<MendedDocument> mended = bytes && !IsWellFormedXml(ormo::AsText(*bytes))
                                                     ? MendPlayersDocument(fileName, ormo::AsText(*bytes))
                                                     : std::nullopt;
    if (mended) {
        // The scope keeps the fault, which is told below.
        (void)Load(ParseXmlBuffer, mended->text, {}, false);
    } else {
        (void)Load(zb_skateboarding::ParseXmlFile, fileName, {}, false);
    }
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
