/*
 * Places a terrain in the scene and forwards edits, queries and drawing to it. Init creates the
 * terrain; until then commands do nothing and queries return neutral values, mostly through the
 * Ask helper. The palette and the text map arrive as properties, whose setters store the path,
 * resolve it against the resource manager's base path and read the file.
 */
#include "engine/components/render/terrain_component.h"

#include "engine/core/io/path.h"
#include "engine/core/system/log.h"
#include "engine/render/core/core.h"
#include "engine/resource/resource_manager.h"

namespace ormo {

/// The vertex of SetCornerHeight.
constexpr uint32_t kFarCorner = 4;

void CTerrainComponent::DeclareProperties(CPropertyDeclarer<CTerrainComponent>& table) {
    using C = CTerrainComponent;
    // Writing either property reads its file at once, so a write made before Init only records the
    // path.
    table.Add<std::string>("texture palette", &C::GetPalettePath, &C::LoadPalette);
    table.Add<std::string>("texture map", &C::GetMapPath, &C::LoadMapText);
}

bool CTerrainComponent::Init(IGameObject* owner, bool detached) {
    const OrmoPtr<CCore> core = GetSystemPtr<CCore>();
    m_resources = GetSystemPtr<CResourceManager>();
    // The terrain is created only after these checks, so a false result leaves m_terrain null and
    // the other methods inert.
    if (!CGameComponent::Init(owner, detached) || !core || !m_resources) return false;
    m_terrain = core->CreateTerrain();
    return true;
}

OrmoPtr<IBox> CTerrainComponent::GetBoundingBox(uint32_t) {
    // The mode is ignored: the terrain has one box for all of them.
    return m_terrain ? m_terrain->GetBoundingBox() : nullptr;
}

void CTerrainComponent::Render(ICamera* camera) {
    if (m_terrain) m_terrain->Render(camera);
}

void CTerrainComponent::Update(float seconds) {
    if (m_terrain) m_terrain->Advance(seconds);
}

// Uses m_resources without a test. Both callers first check m_terrain, which exists only after
// Init has found the manager.
std::string CTerrainComponent::GetResourcePath(std::string_view path) const {
    return CombinePath(NormalizePathSeparators(m_resources->GetBasePath()), NormalizePathSeparators(path));
}

void CTerrainComponent::LoadPalette(std::string_view path) {
    // Stored before the checks, so the getter returns the path even when nothing is loaded. An
    // empty path does not touch the palette that the terrain already has.
    m_strPalettePath = path;
    if (path.empty() || !m_terrain) return;
    const std::string file = GetResourcePath(path);
    if (!m_terrain->LoadPalette(file)) LogError("Unable to load terrain palette '%s'!\n", file.c_str());
}

void CTerrainComponent::LoadMapText(std::string_view path) {
    m_strMapPath = path;
    if (path.empty() || !m_terrain) return;
    const std::string file = GetResourcePath(path);
    // A failure is only logged; the property keeps the path that was asked for.
    if (!m_terrain->LoadMapText(file)) LogError("Unable to load terrain map '%s'!\n", file.c_str());
}

bool CTerrainComponent::LoadMap(std::string_view path) {
    // The path goes to the terrain as given, without the base path that LoadMapText puts in front.
    return m_terrain && m_terrain->LoadMap(path);
}

bool CTerrainComponent::SaveMap(std::string_view path) {
    return m_terrain && m_terrain->SaveMap(path);
}

void CTerrainComponent::SetCornerHeight(uint32_t column, uint32_t row, float height) {
    // The caller picks just the column and row; the vertex is fixed.
    if (m_terrain) m_terrain->SetVertexHeight(column, row, height, kFarCorner);
}

void CTerrainComponent::SetHeightAt(float x, float z, float height) {
    if (m_terrain) m_terrain->SetHeightAt(x, z, height);
}

float CTerrainComponent::GetVertexHeightAt(float x, float z) const {
    // The fallback's type must match the query's result exactly, since Ask deduces Result from
    // both: 0 in place of 0.0f would not compile.
    return Ask(&ITerrain::GetVertexHeightAt, 0.0f, x, z);
}

float CTerrainComponent::GetHeightAt(float x, float z) const {
    return Ask(&ITerrain::GetHeightAt, 0.0f, x, z);
}

CVector3 CTerrainComponent::GetNormalAt(float x, float z) const {
    // Without a terrain the normal is the Y axis, so callers still get a direction instead of a
    // zero vector.
    return Ask(&ITerrain::GetNormalAt, kAxisY, x, z);
}

OrmoPtr<IAtomic> CTerrainComponent::CreateTriangleAtomic(float x, float z) {
    return m_terrain ? m_terrain->CreateTriangleAtomic(x, z) : nullptr;
}

int32_t CTerrainComponent::GetSurfaceTypeAt(float x, float z) const {
    // Without a terrain the surface type comes from a default TerrainTileInfo. IsPassableAt reads
    // the same kind of record, so both answers follow that struct's defaults.
    return Ask(&ITerrain::GetTileInfoAt, TerrainTileInfo{}, x, z).surfaceType;
}

bool CTerrainComponent::IsPassableAt(float x, float z) const {
    return Ask(&ITerrain::GetTileInfoAt, TerrainTileInfo{}, x, z).passable;
}

void CTerrainComponent::SetTileAt(float x, float z, int32_t paletteIndex) {
    if (m_terrain) m_terrain->SetTileAt(x, z, paletteIndex);
}

void CTerrainComponent::SetTileTypeAt(float x, float z, int32_t surfaceType) {
    if (m_terrain) m_terrain->SetTileTypeAt(x, z, surfaceType);
}

int32_t CTerrainComponent::GetPaletteSize() const {
    return Ask(&ITerrain::GetPaletteSize, 0);
}

const std::string* CTerrainComponent::GetPaletteTexturePath(int32_t index) const {
    // The cast is needed because a bare nullptr would make Ask deduce std::nullptr_t for Result,
    // in conflict with the query's pointer type.
    return Ask(&ITerrain::GetPaletteTexturePath, static_cast<const std::string*>(nullptr), index);
}

int32_t CTerrainComponent::GetColumns() const {
    return Ask(&ITerrain::GetColumns, 0);
}

int32_t CTerrainComponent::GetRows() const {
    return Ask(&ITerrain::GetRows, 0);
}

float CTerrainComponent::GetTileWidth() const {
    return Ask(&ITerrain::GetTileWidth, 0.0f);
}

float CTerrainComponent::GetTileDepth() const {
    return Ask(&ITerrain::GetTileDepth, 0.0f);
}

}  // namespace ormo
