#include "game/save/hall_of_fame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/io/text.h"
#include "game/base/data/save_document.h"
#include "game/base/fwd.h"

namespace zb_skateboarding {
namespace {

/// The scores above which the brackets begin, from kHOFOver10000 on.
constexpr float kBracketFloors[] = {10'000, 50'000, 100'000, 250'000, 500'000, 1'000'000};

bool IsCategory(int32_t category) {
    return category >= 0 && category < kHOFCategoryCount;
}

void Append(std::vector<HOFRecord>& list, float value, std::string_view name, std::string_view date) {
    if (list.size() < CHOFData::kMaxRecords && std::isfinite(value)) {
        list.push_back({std::string(name), std::string(date), value});
    }
}

}  // namespace

void CHOFData::SubmitRecord(int32_t category, float value) {
    if (!IsCategory(category)) return;
    List& list = m_records[category];
    if (category == kHOFComboSize || category == kHOFComboScore) {
        const auto isBeaten = [value](const HOFRecord& record) { return record.value < value; };
        InsertRecord(list, std::ranges::find_if(list, isBeaten), value);
    } else {
        InsertRecord(list, category == kHOFAllTokens ? list.begin() : list.end(), value);
    }

    const auto floorsPassed = std::ranges::count_if(kBracketFloors, [value](float floor) { return value > floor; });
    if (category == kHOFComboScore && floorsPassed > 0) {
        List& bracket = m_records[kHOFOver10000 + floorsPassed - 1];
        InsertRecord(bracket, bracket.begin(), value);
    }
}

void CHOFData::SubmitTime(std::string_view challenge, float seconds) {
    List& list = m_times[challenge];
    const auto isBeaten = [seconds](const HOFRecord& record) { return record.value > seconds; };
    InsertRecord(list, std::ranges::find_if(list, isBeaten), seconds);
}

uint32_t CHOFData::GetRecordCount(int32_t category) const {
    return IsCategory(category) ? m_records[category].size() : 0;
}

HOFRecord CHOFData::GetRecord(int32_t category, uint32_t index) const {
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

bool CHOFData::KeepAtMost(size_t count) {
    bool shortened = false;
    const auto shorten = [&](List& list) {
        if (list.size() <= count) return;
        list.resize(count);
        shortened = true;
    };
    std::ranges::for_each(m_records, shorten);
    for (auto& [challenge, list] : m_times) shorten(list);
    return shortened;
}

size_t CHOFData::GetLongestList() const {
    size_t longest = 0;
    for (const List& list : m_records) longest = std::max(longest, list.size());
    for (const auto& [challenge, list] : m_times) longest = std::max(longest, list.size());
    return longest;
}

void CHOFData::Save(CSaveDocument& document) const {
    document.Open("hall_of_fame");
    for (int32_t category = 0; category < kHOFCategoryCount; ++category) {
        const std::string number = std::to_string(category);
        for (const auto& [name, date, value] : m_records[category]) {
            document.WriteElement(
                "record", {{"category", number}, {"value", Format("%f", value)}, {"name", name}, {"date", date}});
        }
    }
    for (const auto& [challenge, list] : m_times) {
        for (const auto& [name, date, seconds] : list) {
            document.WriteElement(
                "time", {{"challenge", challenge}, {"time", Format("%f", seconds)}, {"name", name}, {"date", date}});
        }
    }
    document.Close("hall_of_fame");
}

void CHOFData::InsertRecord(List& list, List::iterator position, float value) const {
    list.insert(position, {m_playerName, FormatToday(), value});
    if (list.size() > kMaxRecords) list.pop_back();
}

CHOFData& HallOfFame() {
    static CHOFData hallOfFame;
    return hallOfFame;
}

}  // namespace zb_skateboarding
