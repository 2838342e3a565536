/// The two files that keep a terrain's grid.
///
/// The text map, which a person can edit, holds the sizes and the palette index of every tile:
///
///     3 2          columns, rows
///     100 100      tile width and depth, whole centimetres
///     0 1 1        one line per row, row 0 first
///     2 -1 0
///
/// Every row gives a value for each of its tiles; values past a row's last column, and lines past the last row, are
/// ignored.
///
/// The binary map keeps the shapes too. Little-endian: version 4, columns and rows (signed 32-bit), width and depth
/// (32-bit reals), then a record of 44 bytes for each tile, row by row: its triangulation and palette index (signed
/// 32-bit), then the heights of its nine vertices (32-bit reals).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ormo {

class CTerrainGrid;

/// Each fills a new grid; on false the grid is to be dropped. A refused text map says why in `fault`, where given, as
/// the end of a sentence that begins with the file.
[[nodiscard]] bool ReadTextMap(std::string_view text, CTerrainGrid& grid, std::string* fault = nullptr);
[[nodiscard]] bool ReadBinaryMap(std::span<const uint8_t> bytes, CTerrainGrid& grid);

std::string WriteTextMap(const CTerrainGrid& grid);
std::vector<uint8_t> WriteBinaryMap(const CTerrainGrid& grid);

}  // namespace ormo
