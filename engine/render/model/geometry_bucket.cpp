/*
 * Holds one kit geometry in a small scene of its own and opens it for editing between Lock and
 * Unlock. Init creates the geometry and BuildScene hangs it on a new atomic and clump; Clone runs
 * BuildScene again over the same geometry. Points, normals, texture coordinates and colours are
 * edited through views onto the geometry's arrays, while triangles and materials are separate
 * records that Unlock copies over. The lock mask decides which of these the getters hand out.
 */
#include "engine/render/model/geometry_bucket.h"

#include <algorithm>
#include <utility>

#include "engine/render/core/frame.h"
#include "engine/render/model/atomic.h"
#include "engine/render/model/blend_dff.h"
#include "platform/kit/atomic.h"
#include "platform/kit/clump.h"
#include "platform/kit/geometry.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

struct FlagPair {
    uint32_t bucket;
    uint32_t kit;
};

constexpr FlagPair kFormats[] = {
    {kBucketTextured, kit::kGeometryTextured},      {kBucketLit, kit::kGeometryLit},
    {kBucketPrelit, kit::kGeometryPrelit},          {kBucketNormals, kit::kGeometryNormals},
    {kBucketModulate, kit::kGeometryModulateColor},
};

constexpr FlagPair kLocks[] = {
    {kBucketLockPoints, kit::kLockPositions}, {kBucketLockPolygons, kit::kLockTriangles},
    {kBucketLockNormals, kit::kLockNormals},  {kBucketLockTexCoords, kit::kLockTexCoords},
    {kBucketLockColors, kit::kLockPrelight},
};

// Stands in for the whole request when Lock sees kBucketLockAll, so colours stay closed even if
// kBucketLockColors was passed along with it.
constexpr uint32_t kAllButColors = kBucketLockPoints | kBucketLockPolygons | kBucketLockNormals | kBucketLockTexCoords;

// Flags without a pair in the table are dropped, so kBucketWrapTexture, which Init handles itself,
// never reaches the kit.
uint32_t ToKitFlags(uint32_t flags, std::span<const FlagPair> table) {
    uint32_t kitFlags = 0;
    for (const FlagPair& pair : table) {
        if (flags & pair.bucket) kitFlags |= pair.kit;
    }
    return kitFlags;
}

}  // namespace

CGeometryBucket::~CGeometryBucket() {
    // Callers may still hold views, and the geometry can go away with the bucket, so the views are
    // emptied first.
    CloseViews();
}

bool CGeometryBucket::Init(uint32_t vertexCount, uint32_t triangleCount, uint32_t format, const Material& material) {
    auto geometry = kit::CGeometry::Create(static_cast<int>(vertexCount), static_cast<int>(triangleCount),
                                           kit::kGeometryPositions | ToKitFlags(format, kFormats));
    if (!geometry || !BuildScene(std::move(geometry))) return false;

    m_uFormat = format;
    // This changes the texture object itself, so whatever else draws with the same texture wraps
    // too.
    if (material.texture && (format & kBucketWrapTexture)) material.texture->sampling.SetAddress(kit::Address::kWrap);
    m_materials = CreateObject<CMaterialSeq>(std::vector{material});
    m_triangles = CreateObject<CIndexedTriangleSeq>(std::vector<IndexedTriangle>(triangleCount));
    if (!m_materials || !m_triangles) return false;
    // Written here so that the material shows without a first Lock. The triangles need no such
    // step, since records and geometry both start as zeros.
    WriteMaterials();
    return true;
}

// Makes new frames, atomic and clump around the given geometry on each call, which is what gives a
// clone a placement of its own.
bool CGeometryBucket::BuildScene(std::shared_ptr<kit::CGeometry> geometry) {
    m_geometry = std::move(geometry);
    const auto atomic = std::make_shared<kit::CAtomic>(m_geometry, std::make_shared<kit::CFrame>());
    m_clump = std::make_shared<kit::CClump>(std::make_shared<kit::CFrame>());
    m_clump->GetFrame()->AddChild(atomic->GetFrame());
    m_clump->AddAtomic(atomic);
    m_bounds.SetClump(m_clump);

    m_frame = CFrame::Wrap(m_clump->GetFrame());
    m_atomic = CAtomic::Wrap(atomic);
    const OrmoPtr<CBlendDff> model = CreateObject<CBlendDff>();
    m_model = model;
    return m_frame && m_atomic && model && model->InitWithClump(m_clump, "", /*borrowed=*/true);
}

void CGeometryBucket::Render(ICamera*) {
    ORMO_CHECK_MSG(m_geometry, "the bucket has not been initialised");
    m_clump->Render();
}

uint32_t CGeometryBucket::GetVertexCount() const {
    ORMO_CHECK_MSG(m_geometry, "the bucket has not been initialised");
    return m_geometry->GetVertexCount();
}

uint32_t CGeometryBucket::GetTriangleCount() const {
    ORMO_CHECK_MSG(m_geometry, "the bucket has not been initialised");
    return m_geometry->GetTriangleCount();
}

OrmoPtr<IBox> CGeometryBucket::GetBoundingBox(uint32_t flags) {
    ORMO_CHECK_MSG(m_geometry, "the bucket has not been initialised");
    return m_bounds.GetBox(m_frame->GetWorldMatrix(), flags);
}

bool CGeometryBucket::Lock(uint32_t flags) {
    ORMO_CHECK_MSG(m_geometry, "the bucket has not been initialised");
    // Locks don't nest: a second request fails and leaves the first one's mask as it was.
    if (m_bLocked) return false;
    m_bLocked = true;
    m_uLockMask = (flags & kBucketLockAll) ? kAllButColors : flags;
    m_geometry->Lock(ToKitFlags(m_uLockMask, kLocks));
    return true;
}

