/*
 * Keeps a terrain's mesh in flat arrays indexed by tile, and changes, shades and measures it.
 * Allocate sizes the arrays and lays a flat mesh; height edits then turn single tiles into fans,
 * and Shade renews their normals and colours. A tile's triangulation isn't stored apart but read
 * from how many of its index slots are filled, so slots must be filled from the front. Positions
 * enter through Locate, whose spot the vertex, triangle and height lookups take. Methods that take
 * a tile number don't check it; Locate and SetVertexHeight check before they make one.
 */
#include "engine/render/terrain/terrain_grid.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "platform/os/memory_shortage.h"

namespace ormo {
namespace {

using Triangle = std::array<uint16_t, 3>;

/// Where each of a tile's vertices lies, as fractions of its width (x, u) and depth (z, v).
constexpr kit::Vec2 kVertexPlaces[CTerrainGrid::kTileVertices] = {
    {0, 0}, {0, 0.5f}, {0, 1}, {0.5f, 1}, {1, 1}, {1, 0.5f}, {1, 0}, {0.5f, 0}, {0.5f, 0.5f},
};

// Corners run so that the cross product of a triangle's sides points to y+ on level ground, here
// and in the fans below.
constexpr Triangle kFlatTriangles[] = {{0, 2, 4}, {0, 4, 6}};
// The centre is the middle corner of each fan triangle, and FindTriangle relies on the first and
// last being rim vertices. Triangle m lies between rim vertex m and the one before it, the order
// in which Shade computes its faces.
constexpr Triangle kFourFanTriangles[] = {{0, 8, 6}, {2, 8, 0}, {4, 8, 2}, {6, 8, 4}};
constexpr Triangle kEightFanTriangles[] = {{0, 8, 7}, {1, 8, 0}, {2, 8, 1}, {3, 8, 2},
                                           {4, 8, 3}, {5, 8, 4}, {6, 8, 5}, {7, 8, 6}};

// A type that is neither flat nor four-fan gets the eight-fan's table.
std::span<const Triangle> GetTriangles(TileTriangulation type) {
    if (type == kTileFlat) return kFlatTriangles;
    if (type == kTileFourFan) return kFourFanTriangles;
    return kEightFanTriangles;
}

/// The outer vertices of a fan, in the order of its faces.
constexpr uint32_t kFourFanRim[] = {0, 2, 4, 6};
constexpr uint32_t kEightFanRim[] = {0, 1, 2, 3, 4, 5, 6, 7};

/// The copies of a tile's vertex in its neighbours: column step, row step and their vertex.
struct SharedCopy {
    int32_t columnStep;
    int32_t rowStep;
    uint32_t vertex;
};

// Corners have three copies, edge middles one and the centre none. Only the first `count` entries
// may be read: the zeros behind them would look like vertex 0 of the tile itself.
struct SharedCopies {
    uint32_t count;
    SharedCopy copies[3];
};

// Indexed by vertex number. Corner 4 of tile (c, r), for instance, is vertex 2 of (c + 1, r),
// vertex 0 of (c + 1, r + 1) and vertex 6 of (c, r + 1).
constexpr SharedCopies kSharedCopies[CTerrainGrid::kTileVertices] = {
    {3, {{-1, 0, 6}, {-1, -1, 4}, {0, -1, 2}}},
    {1, {{-1, 0, 5}}},
    {3, {{-1, 0, 4}, {-1, 1, 6}, {0, 1, 0}}},
    {1, {{0, 1, 7}}},
    {3, {{1, 0, 2}, {1, 1, 0}, {0, 1, 6}}},
    {1, {{1, 0, 1}}},
    {3, {{1, 0, 0}, {1, -1, 2}, {0, -1, 4}}},
    {1, {{0, -1, 3}}},
    {0, {}},
};

/// The sun of the shading: (20, 50, -20) of unit length.
constexpr CVector3 kLightDirection{0.34815532f, 0.87038827f, -0.34815532f};
// The floor of the grey, reached once the normal's dot product with the light falls below about
// 0.584.
constexpr float kDarkestShade = 96;
constexpr float kShadeContrast = 1.5f;

/// Of the nearest vertex: thirds of a tile's side.
constexpr float kNearEdge = 0.33f;
constexpr float kFarEdge = 0.67f;

// The sign tells to which side of `a` the direction `b` turns; it is 0 when they are in line.
float Cross2D(const kit::Vec2& a, const kit::Vec2& b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

// Everything is checked and allocated in local vectors first, so a failure can't leave half a
// grid. A size of zero is allowed and gives a grid without tiles, on which Locate finds nothing.
bool CTerrainGrid::Allocate(int32_t columns, int32_t rows, float width, float depth) {
    if (columns < 0 || rows < 0) return false;
    // Negative sizes are gone by now, and the product of two 32-bit numbers fits in 64 bits, so
    // the limit is tested on the true count.
    const uint64_t tiles = uint64_t(columns) * uint64_t(rows);
    if (tiles > kMaxTiles) return false;
    // A NaN fails both comparisons and is refused as well.
    const auto isTileSize = [](float size) { return size >= kMinTileSize && size <= kMaxTileSize; };
    if (!isTileSize(width) || !isTileSize(depth)) return false;

    std::vector<int32_t> tileMap;
    std::vector<TerrainVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<CVector3> vertexNormals;
    std::vector<CVector3> faceNormals;
    try {
        tileMap.resize(tiles, 0);
        vertices.resize(tiles * kTileVertices);
        indices.resize(tiles * kIndexSlots, kEmptySlot);
        vertexNormals.resize(tiles * kTileVertices, kAxisY);
        faceNormals.resize(tiles * kSectors, kAxisY);
    } catch (const std::bad_alloc&) {
        // An intact map that memory can't hold is no damaged one: the reader says which it was.
        platform::NoteMemoryShortage();
        return false;
    }
    // Nothing from here on allocates. BuildFlatMesh reads the new sizes and writes into the new
    // arrays, so it comes last.
    m_iColumns = columns;
    m_iRows = rows;
    m_fWidth = width;
    m_fDepth = depth;
    m_tileMap = std::move(tileMap);
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    m_vertexNormals = std::move(vertexNormals);
    m_faceNormals = std::move(faceNormals);
    BuildFlatMesh();
    return true;
}

// Fills the vertices and the first six index slots of each tile. It counts on Allocate having just
// marked the other 18 slots empty and set the normals upright.
void CTerrainGrid::BuildFlatMesh() {
    const kit::Color flat{GetShade(kAxisY), GetShade(kAxisY), GetShade(kAxisY), kit::kOpaque};
    for (int32_t row = 0; row < m_iRows; ++row) {
        for (int32_t column = 0; column < m_iColumns; ++column) {
            const size_t tile = size_t(column) + size_t(row) * size_t(m_iColumns);
            for (uint32_t vertex = 0; vertex < kTileVertices; ++vertex) {
                const kit::Vec2& place = kVertexPlaces[vertex];
                // Column plus fraction is exact in a float at these sizes, so copies of a shared
                // vertex get identical positions: vertex 6 of column 0 and vertex 0 of column 1
                // both lie at 1 * width.
                m_vertices[tile * kTileVertices + vertex] = {
                    .position = {(float(column) + place.x) * m_fWidth, 0, (float(row) + place.y) * m_fDepth},
                    .normal = kAxisY,
                    .color = flat,
                    .uv = place,
                };
            }
            std::ranges::copy(std::span(&kFlatTriangles[0][0], 6), m_indices.begin() + tile * kIndexSlots);
        }
    }
}

std::optional<TileSpot> CTerrainGrid::Locate(float x, float z) const {
    // Written as negations so that a NaN, for which every comparison is false, is turned away too.
    if (!(x >= 0) || !(z >= 0) || m_tileMap.empty()) return std::nullopt;
    const float columnPlace = std::trunc(x / m_fWidth);
    const float rowPlace = std::trunc(z / m_fDepth);
    // Compared as floats, before the cast, so that infinite or huge places never reach it. The far
    // edge is outside: with 4 columns of 250, x = 1000 has no tile, while x = 600 gives column 2
    // and an offset of 100.
    if (!(columnPlace < float(m_iColumns)) || !(rowPlace < float(m_iRows))) return std::nullopt;
    // Exact in a float: with any tiles at all, neither side exceeds the tile count.
    const auto column = uint32_t(columnPlace);
    const auto row = uint32_t(rowPlace);
    return TileSpot{.column = column,
                    .row = row,
                    .tile = size_t(column) + size_t(row) * size_t(m_iColumns),
                    .fx = x - float(column) * m_fWidth,
                    .fz = z - float(row) * m_fDepth};
}

// Sorts the offset by thirds along each side instead of measuring distances. In a tile of 100 by
// 100, offset (80, 50) is in the right, middle part: vertex 5.
uint32_t CTerrainGrid::GetVertexRegion(const TileSpot& spot, float width, float depth) {
    // By column part (left, middle, right), then row part (low, middle, high).
    constexpr uint32_t kRegions[3][3] = {{0, 1, 2}, {7, 8, 3}, {6, 5, 4}};
    const auto third = [](float offset, float size) {
        return offset < kNearEdge * size ? 0 : offset > kFarEdge * size ? 2 : 1;
    };
    return kRegions[third(spot.fx, width)][third(spot.fz, depth)];
}

// Slot 6 begins the third triangle and slot 12 the fifth, so an empty one there means two or four
// triangles.
TileTriangulation CTerrainGrid::GetTriangulation(size_t tile) const {
    const uint16_t* slots = &m_indices[tile * kIndexSlots];
    if (slots[6] == kEmptySlot) return kTileFlat;
    return slots[12] == kEmptySlot ? kTileFourFan : kTileEightFan;
}

// Changes the indices alone; heights, normals and colours are left to the caller, which runs Shade
// afterwards.
void CTerrainGrid::SetTriangulation(size_t tile, TileTriangulation type) {
    if (GetTriangulation(tile) == type) return;
    const auto slots = std::span(m_indices).subspan(tile * kIndexSlots, kIndexSlots);
    // Without this, going from eight triangles to four would leave slot 12 filled, and the tile
    // would still count as an eight-fan.
    std::ranges::fill(slots, kEmptySlot);
    const std::span<const Triangle> triangles = GetTriangles(type);
    std::ranges::copy(std::span(triangles.front().data(), triangles.size() * 3), slots.begin());
}

void CTerrainGrid::SetVertexHeight(uint32_t column, uint32_t row, float height, uint32_t vertex) {
    if (column >= uint32_t(m_iColumns) || row >= uint32_t(m_iRows) || vertex >= kTileVertices) return;
    const size_t tile = size_t(column) + size_t(row) * size_t(m_iColumns);
    m_vertices[tile * kTileVertices + vertex].position.y = height;
    // Has to precede Shade, which picks the rim by the triangulation. Setting the centre of an
    // eight-fan drops the edge middles from the mesh, though their stored heights remain.
    SetTriangulation(tile, vertex == kCentre ? kTileFourFan : kTileEightFan);
    Shade(tile);
}

void CTerrainGrid::SetSharedVertexHeight(uint32_t column, uint32_t row, float height, uint32_t vertex) {
    SetVertexHeight(column, row, height, vertex);
    // The call above ignores a bad vertex without saying so, hence the second test before the
    // table is indexed.
    if (vertex >= kTileVertices) return;
    // No copy is a centre, so each neighbour reached becomes an eight-fan.
    const SharedCopies& shared = kSharedCopies[vertex];
    for (const SharedCopy& copy : std::span(shared.copies, shared.count)) {
        // A step off the grid wraps round to a column or row that SetVertexHeight refuses.
        SetVertexHeight(column + uint32_t(copy.columnStep), row + uint32_t(copy.rowStep), height, copy.vertex);
    }
}

// Unlike SetVertexHeight, this sets all nine heights before shading once, and takes the
// triangulation as given. The neighbours aren't touched, so the caller must supply matching
// heights for shared vertices.
void CTerrainGrid::RestoreTile(size_t tile, TileTriangulation type, const std::array<float, kTileVertices>& heights) {
    for (uint32_t vertex = 0; vertex < kTileVertices; ++vertex) {
        m_vertices[tile * kTileVertices + vertex].position.y = heights[vertex];
    }
    SetTriangulation(tile, type);
    // A flat tile of a newly allocated grid already has its upright normals and grey.
    if (type != kTileFlat) Shade(tile);
}

// Works from this tile's heights and triangulation alone, so both must be final when it is called.
// A vertex shared with a neighbour is shaded separately in each tile.
void CTerrainGrid::Shade(size_t tile) {
    const TerrainVertex* vertices = &m_vertices[tile * kTileVertices];
    const std::span<const uint32_t> rim =
        GetTriangulation(tile) == kTileFourFan ? std::span<const uint32_t>(kFourFanRim) : kEightFanRim;
    const CVector3& centre = vertices[kCentre].position;
    const auto spoke = [&](size_t m) { return centre - vertices[rim[m]].position; };

    CVector3* faces = &m_faceNormals[tile * kSectors];
    // One slot per face in an eight-fan and two in a four-fan, so all eight sectors are filled in
    // either case.
    const size_t slotsPerFace = kSectors / rim.size();
    for (size_t m = 0; m < rim.size(); ++m) {
        // The rim's size is added before subtracting 1 because the index is unsigned: for m = 0 in
        // a four-fan, (0 + 4 - 1) % 4 gives 3, which is vertex 6.
        const CVector3 face = Normalized(Cross(spoke((m + rim.size() - 1) % rim.size()), spoke(m)));
        std::fill_n(faces + m * slotsPerFace, slotsPerFace, face);
    }

    CVector3 sum;
    for (uint32_t sector = 0; sector < kSectors; ++sector) sum += faces[sector];
    for (uint32_t vertex = 0; vertex < kTileVertices; ++vertex) {
        // The centre takes the mean direction of all sectors. The modulus closes the ring for
        // vertex 7, which takes sectors 7 and 0.
        const CVector3 normal = Normalized(vertex == kCentre ? sum : faces[vertex] + faces[(vertex + 1) % kSectors]);
        const uint8_t grey = GetShade(normal);
        TerrainVertex& record = m_vertices[tile * kTileVertices + vertex];
        record.normal = normal;
        record.color = {grey, grey, grey, kit::kOpaque};
        // The normal is kept twice, in the vertex record and in an array of its own, and the two
        // must stay equal because GetVertex and GetVertexNormal read different ones.
        m_vertexNormals[tile * kTileVertices + vertex] = normal;
    }
}

uint8_t CTerrainGrid::GetShade(const CVector3& normal) {
    // Straight up, the dot product is 0.8704: 255 * 0.8704 is about 222, the 33 missing from 255
    // become 49.6, and 205 is left. Facing the light gives 255.
    const float lit = 255 - (255 - 255 * kLightDirection.Dot(normal)) * kShadeContrast;
    // A normal that is no number (of a degenerate or overflowing fan) is shaded darkest rather than cast undefined.
    return uint8_t(std::isnan(lit) ? kDarkestShade : std::clamp(lit, kDarkestShade, 255.0f));
}

// Finds the fan triangle whose two spokes enclose the point, seen from the centre.
std::array<uint16_t, 3> CTerrainGrid::FindTriangle(const TileSpot& spot) const {
    const std::span<const uint16_t> slots = GetTileIndices(spot.tile);
    const TileTriangulation type = GetTriangulation(spot.tile);
    // Both flat triangles lie in y = 0, so either answers.
    if (type == kTileFlat) return {slots[3], slots[4], slots[5]};

    // Fractions are scaled to real lengths, so that the test also holds in tiles whose width and
    // depth differ.
    const kit::Vec2 size{m_fWidth, m_fDepth};
    const kit::Vec2 centre = kVertexPlaces[kCentre] * size;
    const kit::Vec2 point = kit::Vec2(spot.fx, spot.fz) - centre;
    const size_t count = GetTriangles(type).size();
    for (size_t triangle = 0; triangle < count; ++triangle) {
        const uint16_t* corners = &slots[triangle * 3];
        const kit::Vec2 first = kVertexPlaces[corners[0]] * size - centre;
        const kit::Vec2 last = kVertexPlaces[corners[2]] * size - centre;
        const float turn = Cross2D(first, last);
        // Multiplying by `turn` makes the test independent of the winding, and zero counts as
        // inside. In an eight-fan tile of 100 by 100, offset (30, 10) is (-20, -40) from the
        // centre; against vertices 0 and 7, `turn` is 2500 and both products are positive, so {0,
        // 8, 7} is the answer.
        if (Cross2D(first, point) * turn >= 0 && Cross2D(point, last) * turn >= 0)
            return {corners[0], corners[1], corners[2]};
    }
    // Rounding can leave a point on a spoke outside both of its sectors; the surface is continuous there.
    return {slots[0], slots[1], slots[2]};
}

// Takes the triangle's plane from the cross product of two sides and solves it for y. In tile 0 of
// 100 by 100 with only the centre raised, to 100, position (30, 10) lies in {0, 8, 6}; the plane
// is (0, 5000, -10000) and the height 10000 * 10 / 5000 = 20.
float CTerrainGrid::GetHeightAt(const TileSpot& spot, float x, float z) const {
    const std::array<uint16_t, 3> triangle = FindTriangle(spot);
    const CVector3& a = GetVertex(spot.tile, triangle[0]).position;
    const CVector3& b = GetVertex(spot.tile, triangle[1]).position;
    const CVector3& c = GetVertex(spot.tile, triangle[2]).position;
    const CVector3 plane = Cross(b - a, c - a);
    // Avoids a division by zero for a plane that stands upright or has no area, by answering with
    // the first corner's height.
    if (plane.y == 0) return a.y;
    // The plane through a, relative to a, which keeps the precision far from the origin.
    return a.y - (plane.x * (x - a.x) + plane.z * (z - a.z)) / plane.y;
}

}  // namespace ormo
