/*
 * Keeps the best or latest results in one list per category and one per challenge, none longer
 * than kMaxRecords. SubmitRecord and SubmitTime take new results from play, choose their place and
 * stamp them with the player's name and today's date. AddRecord and AddTime append finished
 * entries as given, so their caller has to supply them in list order, the order in which Save
 * writes them. LeaveOut shortens the lists when the saved text has to shrink.
 */
#include "game/save/hall_of_fame.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "engine/core/io/text.h"
#include "game/base/data/save_document.h"
#include "game/base/fwd.h"
#include "game/base/options/menu_options.h"

namespace zb_skateboarding {
namespace {

/// The scores above which the brackets begin, from kHOFOver10000 on.
constexpr float kBracketFloors[] = {10'000, 50'000, 100'000, 250'000, 500'000, 1'000'000};

// Asked only when results are submitted; AddRecord and AddTime work in any game mode.
bool KeepsRecords() {
    return MenuOptions().GetGameMode() != kGameModeHeadToHead;
}

bool IsCategory(int32_t category) {
    return category >= 0 && category < kHOFCategoryCount;
}

// Entries beyond the limit are dropped without notice. So are infinities and NaN; a NaN would
// compare false with everything and upset the search for a place.
void Append(std::vector<HOFRecord>& list, float value, std::string_view name, std::string_view date) {
    if (list.size() < CHOFData::kMaxRecords && std::isfinite(value)) {
        list.push_back({std::string(name), std::string(date), value});
    }
}

}  // namespace

void CHOFData::SubmitRecord(int32_t category, float value) {
    if (!IsCategory(category) || !KeepsRecords()) return;
    List& list = m_records[category];
    if (category == kHOFComboSize || category == kHOFComboScore) {
        // Goes before the first lower value, so the list runs from high to low and an equal score
        // stays behind the earlier one. If nothing is lower, the place is the end.
        const auto isBeaten = [value](const HOFRecord& record) { return record.value < value; };
        InsertRecord(list, std::ranges::find_if(list, isBeaten), value);
    } else {
        // kHOFAllTokens has the newest first. The others are in order of arrival, and once such a
        // list is full it keeps its earliest entries, as the new one is cut off again.
        InsertRecord(list, category == kHOFAllTokens ? list.begin() : list.end(), value);
    }

    // A combo score also enters the one bracket it reaches: 120,000 passes three floors and goes
    // to kHOFOver10000 + 2. Exactly 10,000 passes none. The bracket categories have to be
    // consecutive and in the order of the floors.
    const auto floorsPassed = std::ranges::count_if(kBracketFloors, [value](float floor) { return value > floor; });
    if (category == kHOFComboScore && floorsPassed > 0) {
        List& bracket = m_records[kHOFOver10000 + floorsPassed - 1];
        InsertRecord(bracket, bracket.begin(), value);
    }
}

void CHOFData::SubmitTime(std::string_view challenge, float seconds) {
    if (!KeepsRecords()) return;
    List& list = m_times[challenge];
    // Times run from low to high, the reverse of scores; an equal time goes behind the earlier
    // one.
    const auto isBeaten = [seconds](const HOFRecord& record) { return record.value > seconds; };
    InsertRecord(list, std::ranges::find_if(list, isBeaten), seconds);
}

uint32_t CHOFData::GetRecordCount(int32_t category) const {
    return IsCategory(category) ? m_records[category].size() : 0;
}

HOFRecord CHOFData::GetRecord(int32_t category, uint32_t index) const {
    // A bad category has a count of 0, so m_records is never indexed with it.
    return index < GetRecordCount(category) ? m_records[category][index] : HOFRecord();
}

uint32_t CHOFData::GetTimeCount(std::string_view challenge) const {
    const List* list = m_times.Find(challenge);
    return list ? list->size() : 0;
}

HOFRecord CHOFData::GetTime(std::string_view challenge, uint32_t index) const {
    const List* list = m_times.Find(challenge);
    return list && index < list->size() ? (*list)[index] : HOFRecord();
}

void CHOFData::AddRecord(int32_t category, float value, std::string_view name, std::string_view date) {
    if (IsCategory(category)) Append(m_records[category], value, name, date);
}

void CHOFData::AddTime(std::string_view challenge, float seconds, std::string_view name, std::string_view date) {
    Append(m_times[challenge], seconds, name, date);
}

// Removes entries until their lines add up to at least `bytes`, and returns how many went. If the
// lists hold less than that, all entries go.
size_t CHOFData::LeaveOut(size_t bytes) {
    struct Entry {
        List* list;
        size_t place;
        std::string date;  ///< YYMMDD, so that it sorts
        size_t size;       ///< of its line
    };
    const auto sortable = [](const std::string& date) {
        // "ab/cd/ef" becomes "efabcd". A date of another length becomes empty and so counts as the
        // oldest.
        return date.size() == 8 ? date.substr(6, 2) + date.substr(0, 2) + date.substr(3, 2) : std::string();
    };
    // Writes the line to a scratch document with the same functions that Save uses, so the size
    // follows any change to the format.
    const auto lineSize = [](const auto& write) {
        CSaveDocument line;
        write(line);
        return line.GetText().size();
    };
    // The times before the records, which go later where the two are alike: the records' lists are few.
    std::vector<Entry> entries;
    for (auto& time : m_times) {
        const std::string& challenge = time.first;
        List& list = time.second;
        for (size_t place = 0; place < list.size(); ++place) {
            const size_t size = lineSize([&](CSaveDocument& line) { WriteTime(line, challenge, list[place]); });
            entries.push_back({&list, place, sortable(list[place].date), size});
        }
    }
    for (int32_t category = 0; category < kHOFCategoryCount; ++category) {
        List& list = m_records[category];
        for (size_t place = 0; place < list.size(); ++place) {
            const size_t size = lineSize([&](CSaveDocument& line) { WriteRecord(line, category, list[place]); });
            entries.push_back({&list, place, sortable(list[place].date), size});
        }
    }
    // The highest place goes first and, among equal places, the oldest date. Lists of three and
    // one entries lose place 2, then 1, and only then one of the two leaders.
    std::ranges::stable_sort(
        entries, [](const Entry& a, const Entry& b) { return std::tie(b.place, a.date) < std::tie(a.place, b.date); });
    // Whole lines go, so more may be freed than asked: for 150 bytes and sizes 80, 60 and 90 the
    // sum passes 80 and 140 and stops at 230, with three entries.
    size_t freed = 0;
    size_t count = 0;
    while (count < entries.size() && freed < bytes) freed += entries[count++].size;
    entries.resize(count);
    // The last places first, so that the places still to go keep theirs.
    std::ranges::stable_sort(entries, std::ranges::greater(), &Entry::place);
    // The entries point to the lists themselves, so m_times must not gain or lose a challenge
    // before this is done. A list that becomes empty stays in place.
    for (const Entry& entry : entries) entry.list->erase(entry.list->begin() + static_cast<ptrdiff_t>(entry.place));
    return count;
}

void CHOFData::WriteRecord(CSaveDocument& document, int32_t category, const HOFRecord& record) {
    document.WriteElement("record", {{"category", std::to_string(category)},
                                     {"value", Format("%f", record.value)},
                                     {"name", record.name},
                                     {"date", record.date}});
}

void CHOFData::WriteTime(CSaveDocument& document, std::string_view challenge, const HOFRecord& record) {
    document.WriteElement(
        "time",
        {{"challenge", challenge}, {"time", Format("%f", record.value)}, {"name", record.name}, {"date", record.date}});
}

void CHOFData::Save(CSaveDocument& document) const {
    document.Open("hall_of_fame");
    for (int32_t category = 0; category < kHOFCategoryCount; ++category) {
        for (const HOFRecord& record : m_records[category]) WriteRecord(document, category, record);
    }
    for (const auto& [challenge, list] : m_times) {
        for (const HOFRecord& record : list) WriteTime(document, challenge, record);
    }
    document.Close("hall_of_fame");
}

// `position` must come from `list` as it is now, since the insertion invalidates it. Append keeps
// to the same limit, so one removal is enough.
void CHOFData::InsertRecord(List& list, List::iterator position, float value) const {
    list.insert(position, {m_playerName, FormatToday(), value});
    if (list.size() > kMaxRecords) list.pop_back();
}

// Created on the first call and shared by all callers.
CHOFData& HallOfFame() {
    static CHOFData hallOfFame;
    return hallOfFame;
}

}  // namespace zb_skateboarding
