// How CTourData is written as the children of "tour_info", and read back.

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "engine/core/io/text.h"
#include "game/base/data/save_document.h"
#include "game/base/data/xml_loader.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/options/menu_options.h"
#include "game/base/tricks/trick_manager.h"
#include "game/save/custom_skater_record.h"
#include "game/save/tokens.h"
#include "game/save/tour_data.h"
#include "game/save/unlockables_mgr.h"

namespace zb_skateboarding {
namespace {

constexpr IdRange kTourLevels{0, kTutorialLevel - 1};
/// A skill of 1 to 10 is stored as one digit.
constexpr int32_t kLowestSkill = 1;
constexpr IdRange kStoredSkills{0, 9};

struct CustomText {
    std::string_view name;
    std::string CustomSkaterRecord::*member;
};

struct CustomNumber {
    std::string_view name;
    int32_t CustomSkaterRecord::*member;
    IdRange valid;
};

constexpr CustomText kCustomNames[] = {
    {"m_strCustomFirstName", &CustomSkaterRecord::firstName},
    {"m_strCustomLastName", &CustomSkaterRecord::lastName},
};
constexpr CustomNumber kCustomNumbers[] = {
    {"m_eCustomBMonth", &CustomSkaterRecord::birthMonth, {0, 11}},
    {"m_uiCustomBDay", &CustomSkaterRecord::birthDay, {0, 30}},
    {"m_currentCustomSkaterBoyGirlState", &CustomSkaterRecord::boyGirlState, {0, 1}},
    {"m_currentCustomSkaterVoice", &CustomSkaterRecord::voice, {0, 4}},
};
constexpr CustomText kSelectedNames[] = {
    {"m_strSelectedFirstName", &CustomSkaterRecord::selectedFirstName},
    {"m_strSelectedLastName", &CustomSkaterRecord::selectedLastName},
};

/// Each value with a comma after it.
std::string FormatNumbers(std::span<const int32_t> values, int32_t offset = 0) {
    std::string list;
    for (const int32_t value : values) list += std::to_string(value + offset) + ',';
    return list;
}

/// Nothing when the list is too short or an entry is no whole number of 32 bits, which is told to `fault`: the first.
template <class Array>
std::optional<Array> ParseNumbers(std::string_view list, std::string& fault) {
    Array values;
    const std::string_view whole = list;
    for (int32_t& value : values) {
        if (list.empty()) {
            if (fault.empty()) fault = Format("the list \"%s\" holds too few numbers", Abbreviated(whole).c_str());
            return std::nullopt;
        }
        const size_t comma = list.find(',');
        const std::string_view entry = list.substr(0, comma);
        const std::optional<int64_t> number = ReadInteger(entry, INT32_MIN, INT32_MAX);
        if (!number) {
            if (fault.empty()) fault = Format("the list \"%s\" holds more than numbers", Abbreviated(whole).c_str());
            return std::nullopt;
        }
        value = static_cast<int32_t>(*number);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return values;
}

SortedVectorMap<int32_t, bool>& GetPerformedTricks() {
    return MenuOptions().GetTrickManager().GetPerformedTricks();
}

/// A user's file may hold anything, so no attribute is required and no value is trusted.
class CTourDataLoader : public CXMLLoader {
public:
    CTourDataLoader(CTourData& tour, CustomSkaterRecord& customSkater) : m_tour(tour), m_customSkater(customSkater) {}

private:
    static std::string_view Text(const CXmlTag& tag, std::string_view attribute) {
        return tag.Find(attribute).value_or("");
    }

    static LockState ReadLockState(const CXmlTag& tag) {
        const LockState state = FindLockState(Text(tag, "state")).value_or(kLockInvalid);
        return state == kLockInvalid ? kLockSelectable : state;
    }

    void OnElement(const CXmlTag& tag) override {
        if (tag.Is("skills")) ReadSkills(Text(tag, "values"));
        if (tag.Is("trick")) ReadTrick(tag);
        if (tag.Is("skater")) ReadSelections(tag);

        const std::string_view name = Text(tag, "name");
        if (name.empty()) return;
        if (tag.Is("variable") && tag.Find("value")) ReadVariable(name, Text(tag, "value"));
        if (tag.Is("challenge")) ReadChallenge(name, tag);
        if (tag.Is("level")) Unlockables().SetItemState(name, ReadLockState(tag));
        if (tag.Is("cutscene")) ReadViewState(name, tag);
        if (tag.Is("token")) ReadToken(name, tag);
        if (tag.Is("infospot")) m_tour.AddInfoSpot(name);
    }

    void ReadSkills(std::string_view list) {
        const auto stored = ParseNumbers<decltype(m_customSkater.skills)>(list, m_fault);
        for (size_t skill = 0; stored && skill < stored->size(); ++skill) {
            const int32_t value = (*stored)[skill];
            if (kStoredSkills.Contains(value)) {
                m_customSkater.skills[skill] = value + kLowestSkill;
            } else if (m_fault.empty()) {
                m_fault = Format("the skill %d of the list \"%s\" lies outside %d to %d", static_cast<int>(skill) + 1,
                                 Abbreviated(list).c_str(), kStoredSkills.first, kStoredSkills.last);
            }
        }
    }

    static void ReadTrick(const CXmlTag& tag) {
        GetPerformedTricks()[TextToInt(Text(tag, "number"))] = tag.Find("performed").value_or("false") != "false";
    }

    void ReadSelections(const CXmlTag& tag) {
        const auto selections = ParseNumbers<SkaterSelections>(Text(tag, "selections"), m_fault);
        if (selections && tag.Find("id")) m_tour.SetSkaterSelections(tag.GetInt("id"), *selections);
    }

    void ReadChallenge(std::string_view name, const CXmlTag& tag) {
        m_tour.SetLockState(name, ReadLockState(tag));
        Unlockables().SetItemState(name, ReadLockState(tag));
        if (tag.Find("viewed")) ReadViewState(name, tag);
    }

    void ReadViewState(std::string_view name, const CXmlTag& tag) {
        m_tour.SetViewState(name, Text(tag, "viewed") == GetViewStateName(kViewed) ? kViewed : kNotViewed);
    }

    void ReadToken(std::string_view name, const CXmlTag& tag) {
        const TokenStatus status = Text(tag, "status") == "kTokenCollected" ? kTokenCollected : kTokenNotCollected;
        const std::string lowerName = ToLower(name);
        for (int32_t level = 0; level < kTokenLevelCount; ++level) {
            if (Contains(lowerName, GetLevelName(level))) m_tour.SetTokenStatus(name, status, level);
        }
    }

    /// A number that the variable's type can't hold keeps its default, and is told.
    void ReadVariable(std::string_view name, std::string_view text) {
        const bool isScore = name.starts_with("m_f");
        const bool isNumber = isScore || name.starts_with("m_ui") || name.starts_with("m_e") ||
                              std::ranges::any_of(kCustomNumbers, [name](const auto& v) { return v.name == name; });
        // As they are written: unsigned, in 32 bits.
        const std::optional<int64_t> whole = ReadInteger(text, 0, UINT32_MAX);
        const std::optional<float> real = ReadFloat(text);
        if (isNumber && !(isScore ? real.has_value() : whole.has_value())) {
            NoteFault(name, text, isScore ? "is not a finite number" : "is not a whole number from 0 to 4294967295");
            return;
        }
        const auto number = static_cast<int32_t>(static_cast<uint32_t>(whole.value_or(0)));
        const float score = real.value_or(0);
        if (name == "m_strCurrentSkater") m_tour.SetCurrentSkater(GetCharacterIndex(text));
        if (name == "m_uiCurrentLevel" && kTourLevels.Contains(number)) MenuOptions().SetCurrentLevel(number);
        if (name == "m_uiSkillPoints") m_tour.SetSkillPoints(number);
        if (name == "m_uiLargestComboSize") m_tour.SetLargestComboSize(number);
        if (name == "m_uiHighComboScore") m_tour.SetHighComboScore(number);
        if (name == "m_fHighGrindScore") m_tour.SetHighGrindScore(score);
        if (name == "m_fHighLipScore") m_tour.SetHighLipScore(score);
        if (name == "m_fHighFlatlandScore") m_tour.SetHighFlatlandScore(score);

        for (const CustomNumber& variable : kCustomNumbers) {
            if (name != variable.name) continue;
            if (variable.valid.Contains(number)) {
                m_customSkater.*variable.member = number;
            } else {
                NoteFault(name, text,
                          Format("lies outside %d to %d", variable.valid.first, variable.valid.last).c_str());
            }
        }
        if (name == "m_uiCurrentLevel" && !kTourLevels.Contains(number))
            NoteFault(name, text, Format("lies outside %d to %d", kTourLevels.first, kTourLevels.last).c_str());
        for (const auto& variables : {std::span(kCustomNames), std::span(kSelectedNames)}) {
            for (const CustomText& variable : variables) {
                if (name == variable.name) m_customSkater.*variable.member = text;
            }
        }
    }

    void NoteFault(std::string_view name, std::string_view text, const char* why) {
        if (!m_fault.empty()) return;
        m_fault = Format("the variable \"%.*s\" reads \"%s\", which %s", static_cast<int>(name.size()), name.data(),
                         Abbreviated(text).c_str(), why);
    }

public:
    /// The first value that could not be taken; empty when there was none.
    const std::string& GetFault() const { return m_fault; }

private:
    CTourData& m_tour;
    CustomSkaterRecord& m_customSkater;
    std::string m_fault;
};

/// What CountCompletedChallenges counts, in a document.
class CCompletionCounter : public CXMLLoader {
public:
    explicit CCompletionCounter(CTourData& tour) : m_tour(tour) {}

private:
    void OnElement(const CXmlTag& tag) override {
        const std::string_view name = tag.Find("name").value_or("");
        if (tag.Is("challenge") && !name.empty() && tag.Find("state") == GetLockStateName(kLockCompleted))
            m_tour.SetLockState(name, kLockCompleted);
    }

    CTourData& m_tour;
};

}  // namespace

uint32_t CTourData::CountCompletedChallenges(std::string_view document) {
    CTourData completed;
    ParseXmlText(document, *CreateObject<CCompletionCounter>(completed));
    return completed.CountCompletedChallenges();
}

void CTourData::Save(CSaveDocument& document) const {
    SaveVariables(document);
    SaveStates(document);
    for (const auto& [trick, performed] : GetPerformedTricks()) {
        if (performed) document.WriteElement("trick", {{"number", std::to_string(trick)}, {"performed", "true"}});
    }
    for (const std::string& name : m_infoSpots) document.WriteElement("infospot", {{"name", name}});
    SaveTokens(document);
    for (int32_t skater = 0; skater < kCharacterCount; ++skater) {
        document.WriteElement("skater",
                              {{"id", std::to_string(skater)}, {"selections", FormatNumbers(m_selections[skater])}});
    }
}

bool CTourData::Load(std::string_view document) {
    if (!IsWellFormedXml(document)) return false;
    *this = CTourData();
    GetPerformedTricks().Clear();
    CustomSkaterRecord customSkater;
    const OrmoPtr<CTourDataLoader> loader = CreateObject<CTourDataLoader>(*this, customSkater);
    ParseXmlText(document, *loader);
    customSkater.Store();
    if (!loader->GetFault().empty()) {
        ReportProblem(Format("The saved file \"%s\" is damaged: %s; it keeps its default, and the rest is read.",
                             GetXmlFileName(), loader->GetFault().c_str()));
    }
    return true;
}

void CTourData::SaveVariables(CSaveDocument& document) const {
    const CustomSkaterRecord customSkater = CustomSkaterRecord::Fetch();
    document.WriteElement("skills", {{"values", FormatNumbers(customSkater.skills, -kLowestSkill)}});
    document.WriteString("m_strCurrentSkater", GetCharacterName(m_currentSkater));
    document.WriteUint("m_uiCurrentLevel", MenuOptions().GetCurrentLevel());
    document.WriteUint("m_uiSkillPoints", m_uiSkillPoints);
    document.WriteUint("m_uiLargestComboSize", m_uiLargestComboSize);
    document.WriteUint("m_uiHighComboScore", m_uiHighComboScore);
    document.WriteScalar("m_fHighGrindScore", m_fHighGrindScore);
    document.WriteScalar("m_fHighLipScore", m_fHighLipScore);
    document.WriteScalar("m_fHighFlatlandScore", m_fHighFlatlandScore);
    for (const CustomText& text : kCustomNames) document.WriteString(text.name, customSkater.*text.member);
    for (const CustomNumber& number : kCustomNumbers) document.WriteUint(number.name, customSkater.*number.member);
    for (const CustomText& text : kSelectedNames) document.WriteString(text.name, customSkater.*text.member);
}

void CTourData::SaveStates(CSaveDocument& document) const {
    for (const auto& [name, lock] : m_locks) {
        const ViewState view = GetViewState(name);
        document.WriteElement("challenge", {{"name", name},
                                            {lock == kLockInvalid ? "" : "state", GetLockStateName(lock)},
                                            {view == kViewInvalid ? "" : "viewed", GetViewStateName(view)}});
    }
    for (const auto& [name, view] : m_views) {
        if (GetLockState(name) != kLockInvalid) continue;
        document.WriteElement("cutscene", {{"name", name}, {"viewed", GetViewStateName(view)}});
    }
    // The first level is always open.
    for (int32_t level = kTourLevels.first + 1; level <= kTourLevels.last; ++level) {
        const std::string_view name = GetLevelName(level);
        document.WriteElement("level", {{"name", name}, {"state", GetLockStateName(Unlockables().GetItemState(name))}});
    }
}

void CTourData::SaveTokens(CSaveDocument& document) const {
    for (int32_t level = 0; level < kTokenLevelCount; ++level) {
        for (int32_t index = 0; index < kTokensPerLevel; ++index) {
            const char* status = m_tokens[level][index] ? "kTokenCollected" : "kTokenNotCollected";
            document.WriteElement("token", {{"name", ToLower(MakeTokenName(level, index + 1))}, {"status", status}});
        }
    }
}

}  // namespace zb_skateboarding
