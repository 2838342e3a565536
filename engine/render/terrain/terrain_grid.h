/// The ground of a terrain: square tiles on a grid in the plane y = 0, each a fan of up to eight triangles about its
/// centre, with the palette index that textures it. No drawing and no files here, so that a map is read into a grid of
/// its own and replaces the terrain's only once it is whole.
///
/// Tile (c, r) covers x from c * width to (c + 1) * width and z from r * depth to (r + 1) * depth; tiles are numbered
/// c + r * columns. Each has nine vertices of its own, neighbours keeping copies of the ones they share:
///
///     z+  2 3 4        0, 2, 4 and 6 are the corners, 8 the centre.
///         1 8 5
///     z0  0 7 6
///        x0   x+
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math/vector.h"
#include "platform/kit/types.h"

namespace ormo {

/// How a tile is cut into triangles. The numbers are those of map files.
enum TileTriangulation : int32_t {
    kTileFlat = 0,      ///< Two triangles, always in the plane y = 0.
    kTileFourFan = 1,   ///< Four about the centre, to the corners.
    kTileEightFan = 2,  ///< Eight about the centre, to the corners and the edge middles.
};

struct TerrainVertex {
    CVector3 position;
    CVector3 normal{0, 1, 0};
    kit::Color color = kit::kWhite;
    kit::Vec2 uv{0.0f};
};

/// A position on the grid, with its offsets inside its tile.
struct TileSpot {
    uint32_t column = 0;
    uint32_t row = 0;
    size_t tile = 0;
    float fx = 0;
    float fz = 0;
};

class CTerrainGrid {
public:
    static constexpr uint32_t kTileVertices = 9;
    static constexpr uint32_t kCentre = 8;
    static constexpr uint32_t kIndexSlots = 24;  ///< Eight triangles of three.
    static constexpr uint32_t kSectors = 8;
    static constexpr uint16_t kEmptySlot = 0xFFFF;
    /// A side of a text map is at most this many tiles.
    static constexpr int32_t kMaxSide = 10000;
    /// Some 2.4 GB of mesh: beyond it a damaged size would only exhaust the memory.
    static constexpr uint64_t kMaxTiles = uint64_t(1) << 22;

    /// cm. A text map holds whole centimetres, and in tiles larger than 10 km the shading's products overflow.
    static constexpr float kMinTileSize = 1;
    static constexpr float kMaxTileSize = 1e6f;

    /// A flat grid at y = 0, every tile untextured by palette index 0. False, leaving the grid as it was, for a
    /// negative or too large size, a tile size outside the range above, and when the memory runs out.
    [[nodiscard]] bool Allocate(int32_t columns, int32_t rows, float width, float depth);

    int32_t GetColumns() const { return m_iColumns; }
    int32_t GetRows() const { return m_iRows; }
    float GetTileWidth() const { return m_fWidth; }
    float GetTileDepth() const { return m_fDepth; }
    size_t GetTileCount() const { return m_tileMap.size(); }

    /// The tile under a world position; nothing off the grid (also for negative and not finite positions).
    std::optional<TileSpot> Locate(float x, float z) const;
    /// The vertex of the tile that lies nearest to the spot: thirds of the tile, counted as in the picture above.
    static uint32_t GetVertexRegion(const TileSpot& spot, float width, float depth);

    int32_t GetTileValue(size_t tile) const { return m_tileMap[tile]; }
    void SetTileValue(size_t tile, int32_t value) { m_tileMap[tile] = value; }

    TileTriangulation GetTriangulation(size_t tile) const;
    /// Rewrites the tile's index slots, unless it has that triangulation already.
    void SetTriangulation(size_t tile, TileTriangulation type);

    /// Sets one vertex's height: the centre makes the tile a four-fan, any other vertex an eight-fan. Nothing off the
    /// grid or for a vertex above 8.
    void SetVertexHeight(uint32_t column, uint32_t row, float height, uint32_t vertex);
    /// The same, and for every copy of the vertex in the neighbouring tiles that lie on the grid.
    void SetSharedVertexHeight(uint32_t column, uint32_t row, float height, uint32_t vertex);
    /// Puts a fan tile's vertices at `heights` as they are, keeping its triangulation, and shades it anew.
    void RestoreTile(size_t tile, TileTriangulation type, const std::array<float, kTileVertices>& heights);

    /// The three vertex numbers (within the tile) of the triangle that lies under the spot, in index order.
    std::array<uint16_t, 3> FindTriangle(const TileSpot& spot) const;
    /// The height of the ground surface there.
    float GetHeightAt(const TileSpot& spot, float x, float z) const;

    const TerrainVertex& GetVertex(size_t tile, uint32_t vertex) const {
        return m_vertices[tile * kTileVertices + vertex];
    }
    std::span<const TerrainVertex> GetTileVertices(size_t tile) const {
        return std::span(m_vertices).subspan(tile * kTileVertices, kTileVertices);
    }
    std::span<const uint16_t> GetTileIndices(size_t tile) const {
        return std::span(m_indices).subspan(tile * kIndexSlots, kIndexSlots);
    }
    const CVector3& GetVertexNormal(size_t tile, uint32_t vertex) const {
        return m_vertexNormals[tile * kTileVertices + vertex];
    }
    const CVector3& GetFaceNormal(size_t tile, uint32_t sector) const {
        return m_faceNormals[tile * kSectors + sector];
    }

    /// The grey of the shading for a unit normal: 205 facing straight up.
    static uint8_t GetShade(const CVector3& normal);

private:
    void BuildFlatMesh();
    /// The face normals from the fan's triangles, then the vertex normals and colours from them.
    void Shade(size_t tile);

    int32_t m_iColumns = 0;
    int32_t m_iRows = 0;
    float m_fWidth = 0;
    float m_fDepth = 0;
    std::vector<int32_t> m_tileMap;
    std::vector<TerrainVertex> m_vertices;
    std::vector<uint16_t> m_indices;
    std::vector<CVector3> m_vertexNormals;
    std::vector<CVector3> m_faceNormals;
};

}  // namespace ormo
