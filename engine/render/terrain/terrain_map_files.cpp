#include "engine/render/terrain/terrain_map_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/io/byte_writer.h"
#include "engine/core/io/text.h"
#include "engine/render/terrain/terrain_grid.h"
#include "platform/os/memory_shortage.h"

namespace ormo {
namespace {

constexpr int32_t kMapVersion = 4;
constexpr size_t kTileRecordSize = 2 * sizeof(int32_t) + CTerrainGrid::kTileVertices * sizeof(float);
/// A stored height this close to 0 is read as 0.
constexpr float kFlatHeight = 0.1f;
/// cm: 10 km above or below the plane. Beyond it the tiles' normals and the ground's height overflow a float.
constexpr float kMaxHeight = 1e6f;

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

/// Reads the numbers of one line of a text map, each after any white space and followed by white space or the end of
/// the line. Anything else after a number spoils the line, and with it the map.
class CLineReader {
public:
    explicit CLineReader(std::string_view line) : m_line(line) {}

    /// Nothing where no digits follow. Too many digits stop counting at a value that no size or index takes.
    std::optional<int64_t> ReadNumber(bool signedNumber) {
        while (m_at < m_line.size() && IsBlank(m_line[m_at])) ++m_at;
        bool negative = false;
        if (signedNumber && m_at < m_line.size() && (m_line[m_at] == '-' || m_line[m_at] == '+')) {
            negative = m_line[m_at++] == '-';
        }
        const size_t digits = m_at;
        int64_t value = 0;
        for (; m_at < m_line.size() && m_line[m_at] >= '0' && m_line[m_at] <= '9'; ++m_at) {
            value = std::min<int64_t>(value * 10 + (m_line[m_at] - '0'), kTooLarge);
        }
        if (m_at == digits) return std::nullopt;
        if (m_at < m_line.size() && !IsBlank(m_line[m_at++])) {
            m_spoilt = true;
            return std::nullopt;
        }
        return negative ? -value : value;
    }

    bool IsSpoilt() const { return m_spoilt; }

private:
    static constexpr int64_t kTooLarge = int64_t(1) << 40;

