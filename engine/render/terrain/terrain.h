/// The terrain behind `ITerrain`: its palette and its grid, the files, the queries and the drawing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/terrain/iterrain.h"
#include "engine/render/terrain/terrain_grid.h"

namespace kit {
class CTexture;
}

namespace ormo {

class ICore;

class CTerrain : public CSceneElement, public virtual ITerrain {
public:
    /// False without the core.
    [[nodiscard]] bool Init(ICore* core);

    /// Draws the tiles that the camera can see. Leaves the texture and shading states as it set them.
    void Render(ICamera* camera) override;

    OrmoPtr<IBox> GetBoundingBox() override;
    [[nodiscard]] bool LoadPalette(std::string_view path) override;
    [[nodiscard]] bool LoadMapText(std::string_view path) override;
    [[nodiscard]] bool LoadMap(std::string_view path) override;
    [[nodiscard]] bool SaveMap(std::string_view path) override;

    void SetVertexHeight(uint32_t column, uint32_t row, float height, uint32_t vertex) override;
    void SetHeightAt(float x, float z, float height) override;
    float GetVertexHeightAt(float x, float z) const override;
    float GetHeightAt(float x, float z) const override;
    CVector3 GetNormalAt(float x, float z) const override;
    OrmoPtr<IAtomic> CreateTriangleAtomic(float x, float z) override;

    TerrainTileInfo GetTileInfoAt(float x, float z) const override;
    void SetTileAt(float x, float z, int32_t paletteIndex) override;
    void SetTileTypeAt(float x, float z, int32_t surfaceType) override;

    int32_t GetPaletteSize() const override { return int32_t(m_palette.size()); }
    const std::string* GetPaletteTexturePath(int32_t index) const override;
    int32_t GetColumns() const override { return m_grid.GetColumns(); }
    int32_t GetRows() const override { return m_grid.GetRows(); }
    float GetTileWidth() const override { return m_grid.GetTileWidth(); }
    float GetTileDepth() const override { return m_grid.GetTileDepth(); }

    /// Appends an entry for a texture file relative to the palette's folder; false when the texture can't be read.
    [[nodiscard]] bool AddPaletteTexture(std::string_view file, int32_t surfaceType, bool passable);

private:
    struct PaletteEntry {
        std::shared_ptr<kit::CTexture> texture;
        std::string path;
        int32_t surfaceType = kTerrainNoSurface;
        bool passable = true;
    };

    const PaletteEntry* FindEntry(int32_t index) const;
    /// Tiles are drawn from column `first[0]`, row `first[1]` up to, without, `end`.
    void DrawTiles(const std::array<uint32_t, 2>& first, const std::array<uint32_t, 2>& end, uint32_t mode) const;

    OrmoPtr<ICore> m_core;
    OrmoPtr<IBox> m_box;
    std::vector<PaletteEntry> m_palette;
    CTerrainGrid m_grid;
};

}  // namespace ormo
