// Terrain maps, text and binary, as a terrain reads them; then what the ground answers, which must be a number
// everywhere, and the map written again, which must read back as it was written.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/terrain/terrain_grid.h"
#include "engine/render/terrain/terrain_map_files.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using ormo::CTerrainGrid;

/// Spots across the grid and beyond it: each tile's corners, middle and thirds, for the first tiles of a large one.
void AskTheGround(const CTerrainGrid& grid) {
    constexpr float kPlaces[] = {0, 0.2f, 0.33f, 0.5f, 0.67f, 0.9f, 1};
    constexpr int32_t kMostTilesAsked = 64;
    const int32_t columns = std::min(grid.GetColumns(), kMostTilesAsked);
    const int32_t rows = std::min(grid.GetRows(), kMostTilesAsked);
    for (int32_t row = 0; row <= rows; ++row) {
        for (int32_t column = 0; column <= columns; ++column) {
            for (const float along : kPlaces) {
                const float x = (float(column) + along) * grid.GetTileWidth();
                const float z = (float(row) + along) * grid.GetTileDepth();
                const auto spot = grid.Locate(x, z);
                if (spot && !std::isfinite(grid.GetHeightAt(*spot, x, z))) std::abort();
            }
        }
    }
}

template <class Write, class Read>
void CheckWrittenAgain(const CTerrainGrid& grid, Write write, Read read) {
    const auto written = write(grid);
    CTerrainGrid reread;
    if (!read(written, reread) || write(reread) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr std::string_view kFormats[] = {"txt", "map"};
    fuzz::Bytes bytes(data, size);
    const std::string_view format = fuzz::TakeFormat(bytes, kFormats);
    CTerrainGrid grid;
    if (format == "txt" && ormo::ReadTextMap(fuzz::AsText(bytes), grid)) {
        AskTheGround(grid);
        CheckWrittenAgain(grid, ormo::WriteTextMap,
                          [](const std::string& text, CTerrainGrid& into) { return ormo::ReadTextMap(text, into); });
    }
    if (format == "map" && ormo::ReadBinaryMap(bytes, grid)) {
        AskTheGround(grid);
        CheckWrittenAgain(grid, ormo::WriteBinaryMap, [](const std::vector<uint8_t>& map, CTerrainGrid& into) {
            return ormo::ReadBinaryMap(map, into);
        });
    }
    return 0;
}
