// How CTourData is written as the children of "tour_info", and read back.

#include <algorithm>
#include <array>
#include <climits>
#include <optional>

#include "engine/core/io/text.h"
#include "game/base/data/save_document.h"
#include "game/base/data/trick_ids.h"
#include "game/base/data/xml_loader.h"
#include "game/base/options/menu_options.h"
#include "game/base/tricks/trick_manager.h"
#include "game/save/custom_skater_record.h"
#include "game/save/tokens.h"
#include "game/save/tour_data.h"
#include "game/save/unlockables_mgr.h"

namespace zb_skateboarding {
namespace {

// The tutorial lies just past the end, so a document that gives it as the current level leaves the
// menu options' level alone.
constexpr IdRange kTourLevels{0, kTutorialLevel - 1};
/// A skill of 1 to 10 is stored as one digit.
constexpr int32_t kLowestSkill = 1;
constexpr IdRange kStoredSkills{0, 9};
// Taken from the record's own array, so reading the list and copying it follow the number of
// skills.
constexpr size_t kCustomSkills = std::tuple_size_v<decltype(CustomSkaterRecord::skills)>;

// Ties a variable's name to its field. SaveVariables and ReadVariable walk the same tables, so an
// entry added to one is both written and read.
struct CustomText {
    std::string_view name;
    std::string CustomSkaterRecord::*member;
};

struct CustomNumber {
    std::string_view name;
    int32_t CustomSkaterRecord::*member;
    // Both ends are accepted. SaveVariables writes the field without checking it, so a value
    // outside the range would be written but refused on the next load.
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

/// The tour's records, as they are written: unsigned, in 32 bits.
struct RecordNumber {
    std::string_view name;
    // Only reading goes through this table. SaveVariables spells the same names itself, so a
    // renamed or added record has to be changed in both places.
    void (CTourData::*set)(uint32_t);
};
struct RecordScore {
    std::string_view name;
    void (CTourData::*set)(float);
};

constexpr RecordNumber kRecordNumbers[] = {
    {"m_uiSkillPoints", &CTourData::SetSkillPoints},
    {"m_uiLargestComboSize", &CTourData::SetLargestComboSize},
    {"m_uiHighComboScore", &CTourData::SetHighComboScore},
};
constexpr RecordScore kRecordScores[] = {
    {"m_fHighGrindScore", &CTourData::SetHighGrindScore},
    {"m_fHighLipScore", &CTourData::SetHighLipScore},
    {"m_fHighFlatlandScore", &CTourData::SetHighFlatlandScore},
};

#define ZB_TRICK_NUMBER(name, id) id,
// Expands the id list to its numbers alone. ReadTrick takes the smallest and largest as bounds and
// then searches the array, since a number between them need not belong to a trick.
constexpr int32_t kTrickNumbers[] = {ZB_TRICK_IDS(ZB_TRICK_NUMBER)};
#undef ZB_TRICK_NUMBER

/// Each value with a comma after it.
std::string FormatNumbers(std::span<const int32_t> values, int32_t offset = 0) {
    // The offset is added to each value: 3 and 10 with an offset of -1 give "2,9,". No values give
    // an empty string.
    std::string list;
    for (const int32_t value : values) list += std::to_string(value + offset) + ',';
    return list;
}

/// A list attribute's first `N` entries, each with a comma after it, for fields of `lowest` to `highest`; an entry that
/// is not taken is nothing (see `CXmlTag::ReadInteger`). Nothing at all for a list of fewer entries, which is said.
template <size_t N>
std::optional<std::array<std::optional<int32_t>, N>> ReadList(const CXmlTag& tag, std::string_view attribute,
                                                              int32_t lowest, int32_t highest) {
    const std::string_view whole = tag.Find(attribute).value_or("");
    // Counted first: a list too short to take is said once, not with each of its entries as well.
    const size_t entries = std::ranges::count(whole, ',') + (whole.empty() || whole.ends_with(',') ? 0 : 1);
    // The comma after the last entry is optional: "4,5,6," and "4,5,6" both count as three.
    // Entries beyond the first N are ignored, so a longer list is accepted.
    if (entries < N) {
        tag.RefuseValue(attribute, whole, Format("holds fewer than %zu numbers", N));
        return std::nullopt;
    }
    std::string_view list = whole;
    std::array<std::optional<int32_t>, N> values;
    for (std::optional<int32_t>& value : values) {
        // Without a further comma the position is npos, and substr then takes all that is left.
        // The count above guarantees that each of the N rounds still has an entry, though that
        // entry may be empty.
        const size_t comma = list.find(',');
        const std::optional<int64_t> number = tag.ReadInteger(attribute, list.substr(0, comma), lowest, highest);
        // A refused entry leaves its place empty without shifting those after it, so the caller
        // can keep the old value of just that field.
        if (number) value = static_cast<int32_t>(*number);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return values;
}

// The performed tricks belong to the trick manager and not to the tour object. Load therefore has
// to clear them separately, as assigning a fresh CTourData doesn't reach them.
SortedVectorMap<int32_t, bool>& GetPerformedTricks() {
    return MenuOptions().GetTrickManager().GetPerformedTricks();
}

/// A user's file may hold anything, so no attribute is required and no value is trusted: a number is read by the rule
/// of its file (see `CXmlTag::ReadInteger`), and one that can't be taken leaves its field as it was.
class CTourDataLoader : public CXMLLoader {
public:
    // Keeps references only, so the tour and the record must outlive the parse. Load passes itself
    // and a local record.
    CTourDataLoader(CTourData& tour, CustomSkaterRecord& customSkater) : m_tour(tour), m_customSkater(customSkater) {}

private:
    // A missing attribute and an empty one look the same here. Where the difference matters, as
    // for "value" and "viewed", the callers ask Find first.
    static std::string_view Text(const CXmlTag& tag, std::string_view attribute) {
        return tag.Find(attribute).value_or("");
    }

    // A missing or unknown state, and the invalid one, all become selectable. An element that
    // lists a challenge thus never leaves it with kLockInvalid, which GetLockState keeps for names
    // the tour doesn't hold.
    static LockState ReadLockState(const CXmlTag& tag) {
        const LockState state = FindLockState(Text(tag, "state")).value_or(kLockInvalid);
        return state == kLockInvalid ? kLockSelectable : state;
    }

    void OnElement(const CXmlTag& tag) override {
        // These three are handled before the name is looked at, because Save writes them without
        // one and the return below would drop them.
        if (tag.Is("skills")) ReadSkills(tag);
        if (tag.Is("trick")) ReadTrick(tag);
        if (tag.Is("skater")) ReadSelections(tag);

        const std::string_view name = Text(tag, "name");
        if (name.empty()) return;
        // An empty value still counts as present, so a custom name can be read back as empty. A
        // variable without the attribute leaves its field alone.
        if (tag.Is("variable") && tag.Find("value")) ReadVariable(tag, name, Text(tag, "value"));
        if (tag.Is("challenge")) ReadChallenge(name, tag);
        // A level's state goes to the unlockables alone. In the tour's own locks it would be saved
        // as a challenge and could be counted as a completed one.
        if (tag.Is("level")) Unlockables().SetItemState(name, ReadLockState(tag));
        if (tag.Is("cutscene")) ReadViewState(name, tag);
        if (tag.Is("token")) ReadToken(name, tag);
        if (tag.Is("infospot")) m_tour.AddInfoSpot(name);
    }

    void ReadSkills(const CXmlTag& tag) {
        // The stored digits are one below the skill: "0,9," stands for skills of 1 and 10. A short
        // list changes no skill, while a refused entry leaves only its own skill alone.
        const auto stored = ReadList<kCustomSkills>(tag, "values", kStoredSkills.first, kStoredSkills.last);
        for (size_t skill = 0; stored && skill < kCustomSkills; ++skill) {
            if ((*stored)[skill]) m_customSkater.skills[skill] = *(*stored)[skill] + kLowestSkill;
        }
    }

    static void ReadTrick(const CXmlTag& tag) {
        const std::optional<int64_t> number = tag.ReadInteger(
            "number", Text(tag, "number"), std::ranges::min(kTrickNumbers), std::ranges::max(kTrickNumbers));
        if (!number) return;
        // Being within the bounds is not enough: a number in a gap between two tricks would
        // otherwise add an entry that belongs to no trick.
        if (std::ranges::find(kTrickNumbers, *number) == std::end(kTrickNumbers)) {
            tag.RefuseValue("number", Text(tag, "number"), "is not the number of a trick");
            return;
        }
        // Any text but "false" counts as performed, and a missing attribute counts as not
        // performed. If a trick is listed twice, the later element wins.
        GetPerformedTricks()[static_cast<int32_t>(*number)] = tag.Find("performed").value_or("false") != "false";
    }

    void ReadSelections(const CXmlTag& tag) {
        if (!tag.Find("id")) return;
        const std::optional<int64_t> id = tag.ReadInteger("id", kCharacters.first, kCharacters.last);
        // The whole 32-bit range is let through, since SetSkaterSelections does the narrowing. An
        // entry of 77 is therefore stored as 0, whereas one that can't be read keeps the slot's
        // earlier value.
        const auto read = ReadList<kPartSlotCount>(tag, "selections", INT32_MIN, INT32_MAX);
        if (!id || !read) return;
        // Starts from a copy of what the tour holds, so that slots whose entry was refused have a
        // value to fall back on.
        SkaterSelections selections = m_tour.GetSkaterSelections(static_cast<int32_t>(*id));
        for (size_t slot = 0; slot < selections.size(); ++slot)
            selections[slot] = (*read)[slot].value_or(selections[slot]);
        m_tour.SetSkaterSelections(static_cast<int32_t>(*id), selections);
    }

    void ReadChallenge(std::string_view name, const CXmlTag& tag) {
        // The state is kept twice: the tour's copy is what gets counted and saved, and the
        // unlockables' copy is what GetItemState is asked for.
        m_tour.SetLockState(name, ReadLockState(tag));
        Unlockables().SetItemState(name, ReadLockState(tag));
        // Without the attribute no view state is stored, so GetViewState goes on answering
        // kViewInvalid, which differs from not viewed.
        if (tag.Find("viewed")) ReadViewState(name, tag);
    }

    void ReadViewState(std::string_view name, const CXmlTag& tag) {
        // Only the exact name of the viewed state counts; any other text, or a cutscene without
        // the attribute, is not viewed.
        m_tour.SetViewState(name, Text(tag, "viewed") == GetViewStateName(kViewed) ? kViewed : kNotViewed);
    }

    void ReadToken(std::string_view name, const CXmlTag& tag) {
        // The number after the level's name, which must not wrap round to another token's.
        const size_t underscore = name.find('_');
        // "boardwalk_151" is dropped here. A name without an underscore passes, and
        // TokenIndexFromName then gives it index 0, the level's first token.
        if (underscore != std::string_view::npos &&
            !tag.ReadInteger("name", name.substr(underscore + 1), 1, kTokensPerLevel))
            return;
        const TokenStatus status = Text(tag, "status") == "kTokenCollected" ? kTokenCollected : kTokenNotCollected;
        // Lower case matches the level table's spelling, so "BOARDWALK_12" and "boardwalk_12" both
        // contain "boardwalk" and set index 11 of that level. A name that contains no token
        // level's name changes nothing.
        const std::string lowerName = ToLower(name);
        for (int32_t level = 0; level < kTokenLevelCount; ++level) {
            if (Contains(lowerName, GetLevelName(level))) m_tour.SetTokenStatus(name, status, level);
        }
    }

    // The name is tried against each table in turn, and one that is in none of them is ignored.
    // Each number has its own range, and a refused value leaves the field as it was.
    void ReadVariable(const CXmlTag& tag, std::string_view name, std::string_view text) {
        // A name that belongs to no character changes nothing, because SetCurrentSkater ignores an
        // index outside the characters.
        if (name == "m_strCurrentSkater") m_tour.SetCurrentSkater(GetCharacterIndex(text));
        if (name == "m_uiCurrentLevel") {
            if (const auto level = tag.ReadInteger("value", text, kTourLevels.first, kTourLevels.last))
                MenuOptions().SetCurrentLevel(static_cast<int32_t>(*level));
        }
        for (const RecordNumber& record : kRecordNumbers) {
            if (name != record.name) continue;
            // The number is read in 64 bits, so the full range up to 4294967295 can be checked
            // before it is cut to 32.
            if (const auto number = tag.ReadInteger("value", text, 0, UINT32_MAX))
                (m_tour.*record.set)(static_cast<uint32_t>(*number));
        }
        for (const RecordScore& record : kRecordScores) {
            if (name != record.name) continue;
            if (const auto score = tag.ReadFloat("value", text)) (m_tour.*record.set)(*score);
        }
        for (const CustomNumber& variable : kCustomNumbers) {
            if (name != variable.name) continue;
            if (const auto number = tag.ReadInteger("value", text, variable.valid.first, variable.valid.last))
                m_customSkater.*variable.member = static_cast<int32_t>(*number);
        }
        // Each span's type includes its table's length, and the braces need one common type. This
        // compiles only while both tables have the same number of entries.
        for (const auto& variables : {std::span(kCustomNames), std::span(kSelectedNames)}) {
            for (const CustomText& variable : variables) {
                if (name == variable.name) m_customSkater.*variable.member = text;
            }
        }
    }

    CTourData& m_tour;
    CustomSkaterRecord& m_customSkater;
};

/// What CountCompletedChallenges counts, in a document.
class CCompletionCounter : public CXMLLoader {
public:
    // Gathers into a scratch tour, whose map holds each name once, so a challenge listed twice
    // counts once.
    explicit CCompletionCounter(CTourData& tour) : m_tour(tour) {}

private:
    void OnElement(const CXmlTag& tag) override {
        const std::string_view name = tag.Find("name").value_or("");
        // Only completed challenges are kept. Names with "_L_" are stored as well, since the
        // tour's own count leaves them out afterwards.
        if (tag.Is("challenge") && !name.empty() && tag.Find("state") == GetLockStateName(kLockCompleted))
            m_tour.SetLockState(name, kLockCompleted);
    }

    CTourData& m_tour;
};

}  // namespace

uint32_t CTourData::CountCompletedChallenges(std::string_view document) {
    // The tour is a local one and the counter sets nothing but its locks, so the loaded tour, the
    // unlockables and the performed tricks stay as they are.
    CTourData completed;
    // A document that doesn't parse counts what was read before its fault.
    (void)ParseXmlText(document, *CreateObject<CCompletionCounter>(completed));
    return completed.CountCompletedChallenges();
}

void CTourData::Save(CSaveDocument& document) const {
    SaveVariables(document);
    SaveStates(document);
    // Only performed tricks are written. Load clears the list first, so a trick that the document
    // doesn't mention comes back as not performed.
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
    // Checked before anything is cleared, so a malformed document leaves the current tour intact.
    if (!IsWellFormedXml(document)) return false;
    *this = CTourData();
    // Must come before the parse, which adds the document's tricks; the previous tour's would
    // otherwise remain among them.
    GetPerformedTricks().Clear();
    // The custom skater's fields are spread over several elements, so they are gathered here and
    // stored once at the end. A field that is missing or refused keeps the new record's value, not
    // the previous tour's.
    CustomSkaterRecord customSkater;
    const OrmoPtr<CTourDataLoader> loader = CreateObject<CTourDataLoader>(*this, customSkater);
    // Well formed: that was checked when it was read.
    (void)ParseXmlText(document, *loader);
    customSkater.Store();
    return true;
}

void CTourData::SaveVariables(CSaveDocument& document) const {
    const CustomSkaterRecord customSkater = CustomSkaterRecord::Fetch();
    // The offset undoes what ReadSkills adds: a skill of 10 is written as 9, which keeps every
    // stored skill within 0 to 9.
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
    // Every name with a lock is written as a challenge, including any other item that this tour
    // has unlocked. ReadChallenge gives the state back to both the tour and the unlockables.
    for (const auto& [name, lock] : m_locks) {
        const ViewState view = GetViewState(name);
        document.WriteElement("challenge", {{"name", name},
                                            {lock == kLockInvalid ? "" : "state", GetLockStateName(lock)},
                                            {view == kViewInvalid ? "" : "viewed", GetViewStateName(view)}});
    }
    for (const auto& [name, view] : m_views) {
        // A name with a lock has already had its view state written with its challenge, so only
        // the rest become cutscenes.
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
        // Uncollected tokens are written too. Names count from 1 and bits from 0, so index 11 on
        // the boardwalk becomes "boardwalk_12", which ReadToken turns back into 11.
        for (int32_t index = 0; index < kTokensPerLevel; ++index) {
            const char* status = m_tokens[level][index] ? "kTokenCollected" : "kTokenNotCollected";
            document.WriteElement("token", {{"name", ToLower(MakeTokenName(level, index + 1))}, {"status", status}});
        }
    }
}

}  // namespace zb_skateboarding
