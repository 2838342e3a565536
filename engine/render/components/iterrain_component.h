/// The component that gives its object a tile terrain, and the way for game code and editors to shape and paint it.
/// Properties: "texture palette" and "texture map" (strings, relative to the resource manager's base path), each of
/// which reads its file as soon as it is set; the empty path keeps what is loaded. Without a terrain, which only a
/// failing graphics core leaves it, the operations do nothing and answer as for a position off the grid.
#pragma once

#include "engine/render/terrain/iterrain.h"
#include "engine/scene/component/icomponent.h"

namespace ormo {

class ITerrainComponent : public virtual IComponent {
public:
    static constexpr ComponentKind kKind = kComponentTerrain;

    virtual OrmoPtr<ITerrain> GetTerrain() const = 0;

    /// The binary maps, read and written at the path as it is given.
    virtual bool LoadMap(std::string_view path) = 0;
    virtual bool SaveMap(std::string_view path) = 0;

    /// The tile's corner at its greatest x and z.
    virtual void SetCornerHeight(uint32_t column, uint32_t row, float height) = 0;
    virtual void SetHeightAt(float x, float z, float height) = 0;
    virtual float GetVertexHeightAt(float x, float z) const = 0;
    virtual float GetHeightAt(float x, float z) const = 0;
    virtual CVector3 GetNormalAt(float x, float z) const = 0;
    virtual OrmoPtr<IAtomic> CreateTriangleAtomic(float x, float z) = 0;

    /// A TerrainSurface.
    virtual int32_t GetSurfaceTypeAt(float x, float z) const = 0;
    virtual bool IsPassableAt(float x, float z) const = 0;
    virtual void SetTileAt(float x, float z, int32_t paletteIndex) = 0;
    virtual void SetTileTypeAt(float x, float z, int32_t surfaceType) = 0;
    virtual int32_t GetPaletteSize() const = 0;
    virtual const std::string* GetPaletteTexturePath(int32_t index) const = 0;
    virtual int32_t GetColumns() const = 0;
    virtual int32_t GetRows() const = 0;
    virtual float GetTileWidth() const = 0;
    virtual float GetTileDepth() const = 0;

    /// Only store the paths: nothing is read.
    virtual void SetPalettePath(std::string_view path) = 0;
    virtual const std::string& GetPalettePath() const = 0;
    virtual void SetMapPath(std::string_view path) = 0;
    virtual const std::string& GetMapPath() const = 0;
};

}  // namespace ormo
