/// A ground of square tiles on a grid in the plane y = 0, each textured by an entry of a tile palette and raised point
/// by point. Made by `ICore::CreateTerrain`; empty (0 x 0 tiles, no palette) until a map is read.
///
/// Positions are world x and z in centimetres; tile (c, r) covers x from c * width to (c + 1) * width and z from
/// r * depth to (r + 1) * depth. Every query refuses a position off the grid: setters do nothing, getters answer 0,
/// (0, 1, 0) or (-1, false). A failed read leaves the terrain as it was. Main thread only.
///
/// Palette files are XML: `<tilepalette><texture file="dirt.png" type="dirt" passable="1"/></tilepalette>`, the
/// texture files relative to the palette's folder. A text map holds the grid's size, the tile size and each tile's
/// palette index; a binary map also keeps the shape of every tile.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math/vector.h"
#include "engine/render/core/render_element.h"

namespace ormo {

class IAtomic;
class IBox;

/// What the ground of a palette entry is made of.
enum TerrainSurface : int32_t {
    kTerrainNoSurface = -1,
    kTerrainDirt,
    kTerrainGrass,
    kTerrainRoad,
    kTerrainGravel,
    kTerrainWater,
};

struct TerrainTileInfo {
    int32_t surfaceType = kTerrainNoSurface;
    bool passable = false;
};

/// What a terrain and the component that holds one both offer: its maps, its shape and its paint.
class ITerrainGround : public virtual IObject {
public:
    /// Reads a binary map, shapes and heights too. False for a missing, short or damaged file, or another version.
    [[nodiscard]] virtual bool LoadMap(std::string_view path) = 0;
    /// Writes the binary map to `path`, then the text map to `path` with its last four characters replaced by ".txt".
    /// False when a write fails, and for a path of fewer than four characters or that ends in ".txt".
    [[nodiscard]] virtual bool SaveMap(std::string_view path) = 0;

    /// Sets the vertex nearest to the position in its tile, and every copy of it in the neighbouring tiles.
    virtual void SetHeightAt(float x, float z, float height) = 0;
    /// The height of the vertex nearest to the position in its tile.
    virtual float GetVertexHeightAt(float x, float z) const = 0;
    /// The height of the ground surface at the position.
    virtual float GetHeightAt(float x, float z) const = 0;
    /// The normal of the tile's first triangle sector.
    virtual CVector3 GetNormalAt(float x, float z) const = 0;
    /// A new atomic holding the one triangle under the position, with its vertex normals; null off the grid.
    virtual OrmoPtr<IAtomic> CreateTriangleAtomic(float x, float z) = 0;

    /// Nothing for an index outside the palette.
    virtual void SetTileAt(float x, float z, int32_t paletteIndex) = 0;
    /// Textures the tile by the first palette entry of that TerrainSurface; nothing when there is none.
    virtual void SetTileTypeAt(float x, float z, int32_t surfaceType) = 0;

    virtual int32_t GetPaletteSize() const = 0;
    /// The full path of the entry's texture file; null for an index outside the palette. Valid until the next
    /// LoadPalette.
    virtual const std::string* GetPaletteTexturePath(int32_t index) const = 0;
    virtual int32_t GetColumns() const = 0;
    virtual int32_t GetRows() const = 0;
    virtual float GetTileWidth() const = 0;
    virtual float GetTileDepth() const = 0;
};

class ITerrain : public virtual IRenderElement, public virtual ITerrainGround {
public:
    /// From (0, 0, 0) to (columns * width, 0, rows * depth): heights are left out. The same box on every call.
    virtual OrmoPtr<IBox> GetBoundingBox() = 0;

    /// Replaces the palette; false for a missing or malformed file. An entry whose texture can't be read is left out.
    [[nodiscard]] virtual bool LoadPalette(std::string_view path) = 0;
    /// Reads a text map: every tile flat at y = 0. False for a missing file, a side above 10,000 tiles, a tile size of
    /// 0 and a grid too large to hold. Missing rows and values are 0, rows beyond the grid are ignored.
    [[nodiscard]] virtual bool LoadMapText(std::string_view path) = 0;

    /// Sets one vertex (0 to 8) of one tile and shades the tile anew: the centre (8) makes it a four-fan, any other
    /// vertex an eight-fan. A higher number, or a tile off the grid, changes nothing.
    virtual void SetVertexHeight(uint32_t column, uint32_t row, float height, uint32_t vertex) = 0;
    /// Of the palette entry that textures the tile; (-1, false) for a tile whose index is no palette index.
    virtual TerrainTileInfo GetTileInfoAt(float x, float z) const = 0;
};

}  // namespace ormo
