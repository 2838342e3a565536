/*
 * Serves a tile grid and a palette of textures as one terrain: files in and out, queries and edits
 * at world positions, and drawing. Queries and edits by position go through the grid's Locate
 * first; off the grid, queries answer with a default and edits do nothing. A tile holds just a
 * palette index, which FindEntry checks at the time of use, so a map can be read without its
 * palette. Init has to succeed before GetBoundingBox and CreateTriangleAtomic, which use the box
 * and the core unchecked. Render turns the camera's view into a range of tiles, and DrawTiles
 * draws them one by one.
 */
#include "engine/render/terrain/terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/io/byte_reader.h"
#include "engine/core/io/stream_manager.h"
#include "engine/core/io/text.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/icamera.h"
#include "engine/render/core/icore.h"
#include "engine/render/model/iatomic.h"
#include "engine/render/model/igeometry.h"
#include "engine/render/terrain/terrain_map_files.h"
#include "platform/kit/immediate.h"
#include "platform/kit/render_state.h"
#include "platform/kit/texture.h"
#include "platform/os/contract.h"
#include "platform/os/file_system.h"
#include "platform/os/left_out.h"

namespace ormo {
namespace {

/// The part of a path that SaveMap replaces by that of the text map.
constexpr std::string_view kTextMapSuffix = ".txt";

/// The first tile of the range that covers `low` to `high`, and the tile after it, both within `count` tiles.
/// Negative places, and those of a camera that sees no ground, count as 0.
std::array<uint32_t, 2> GetVisibleRange(float low, float high, float size, int32_t count) {
    // The limit to `count` comes before the cast to an integer, which would be undefined for a
    // float too large for it. The test `place > 0` also fails for a NaN, which so becomes 0.
    const auto tileAt = [&](float place) { return place > 0 ? std::min(std::trunc(place / size), float(count)) : 0; };
    // With tiles of 100 and a count of 10, places 250 to 730 give {2, 8}: tiles 2 to 7. A low
    // place of 1500 gives {10, 10}, an empty range.
    return {uint32_t(tileAt(low)), uint32_t(std::min(tileAt(high) + 1, float(count)))};
}

}  // namespace

// Also false when the core makes no box, since GetBoundingBox writes to the box without a test.
bool CTerrain::Init(ICore* core) {
    m_core = core;
    m_box = core ? core->CreateBox() : nullptr;
    return m_box != nullptr;
}

// Hands out the same box at each call, rewritten from the grid's present size, so an earlier
// caller sees the change too. Heights don't count: y is 0 at both ends. Four columns of 250 give a
// greatest x of 1000.
OrmoPtr<IBox> CTerrain::GetBoundingBox() {
    m_box->SetMin({0, 0, 0});
    m_box->SetMax(
        {float(m_grid.GetColumns()) * m_grid.GetTileWidth(), 0, float(m_grid.GetRows()) * m_grid.GetTileDepth()});
    return m_box;
}

// An unreadable file only returns false here, while a text that doesn't parse is also reported
// with the reader's fault.
bool CTerrain::LoadMapText(std::string_view path) {
    ORMO_CHECK_MAIN_THREAD();
    const auto bytes = GetSystemPtr<CStreamManager>()->ReadFile(path);
    if (!bytes) return false;
    CTerrainGrid grid;
    if (std::string fault; !ReadTextMap(AsText(*bytes), grid, &fault)) {
        platform::TellLeftOut(path, fault);
        return false;
    }
    // Reached only by a map read whole; every failure above leaves the present grid as it was. The
    // palette stays, so the new tiles' indices now refer to the entries already loaded.
    m_grid = std::move(grid);
    return true;
}

bool CTerrain::LoadMap(std::string_view path) {
    ORMO_CHECK_MAIN_THREAD();
    const auto bytes = GetSystemPtr<CStreamManager>()->ReadFile(path);
    CTerrainGrid grid;
    if (!bytes || !ReadBinaryMap(*bytes, grid)) return false;
    m_grid = std::move(grid);
    return true;
}

// Writes the grid twice, in binary at `path` and as text beside it: "level.map" also yields
// "level.txt". Exactly the last four characters are exchanged, so a shorter path is refused.
bool CTerrain::SaveMap(std::string_view path) {
    // The text map goes beside the binary one, and must not take its place.
    if (path.size() < kTextMapSuffix.size() ||
        EqualsNoCase(path.substr(path.size() - kTextMapSuffix.size()), kTextMapSuffix)) {
        return false;
    }
    const std::string textPath =
        std::string(path.substr(0, path.size() - kTextMapSuffix.size())).append(kTextMapSuffix);
    // The text map is written only once the binary one is in place. If the text then fails, the
    // result is false although the binary file has been replaced.
    return platform::ReplaceFile(path, WriteBinaryMap(m_grid)) &&
           platform::ReplaceFile(textPath, AsBytes(WriteTextMap(m_grid)));
}

// Changes this tile alone; copies of the vertex in neighbouring tiles keep their height, unlike in
// SetHeightAt.
void CTerrain::SetVertexHeight(uint32_t column, uint32_t row, float height, uint32_t vertex) {
    m_grid.SetVertexHeight(column, row, height, vertex);
}

// Moves the vertex nearest to the position together with its copies in the neighbours, so the
// surface stays joined. With tiles of 100, position (390, 20) lies in column 3, row 0 at offset
// (90, 20), which picks vertex 6; vertex 0 of column 4 moves with it if that column exists.
void CTerrain::SetHeightAt(float x, float z, float height) {
    if (const auto spot = m_grid.Locate(x, z)) {
        const uint32_t vertex = CTerrainGrid::GetVertexRegion(*spot, m_grid.GetTileWidth(), m_grid.GetTileDepth());
        m_grid.SetSharedVertexHeight(spot->column, spot->row, height, vertex);
    }
}

// The height of the nearest vertex, not of the surface under the position, for which GetHeightAt
// is there. Off the grid the answer is 0, the same as for level ground.
float CTerrain::GetVertexHeightAt(float x, float z) const {
    const auto spot = m_grid.Locate(x, z);
    if (!spot) return 0;
    return m_grid.GetVertex(spot->tile, CTerrainGrid::GetVertexRegion(*spot, GetTileWidth(), GetTileDepth()))
        .position.y;
}

float CTerrain::GetHeightAt(float x, float z) const {
    const auto spot = m_grid.Locate(x, z);
    return spot ? m_grid.GetHeightAt(*spot, x, z) : 0;
}

CVector3 CTerrain::GetNormalAt(float x, float z) const {
    const auto spot = m_grid.Locate(x, z);
    return spot ? m_grid.GetFaceNormal(spot->tile, 0) : kAxisY;
}

// Builds an atomic of three points and normals from the triangle under the position. The points
// are the grid's own vertex positions, so they are already in world space.
OrmoPtr<IAtomic> CTerrain::CreateTriangleAtomic(float x, float z) {
    const auto spot = m_grid.Locate(x, z);
    const OrmoPtr<IAtomic> atomic = spot ? m_core->CreateAtomic(kGeometryPoints | kGeometryNormals) : nullptr;
    // A null at any stage carries on to this one, so the single test below covers a position off
    // the grid, a failed creation and a failed lock, and makes `*spot` valid after it.
    const OrmoPtr<IGeometry> mesh = atomic ? atomic->LockGeometry() : nullptr;
    if (!mesh) return nullptr;

    const std::array<uint16_t, 3> triangle = m_grid.FindTriangle(*spot);
    // Emptied first because Append adds behind whatever the geometry already holds.
    mesh->GetPoints()->Resize(0);
    mesh->GetNormals()->Resize(0);
    for (const uint16_t vertex : triangle) {
        mesh->GetPoints()->Append(m_grid.GetVertex(spot->tile, vertex).position);
        mesh->GetNormals()->Append(m_grid.GetVertexNormal(spot->tile, vertex));
    }
    atomic->UnlockGeometry();
    return atomic;
}

TerrainTileInfo CTerrain::GetTileInfoAt(float x, float z) const {
    const auto spot = m_grid.Locate(x, z);
    // A loaded map may hold an index that the palette lacks; such a tile answers like a position
    // off the grid.
    const PaletteEntry* entry = spot ? FindEntry(m_grid.GetTileValue(spot->tile)) : nullptr;
    return entry ? TerrainTileInfo{entry->surfaceType, entry->passable} : TerrainTileInfo{};
}

// Refuses an index without a palette entry, so edits can't bring unknown indices into the grid.
void CTerrain::SetTileAt(float x, float z, int32_t paletteIndex) {
    const auto spot = m_grid.Locate(x, z);
    if (spot && FindEntry(paletteIndex)) m_grid.SetTileValue(spot->tile, paletteIndex);
}

void CTerrain::SetTileTypeAt(float x, float z, int32_t surfaceType) {
    // The first entry of that surface type wins; later entries of the same type can't be reached
    // this way. An unknown type changes nothing.
    const auto entry = std::ranges::find(m_palette, surfaceType, &PaletteEntry::surfaceType);
    if (entry != m_palette.end()) SetTileAt(x, z, int32_t(entry - m_palette.begin()));
}

const std::string* CTerrain::GetPaletteTexturePath(int32_t index) const {
    const PaletteEntry* entry = FindEntry(index);
    return entry ? &entry->path : nullptr;
}

// The sign is tested before the cast, which would turn -1 into a huge index. The pointer leads
// into the palette's vector, so it must not be kept across a change of the palette.
const CTerrain::PaletteEntry* CTerrain::FindEntry(int32_t index) const {
    return index >= 0 && size_t(index) < m_palette.size() ? &m_palette[size_t(index)] : nullptr;
}

void CTerrain::Render(ICamera* camera) {
    if (!camera || m_grid.GetTileCount() == 0) return;

    // What the camera sees of the ground: its viewport's corners projected onto y = 0.
    const Viewport& viewport = camera->GetViewport();
    float lowX = 0, highX = 0, lowZ = 0, highZ = 0;
    // The first corner replaces the starting zeros instead of being compared with them; otherwise
    // corners from x = 300 to 900 would give a range from 0.
    bool first = true;
    for (const ScreenPoint corner :
         {ScreenPoint{0, 0}, ScreenPoint{float(viewport.width), 0}, ScreenPoint{0, float(viewport.height)},
          ScreenPoint{float(viewport.width), float(viewport.height)}}) {
        const CVector3 point = camera->PickAtHeight(corner, 0);
        lowX = first ? point.x : std::min(lowX, point.x);
        highX = first ? point.x : std::max(highX, point.x);
        lowZ = first ? point.z : std::min(lowZ, point.z);
        highZ = first ? point.z : std::max(highZ, point.z);
        first = false;
    }
    // The range is the upright rectangle around the four points, so under a turned camera it also
    // takes in tiles outside the view.
    const auto columns = GetVisibleRange(lowX, highX, GetTileWidth(), GetColumns());
    const auto rows = GetVisibleRange(lowZ, highZ, GetTileDepth(), GetRows());

    const uint32_t mode = camera->GetRenderMode();
    if (mode == kRenderModeNormal) kit::GetRenderState().flatShading = false;
    DrawTiles({columns[0], rows[0]}, {columns[1], rows[1]}, mode);
}

void CTerrain::DrawTiles(const std::array<uint32_t, 2>& first, const std::array<uint32_t, 2>& end,
                         uint32_t mode) const {
    constexpr uint32_t kMaxTriangles = CTerrainGrid::kIndexSlots / 3;
    kit::RenderState& state = kit::GetRenderState();
    // One tile's worth of scratch space, filled anew for each tile. Eight triangles of three
    // lines, two indices each, make the 48 places of `edges`.
    std::array<kit::Vertex3D, CTerrainGrid::kTileVertices> vertices;
    std::array<uint16_t, kMaxTriangles * 6> edges;
    // No palette index is negative, so the first tile with an entry sets its texture. After that,
    // runs of tiles with the same index leave the state alone.
    int32_t lastTexture = -1;

    for (uint32_t row = first[1]; row < end[1]; ++row) {
        for (uint32_t column = first[0]; column < end[0]; ++column) {
            const size_t tile = column + size_t(row) * size_t(GetColumns());
            // A tile whose index is no palette entry keeps the texture of the tile before it.
            const int32_t value = m_grid.GetTileValue(tile);
            const PaletteEntry* entry = value != lastTexture ? FindEntry(value) : nullptr;
            if (entry && !(mode & kRenderModeUntextured)) {
                state.raster = entry->texture->raster;
                state.sampling = entry->texture->sampling;
                lastTexture = value;
            }

            const std::span<const uint16_t> slots = m_grid.GetTileIndices(tile);
            // Slots are filled from the front, so the first empty one ends the count: 2 triangles
            // for a flat tile, 4 or 8 for a fan.
            size_t triangles = 0;
            while (triangles < kMaxTriangles && slots[triangles * 3] != CTerrainGrid::kEmptySlot) ++triangles;
            // All nine vertices are copied, even for a flat tile that uses four, because the
            // indices are vertex numbers within the tile. Normals are left behind: the shading is
            // already in the colour.
            std::ranges::transform(m_grid.GetTileVertices(tile), vertices.begin(), [](const TerrainVertex& vertex) {
                return kit::Vertex3D{.position = {vertex.position.x, vertex.position.y, vertex.position.z},
                                     .color = vertex.color,
                                     .uv = vertex.uv};
            });

            if (mode == kRenderModeNormal) {
                kit::Draw3D(kit::Primitive::kTriangleList, vertices, slots.first(triangles * 3));
                continue;
            }
            // Every mode but the normal one draws outlines. Each triangle gives its three sides,
            // so a four-fan has 24 indices and its spokes are drawn twice.
            for (size_t triangle = 0; triangle < triangles; ++triangle) {
                const uint16_t* corners = &slots[triangle * 3];
                const uint16_t lines[] = {corners[0], corners[1], corners[1], corners[2], corners[2], corners[0]};
                std::ranges::copy(lines, edges.begin() + triangle * 6);
            }
            kit::Draw3D(kit::Primitive::kLineList, vertices, std::span(edges).first(triangles * 6));
        }
    }
}

}  // namespace ormo
