/*
 * Implements an atomic that either wraps one from a loaded model or stands alone with a mesh that
 * callers can edit. A wrapped atomic takes its frame from the kit atomic and has no editable mesh.
 * A free-standing one keeps an engine-side mesh and starts with an empty kit geometry:
 * LockGeometry lends the mesh out, and UnlockGeometry converts it into a new kit geometry. The
 * helpers at the top do that conversion, from the format flags to the vertex data and the
 * triangles. Collision volumes come from a manager and are kept in the volume link.
 */
#include "engine/render/model/atomic.h"

#include <algorithm>
#include <utility>

#include "engine/render/collision/icollision_mgr.h"
#include "engine/render/core/create_initialised.h"
#include "engine/render/core/frame.h"
#include "engine/render/core/kit_math.h"
#include "engine/render/model/geometry.h"
#include "platform/kit/atomic.h"
#include "platform/kit/geometry.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

constexpr uint32_t kFloatsPerTexCoord = 2;

// The flag for two sets wins, so a format with both flags counts as 2 sets, not 3.
uint32_t CountTexCoordSets(uint32_t format) {
    return (format & kGeometryTwoTexCoords) ? 2 : (format & kGeometryTexCoords) ? 1 : 0;
}

uint32_t ToKitFormat(uint32_t format) {
    uint32_t flags = kit::kGeometryLit | kit::kGeometryPositions | kit::TexCoordSetsFlag(CountTexCoordSets(format));
    if (format & kGeometryNormals) flags |= kit::kGeometryNormals;
    if (format & kGeometryColors) flags |= kit::kGeometryPrelit;
    return flags;
}

/// Whether every sequence that is drawn has its elements for each point.
bool IsComplete(const IGeometry& mesh) {
    if (!mesh.GetPoints()) return false;
    const uint32_t format = mesh.GetFormat();
    // With two texture sets `perPoint` is 4, so 12 floats cover 3 points but 11 floats cover only
    // 2. A `perPoint` of 0 means that the format doesn't use the sequence, which may then be null.
    const auto covers = [count = mesh.GetPoints()->GetSize()](const auto& sequence, uint32_t perPoint) {
        return perPoint == 0 || (sequence && sequence->GetSize() / perPoint >= count);
    };
    return covers(mesh.GetNormals(), (format & kGeometryNormals) != 0) &&
           covers(mesh.GetColors(), (format & kGeometryColors) != 0) &&
           covers(mesh.GetTexCoords(), CountTexCoordSets(format) * kFloatsPerTexCoord);
}

// Copies as many elements as the destination has and ignores the rest of the source. The source's
// length isn't tested here, so IsComplete has to pass first. An empty destination leaves the
// source untouched, so it may be null.
template <class To, class From, class Convert>
void Fill(std::span<To> destination, const OrmoPtr<ISeq<From>>& source, Convert convert) {
    if (!destination.empty())
        std::transform(source->begin(), source->begin() + destination.size(), destination.begin(), convert);
}

// The source holds the sets interleaved, point by point. With two sets, set 1 starts at float 2
// and steps by 4, so the second point has its first pair at floats 4 and 5 and its second pair at
// 6 and 7.
void FillTexCoords(kit::CGeometry& geometry, const IFloatSeq* source) {
    const int setCount = geometry.GetTexCoordSetCount();
    for (int set = 0; set < setCount; ++set) {
        uint32_t index = set * kFloatsPerTexCoord;
        for (kit::Vec2& uv : geometry.GetTexCoords(set)) {
            uv = {source->Get(index), source->Get(index + 1)};
            index += setCount * kFloatsPerTexCoord;
        }
    }
}

