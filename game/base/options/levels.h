/// The six level worlds. A challenge's id is its level's prefix, "R_", "P_" or "B_", and a number from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zb_skateboarding {

struct LevelRecord {
    std::string_view folder;
    std::string_view name;
    std::string_view idPrefix;
};

constexpr int32_t kLevelCount = 6;
/// The levels before it make up a tour.
constexpr int32_t kTutorialLevel = 5;

constexpr std::array<LevelRecord, kLevelCount> kLevels{{
    {"worlds/neighborhood/", "neighborhood", "NEI_"},
    {"worlds/boardwalk/", "boardwalk", "BOA_"},
    {"worlds/rooftops/", "rooftops", "ROO_"},
    {"worlds/castle/", "castle", "CAS_"},
    {"worlds/skatepark/", "skatepark", "SKA_"},
    {"worlds/plywood/", "plywood", "PLY_"},
}};

/// Empty texts for an index that is no level.
constexpr LevelRecord GetLevelRecord(int32_t level) {
    return level >= 0 && level < kLevelCount ? kLevels[level] : LevelRecord();
}
constexpr std::string_view GetLevelName(int32_t level) {
    return GetLevelRecord(level).name;
}
constexpr std::string_view GetLevelIdPrefix(int32_t level) {
    return GetLevelRecord(level).idPrefix;
}

}  // namespace zb_skateboarding