    std::string_view m_line;
    size_t m_at = 0;
    bool m_spoilt = false;
};

/// Two unsigned numbers at the start of a line, each at most `highest`.
std::optional<std::array<int64_t, 2>> ReadPair(std::string_view line, int64_t highest) {
    CLineReader reader(line);
    const std::optional<int64_t> first = reader.ReadNumber(false);
    const std::optional<int64_t> second = first ? reader.ReadNumber(false) : std::nullopt;
    if (!second || *first > highest || *second > highest) return std::nullopt;
    return std::array{*first, *second};
}

/// The most tiles that `text` could give values to: each takes a digit and the white space or line feed after it. A
/// grid beyond this says more than its file could, and is refused before its values are read.
uint64_t GetMostTilesDescribed(std::string_view text) {
    constexpr size_t kLeastTileText = 2;
    return text.size() / kLeastTileText;
}

/// The text up to the next line feed, which is consumed.
std::string_view TakeLine(std::string_view& text) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    return line;
}

/// What the first lines of a text map declare.
struct TextMapHead {
    int64_t columns = 0, rows = 0, tileWidth = 0, tileDepth = 0;
};

/// The palette index of every tile that `head` declares, row by row, from the lines of `text`; nothing, with the
/// reason in `fault`, when a line gives fewer or spoils one. Values past a row's last column, and lines past the
/// last row, are ignored.
std::optional<std::vector<int32_t>> ReadTileValues(std::string_view text, const TextMapHead& head, std::string& fault) {
    constexpr int kFirstRowLine = 3;
    std::vector<int32_t> values;
    values.reserve(size_t(head.columns * head.rows));
    for (int64_t row = 0; row < head.rows; ++row) {
        const int64_t line = row + kFirstRowLine;
        if (text.empty()) {
            fault = Format("declares %lld rows and gives %lld", (long long)head.rows, (long long)row);
            return std::nullopt;
        }
        CLineReader reader(TakeLine(text));
        for (int64_t column = 0; column < head.columns; ++column) {
            const std::optional<int64_t> value = reader.ReadNumber(true);
            if (reader.IsSpoilt()) {
                fault = Format("has a tile value that is no whole number on its line %lld", (long long)line);
                return std::nullopt;
            }
            if (!value) {
                fault = Format("declares %lld tiles a row and gives %lld on its line %lld", (long long)head.columns,
                               (long long)column, (long long)line);
                return std::nullopt;
            }
            values.push_back(int32_t(
                std::clamp<int64_t>(*value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
        }
    }
    return values;
}

}  // namespace

bool ReadTextMap(std::string_view text, CTerrainGrid& grid, std::string* fault) {
    std::string reason;
    const auto refuse = [&](std::string why) {
        if (fault) *fault = std::move(why);
        return false;
    };
    const auto sizes = ReadPair(TakeLine(text), CTerrainGrid::kMaxSide);
    if (!sizes)
        return refuse(Format("gives no columns and rows of at most %d on its first line", CTerrainGrid::kMaxSide));
    const auto tileSize = ReadPair(TakeLine(text), std::numeric_limits<int32_t>::max());
    if (!tileSize) return refuse("gives no tile width and depth on its second line");
    const TextMapHead head{(*sizes)[0], (*sizes)[1], (*tileSize)[0], (*tileSize)[1]};
    // As in the binary map: a grid without tiles is no ground, and its rows would not be written again.
    if (head.columns == 0 || head.rows == 0) return refuse("declares no tiles");
    if (uint64_t(head.columns) * uint64_t(head.rows) > GetMostTilesDescribed(text)) {
        return refuse(Format("declares %lld x %lld tiles, more than its %zu bytes of values could give",
                             (long long)head.columns, (long long)head.rows, text.size()));
    }

    const std::optional<std::vector<int32_t>> values = ReadTileValues(text, head, reason);
    if (!values) return refuse(std::move(reason));
    const platform::CMemoryShortageWatch shortage;
    if (!grid.Allocate(int32_t(head.columns), int32_t(head.rows), float(head.tileWidth), float(head.tileDepth))) {
        if (shortage.HasRunShort()) return refuse(std::string(platform::kShortOfMemory));
        return refuse(Format("declares %lld x %lld tiles of %lld x %lld cm, which no ground can be",
                             (long long)head.columns, (long long)head.rows, (long long)head.tileWidth,
                             (long long)head.tileDepth));
    }
    for (size_t tile = 0; tile < values->size(); ++tile) grid.SetTileValue(tile, (*values)[tile]);
    return true;
}

std::string WriteTextMap(const CTerrainGrid& grid) {
    std::string text = Format("%d %d \r\n", grid.GetColumns(), grid.GetRows());
    text += Format("%.0f %.0f \r\n", grid.GetTileWidth(), grid.GetTileDepth());
    for (size_t tile = 0; tile < grid.GetTileCount(); ++tile) {
        text += std::to_string(grid.GetTileValue(tile));
        text += ' ';
        if ((tile + 1) % size_t(grid.GetColumns()) == 0) text += "\r\n";
    }
    return text;
}

bool ReadBinaryMap(std::span<const uint8_t> bytes, CTerrainGrid& grid) {
    CByteReader reader(bytes);
    const int32_t version = reader.ReadI32();
    const int32_t columns = reader.ReadI32();
    const int32_t rows = reader.ReadI32();
    const float width = reader.ReadFloat();
    const float depth = reader.ReadFloat();
    // A grid without tiles is no ground, and one of its sides could still be walked for ever.
    if (!reader.IsOk() || version != kMapVersion || columns <= 0 || rows <= 0 ||
        !reader.CanHold(uint64_t(columns) * uint64_t(rows), kTileRecordSize) ||
        !grid.Allocate(columns, rows, width, depth)) {
        return false;
    }

    for (size_t tile = 0; tile < grid.GetTileCount(); ++tile) {
        const int32_t type = reader.ReadI32();
        grid.SetTileValue(tile, reader.ReadI32());
        std::array<float, CTerrainGrid::kTileVertices> heights{};
        reader.ReadArray(std::span<float>(heights));
        if (!std::ranges::all_of(heights, [](float height) { return std::abs(height) <= kMaxHeight; })) return false;
        if (type == kTileFlat) continue;
        for (float& height : heights) height = std::abs(height) > kFlatHeight ? height : 0.0f;
        grid.RestoreTile(tile, type == kTileFourFan ? kTileFourFan : kTileEightFan, heights);
    }
    return reader.IsOk();
}

std::vector<uint8_t> WriteBinaryMap(const CTerrainGrid& grid) {
    CByteWriter writer;
    writer.WriteI32(kMapVersion);
    writer.WriteI32(grid.GetColumns());
    writer.WriteI32(grid.GetRows());
    writer.WriteFloat(grid.GetTileWidth());
    writer.WriteFloat(grid.GetTileDepth());
    for (size_t tile = 0; tile < grid.GetTileCount(); ++tile) {
        writer.WriteI32(grid.GetTriangulation(tile));
        writer.WriteI32(grid.GetTileValue(tile));
        for (const TerrainVertex& vertex : grid.GetTileVertices(tile)) writer.WriteFloat(vertex.position.y);
    }
    return writer.TakeBytes();
}

}  // namespace ormo
