/// The surfaces that a board sounds different on. A surface is an index into this table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zb_skateboarding {

struct SurfaceRecord {
    std::string_view name;       ///< As it stands in the names of sound files.
    std::string_view soundType;  ///< As a "material" element names it.
};

constexpr int32_t kNoSurface = -1;

/// Inline, so that every file sees the one table that FindSurfaceIn points into.
inline constexpr std::array<SurfaceRecord, 15> kSurfaces{{
    {"asphalt", "ASPHALT"},
    {"boardwalk", "BOARDWALK"},
    {"brick", "BRICK"},
    {"car", "CAR"},
    {"rampCement", "RAMPCEMENT"},
    {"cement", "CEMENT"},
    {"grass", "GRASS"},
    {"rampCoarseWood", "RAMPCOURSEWOOD"},  // Spelled so in the data files.
    {"rampSmoothWood", "RAMPSMOOTHWOOD"},
    {"sand", "SAND"},
    {"sheetmetal", "SHEETMETAL"},
    {"cable", "CABLE"},
    {"metalPipe", "METALPIPE"},
    {"metalRail", "METALRAIL"},
    {"wood", "WOOD"},
}};

/// The first surface of the table whose name occurs anywhere in `text`, or null.
constexpr const SurfaceRecord* FindSurfaceIn(std::string_view text) {
    for (const SurfaceRecord& surface : kSurfaces) {
        if (text.find(surface.name) != std::string_view::npos) return &surface;
    }
    return nullptr;
}

}  // namespace zb_skateboarding