bool CGeometryBucket::Unlock() {
    if (!std::exchange(m_bLocked, false)) return false;
    // The polygon bit is still set here if it was locked, because GetTriangles and GetMaterials
    // don't use it up as OpenView does with the other bits. The records are therefore copied even
    // when nobody asked for them.
    if (std::exchange(m_uLockMask, 0) & kBucketLockPolygons) {
        // Materials go first, since WriteTriangles checks its indices against the new length of
        // the material list.
        WriteMaterials();
        WriteTriangles();
    }
    m_geometry->UpdateBoundingSpheres();
    m_geometry->Unlock();
    CloseViews();
    return true;
}

void CGeometryBucket::WriteMaterials() {
    // An emptied sequence leaves the present materials in place, so material 0, the fallback in
    // WriteTriangles, still exists.
    if (m_materials->GetSize() == 0) return;
    kit::MaterialList& materials = m_geometry->GetMaterials();
    materials.resize(m_materials->GetSize());
    for (size_t index = 0; const Material& record : *m_materials) {
        std::shared_ptr<kit::CMaterial>& material = materials[index++];
        // Existing kit materials are updated in place and keep their identity; only new slots get
        // an object.
        if (!material) material = std::make_shared<kit::CMaterial>();
        material->ambient = record.ambient;
        material->specular = record.specular;
        material->diffuse = record.diffuse;
        material->color = record.color;
        material->texture = record.texture;
    }
}

void CGeometryBucket::WriteTriangles() {
    const std::span<kit::Triangle> triangles = m_geometry->GetTriangles();
    const std::span<IndexedTriangle> records = m_triangles->Items();
    // The sequences can differ in length: surplus records are ignored, and triangles without a
    // record stay as they are.
    for (size_t index = 0; index < std::min(triangles.size(), records.size()); ++index) {
        IndexedTriangle& record = records[index];
        // The correction goes into the record as well, so with two materials an index of 5 reads
        // back as 0.
        if (record.material >= m_geometry->GetMaterials().size()) record.material = 0;
        // With 4 vertices, (0, 1, 3) is copied, but (0, 1, 4) is skipped and the geometry keeps
        // its former triangle in that place.
        if (std::ranges::max(record.vertices) < GetVertexCount()) triangles[index] = {record.vertices, record.material};
    }
}

// Hands out each view once per lock by clearing its bit, so a second request answers null, as does
// any request outside a lock. The view object is reused: one kept from an earlier lock shows the
// data again once its kind is reopened.
template <class E>
OrmoPtr<ISeq<E>> CGeometryBucket::OpenView(OrmoPtr<CDirectSeq<E>>& view, BucketLock lock, std::span<E> items) {
    if (!(m_uLockMask & lock)) return nullptr;
    m_uLockMask &= ~lock;
    if (!view) view = CreateObject<CDirectSeq<E>>();
    if (view) view->Show(items);
    return view;
}

// Leaves the view objects alive but without elements, so a sequence kept after Unlock no longer
// reaches the geometry.
void CGeometryBucket::CloseViews() {
    const auto close = [](const auto& view) {
        if (view) view->Show({});
    };
    close(m_pointsView);
    close(m_normalsView);
    close(m_texCoordsView);
    close(m_colorsView);
}

OrmoPtr<IPointSeq> CGeometryBucket::GetPoints() {
    return OpenView(m_pointsView, kBucketLockPoints, ViewAs<CVector3>(m_geometry->GetPositions()));
}

OrmoPtr<IPointSeq> CGeometryBucket::GetNormals() {
    // Tested before OpenView, so a refusal because of the format doesn't use up the lock bit.
    if (!(m_uFormat & kBucketNormals)) return nullptr;
    return OpenView(m_normalsView, kBucketLockNormals, ViewAs<CVector3>(m_geometry->GetNormals()));
}

OrmoPtr<ITexCoordSeq> CGeometryBucket::GetTexCoords() {
    if (!(m_uFormat & kBucketTextured)) return nullptr;
    return OpenView(m_texCoordsView, kBucketLockTexCoords, m_geometry->GetTexCoords());
}

OrmoPtr<IVertexColorSeq> CGeometryBucket::GetVertexColors() {
    if (!(m_uFormat & kBucketPrelit)) return nullptr;
    return OpenView(m_colorsView, kBucketLockColors, m_geometry->GetPrelight());
}

OrmoPtr<IIndexedTriangleSeq> CGeometryBucket::GetTriangles() {
    // Can be asked for repeatedly during a lock. Changes made through a pointer kept after Unlock
    // reach the geometry only when polygons are next unlocked.
    return (m_uLockMask & kBucketLockPolygons) ? m_triangles : nullptr;
}

OrmoPtr<IMaterialSeq> CGeometryBucket::GetMaterials() {
    return (m_uLockMask & kBucketLockPolygons) ? m_materials : nullptr;
}

// The clone shares geometry, triangle records and material records, so an edit through either
// bucket shows in both. Its frames, views and lock state are its own, and it starts unlocked.
OrmoPtr<IGeometryBucket> CGeometryBucket::Clone(CloneMode mode) {
    ORMO_CHECK_MSG(m_geometry, "the bucket has not been initialised");
    if (mode != kCloneShared) return nullptr;
    const OrmoPtr<CGeometryBucket> clone = CreateObject<CGeometryBucket>();
    if (!clone || !clone->BuildScene(m_geometry)) return nullptr;
    clone->m_uFormat = m_uFormat;
    clone->m_triangles = m_triangles;
    clone->m_materials = m_materials;
    return clone;
}

}  // namespace ormo
