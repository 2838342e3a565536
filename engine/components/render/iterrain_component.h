/// The component that gives its object a tile terrain, and the way for game code and editors to shape and paint it.
/// Properties: "texture palette" and "texture map" (strings, relative to the resource manager's base path), each of
/// which reads its file as soon as it is set; the empty path keeps what is loaded. Without a terrain, which only a
/// failing graphics core leaves it, the operations do nothing and answer as for a position off the grid. The binary
/// maps of LoadMap and SaveMap are read and written at the path as it is given.
#pragma once

#include "engine/render/terrain/iterrain.h"
#include "engine/scene/component/icomponent.h"

namespace ormo {

class ITerrainComponent : public virtual IComponent, public virtual ITerrainGround {
public:
    static constexpr ComponentKind kKind = kComponentTerrain;

    virtual OrmoPtr<ITerrain> GetTerrain() const = 0;

    /// The tile's corner at its greatest x and z.
    virtual void SetCornerHeight(uint32_t column, uint32_t row, float height) = 0;
    /// A TerrainSurface.
    virtual int32_t GetSurfaceTypeAt(float x, float z) const = 0;
    [[nodiscard]] virtual bool IsPassableAt(float x, float z) const = 0;

    /// Only store the paths: nothing is read.
    virtual void SetPalettePath(std::string_view path) = 0;
    virtual const std::string& GetPalettePath() const = 0;
    virtual void SetMapPath(std::string_view path) = 0;
    virtual const std::string& GetMapPath() const = 0;
};

}  // namespace ormo