/// Null when the mesh is incomplete or has more vertices than the kit can index.
std::shared_ptr<kit::CGeometry> BuildKitGeometry(const IGeometry& mesh) {
    if (!IsComplete(mesh)) return nullptr;
    const int vertexCount = static_cast<int>(mesh.GetPoints()->GetSize());
    // Three consecutive points make a triangle: 7 points give 7 vertices and 2 triangles, and the
    // last point belongs to none.
    const auto geometry = kit::CGeometry::Create(vertexCount, vertexCount / 3, ToKitFormat(mesh.GetFormat()));
    if (!geometry) return nullptr;

    const auto toKit = [](const CVector3& v) { return ToKit(v); };
    Fill(geometry->GetPositions(), mesh.GetPoints(), toKit);
    Fill(geometry->GetNormals(), mesh.GetNormals(), toKit);
    Fill(geometry->GetPrelight(), mesh.GetColors(), [](const Color& color) { return ToBytes(color, RoundChannel); });
    FillTexCoords(*geometry, mesh.GetTexCoords());

    geometry->AddMaterial(std::make_shared<kit::CMaterial>());
    // Numbers the corners in order: the first triangle gets 0, 1, 2 and the second 3, 4, 5.
    uint16_t nextVertex = 0;
    for (kit::Triangle& triangle : geometry->GetTriangles()) {
        for (uint16_t& vertex : triangle.vertices) vertex = nextVertex++;
    }
    geometry->Unlock();
    return geometry;
}

}  // namespace

OrmoPtr<CAtomic> CAtomic::Wrap(std::shared_ptr<kit::CAtomic> kitAtomic) {
    return CreateAndRun(&CAtomic::InitFromAtomic, std::move(kitAtomic));
}

bool CAtomic::Init(uint32_t geometryFormat) {
    m_frame = CFrame::New();
    m_geometry = CreateObject<CGeometry>();
    if (!m_frame || !m_geometry || !m_geometry->Rebuild(geometryFormat)) return false;
    m_atomic = std::make_shared<kit::CAtomic>(kit::CGeometry::Create(0, 0, 0), m_frame->GetRwFrame());
    return true;
}

// The frame is read before `atomic` is moved from. On failure m_atomic and m_bWrapped are left as
// they were.
bool CAtomic::InitFromAtomic(std::shared_ptr<kit::CAtomic> atomic) {
    m_frame = atomic ? CFrame::Wrap(atomic->GetFrame()) : nullptr;
    if (!m_frame) return false;
    m_atomic = std::move(atomic);
    m_bWrapped = true;
    return true;
}

OrmoPtr<ICollisionVolume> CAtomic::CreateAtomicCollisionVolume(ICollisionMgr* manager) {
    return manager ? m_volume.Set(manager->CreateAtomicVolume(this), nullptr) : m_volume.Get();
}

OrmoPtr<ICollisionVolume> CAtomic::CreateCollisionVolume(int32_t type, ICollisionMgr* manager) {
    ORMO_CHECK_MSG(m_atomic, "the atomic has not been initialised");
    if (!manager) return m_volume.Get();
    const kit::Sphere sphere = m_atomic->GetWorldBoundingSphere();
    const CVector3 centre = FromKit(sphere.centre);
    // The box encloses the sphere: a centre of (1, 2, 3) and a radius of 2 give the corners (-1,
    // 0, 1) and (3, 4, 5).
    const CVector3 reach(sphere.radius, sphere.radius, sphere.radius);

    // A type that matches none of the tests below keeps the present volume.
    OrmoPtr<ICollisionVolume> volume = m_volume.Get();
    if (type == kVolumeAtomic) volume = manager->CreateAtomicVolume(this);
    if (type == kVolumeSphere) volume = manager->CreateSphereVolume(centre, sphere.radius);
    if (type == kVolumeBox) volume = manager->CreateBoxVolume(centre - reach, centre + reach);
    return m_volume.Set(volume, &m_frame->GetMatrix());
}

OrmoPtr<ICollisionVolume> CAtomic::SetCollisionVolume(ICollisionVolume* volume) {
    ORMO_CHECK_MSG(m_frame, "the atomic has not been initialised");
    return m_volume.Set(volume, &m_frame->GetWorldMatrix());
}

// Only one lock at a time: a second call before UnlockGeometry gives null.
OrmoPtr<IGeometry> CAtomic::LockGeometry() {
    if (m_bGeometryLocked || !m_geometry) return nullptr;
    m_bGeometryLocked = true;
    return m_geometry;
}

// Does nothing without a lock. A format without points takes the kit geometry away, while a mesh
// that BuildKitGeometry refuses leaves the atomic with the geometry it had.
void CAtomic::UnlockGeometry() {
    if (!std::exchange(m_bGeometryLocked, false)) return;
    if (!(m_geometry->GetFormat() & kGeometryPoints)) {
        m_atomic->SetGeometry(nullptr);
    } else if (auto geometry = BuildKitGeometry(*m_geometry)) {
        m_atomic->SetGeometry(std::move(geometry));
    }
}

}  // namespace ormo
