/*
 * Declares the terrain component, which owns a reference to the terrain and the two paths it is
 * described by. Public methods work on the terrain directly, while the private loaders serve as
 * property setters and turn a path into a file to read. The const queries share one template that
 * covers the time before Init has made the terrain.
 */
#pragma once

#include "engine/components/render/iterrain_component.h"
#include "engine/resource/iresource_manager.h"
#include "engine/scene/component/game_component.h"

namespace ormo {

class CTerrainComponent : public CComponentImpl<CTerrainComponent, ITerrainComponent> {
public:
    static void DeclareProperties(CPropertyDeclarer<CTerrainComponent>& table);

    /// False without the graphics core or the resource manager.
    [[nodiscard]] bool Init(IGameObject* owner, bool detached) override;
    /// A terrain is not copied with its object.
    OrmoPtr<IComponent> CopyProperties(IGameObject*, bool) override { return nullptr; }
    OrmoPtr<IBox> GetBoundingBox(uint32_t mode) override;
    void Render(ICamera* camera) override;
    void Update(float seconds) override;

    OrmoPtr<ITerrain> GetTerrain() const override { return m_terrain; }
    // Neither this nor SaveMap changes the path that GetMapPath returns. Both give false without a
    // terrain.
    [[nodiscard]] bool LoadMap(std::string_view path) override;
    [[nodiscard]] bool SaveMap(std::string_view path) override;
    void SetCornerHeight(uint32_t column, uint32_t row, float height) override;
    void SetHeightAt(float x, float z, float height) override;
    float GetVertexHeightAt(float x, float z) const override;
    float GetHeightAt(float x, float z) const override;
    CVector3 GetNormalAt(float x, float z) const override;
    OrmoPtr<IAtomic> CreateTriangleAtomic(float x, float z) override;
    int32_t GetSurfaceTypeAt(float x, float z) const override;
    [[nodiscard]] bool IsPassableAt(float x, float z) const override;
    void SetTileAt(float x, float z, int32_t paletteIndex) override;
    void SetTileTypeAt(float x, float z, int32_t surfaceType) override;
    int32_t GetPaletteSize() const override;
    const std::string* GetPaletteTexturePath(int32_t index) const override;
    int32_t GetColumns() const override;
    int32_t GetRows() const override;
    float GetTileWidth() const override;
    float GetTileDepth() const override;

    // Only records the path. Writing the "texture palette" property goes through LoadPalette
    // instead, which also reads the file.
    void SetPalettePath(std::string_view path) override { m_strPalettePath = path; }
    const std::string& GetPalettePath() const override { return m_strPalettePath; }
    // Only records the path, unlike the "texture map" property, which goes through LoadMapText.
    void SetMapPath(std::string_view path) override { m_strMapPath = path; }
    const std::string& GetMapPath() const override { return m_strMapPath; }

private:
    /// Stores the path and, unless it is empty, reads the file.
    void LoadPalette(std::string_view path);
    void LoadMapText(std::string_view path);
    std::string GetResourcePath(std::string_view path) const;

    /// What the terrain answers, or `missing` without one.
    template <class Result, class Terrain, class... Parameters, class... Args>
    Result Ask(Result (Terrain::*query)(Parameters...) const, Result missing, Args... args) const {
        // The raw pointer is taken because ->* is applied to it with a member pointer. Terrain is
        // deduced from the query, so a method that ITerrain inherits from a base works too.
        return m_terrain ? (m_terrain.Get()->*query)(args...) : missing;
    }

    // Kept for its base path, which GetResourcePath puts in front of the palette and map paths.
    OrmoPtr<IResourceManager> m_resources;
    // Null until Init succeeds; each use has to test it.
    OrmoPtr<ITerrain> m_terrain;
    // This path and the map's are kept as given, not in the resolved form that the loaders open.
    std::string m_strPalettePath;
    std::string m_strMapPath;
};

}  // namespace ormo
