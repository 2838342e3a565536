/// The best and the latest achievements of all tours, reached as `HallOfFame()`. A section of the global document.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/container/sorted_vector_map.h"
#include "game/base/data/saveable.h"

namespace zb_skateboarding {

/// The first two list the highest first, the others the newest.
enum HOFCategory : int32_t {
    kHOFComboSize,
    kHOFComboScore,
    kHOFAllTokens,
    kHOFOver10000,
    kHOFOver50000,
    kHOFOver100000,
    kHOFOver250000,
    kHOFOver500000,
    kHOFOver1000000,
    kHOFCategoryCount,
};

struct HOFRecord {
    std::string name;  ///< Of the tour.
    std::string date;  ///< MM/DD/YY
    float value = 0;   ///< A count, a score or seconds.
};

class CHOFData : public ISaveable {
public:
    static constexpr size_t kMaxRecords = 7;

    CHOFData() : ISaveable(kScopeGlobal) {}

    /// The name that new records carry.
    void SetPlayerName(std::string_view name) { m_playerName = name; }
    /// A combo score also enters the list of its bracket. A record names the one player whose tour made it, so the
    /// two-player game, in which two players share one tour, enters none.
    void SubmitRecord(int32_t category, float value);
    /// The lowest time comes first. The two-player game enters none.
    void SubmitTime(std::string_view challenge, float seconds);

    /// What doesn't exist counts 0 and reads as an empty record.
    uint32_t GetRecordCount(int32_t category) const;
    HOFRecord GetRecord(int32_t category, uint32_t index) const;
    uint32_t GetTimeCount(std::string_view challenge) const;
    HOFRecord GetTime(std::string_view challenge, uint32_t index) const;

    /// For the loader: these append without sorting, and ignore what has no list or no room in it.
    void AddRecord(int32_t category, float value, std::string_view name, std::string_view date);
    void AddTime(std::string_view challenge, float seconds, std::string_view name, std::string_view date);

    /// Leaves out the entries least needed, whose lines in the saved document add up to at least `bytes`: the last
    /// places of the lists first (the lowest, the slowest or the oldest of each), and among those the oldest. Answers
    /// how many went.
    size_t LeaveOut(size_t bytes);

    void Save(CSaveDocument& document) const override;
    /// Reads nothing once anything is held: what is in memory is never older than the file.
    [[nodiscard]] bool Load(std::string_view document) override;

private:
    using List = std::vector<HOFRecord>;

    void InsertRecord(List& list, List::iterator position, float value) const;
    static void WriteRecord(CSaveDocument& document, int32_t category, const HOFRecord& record);
    static void WriteTime(CSaveDocument& document, std::string_view challenge, const HOFRecord& record);

    std::array<List, kHOFCategoryCount> m_records;
    ormo::SortedVectorMap<std::string, List> m_times;
    std::string m_playerName;
};

CHOFData& HallOfFame();

}  // namespace zb_skateboarding
