#include "platform/kit/world.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/kit/atomic.h"
#include "platform/kit/camera.h"
#include "platform/kit/clump.h"
#include "platform/kit/device.h"
#include "platform/kit/light.h"
#include "platform/kit/raster.h"
#include "platform/kit/render_state.h"
#include "platform/os/thread_team.h"

namespace kit {
namespace {

/// Faces of less area hide too little to be worth their cost in the occlusion map: half a square metre.
constexpr float kLeastOccluderArea = 1000;

/// A tree of n planes has n + 1 sectors, and each node but the root has one parent, which comes before it.
bool IsOneTree(std::span<const WorldPlane> planes, size_t sectorCount) {
    if (sectorCount != planes.size() + 1) {
        return false;
    }
    std::vector<bool> sectorSeen(sectorCount), planeSeen(planes.size());
    for (size_t index = 0; index < planes.size(); ++index) {
        const WorldPlane& plane = planes[index];
        if (plane.axis < 0 || plane.axis > 2) {
            return false;
        }
        for (const WorldNode child : {plane.left, plane.right}) {
            std::vector<bool>& seen = child.isSector ? sectorSeen : planeSeen;
            if (child.index >= seen.size() || seen[child.index] || (!child.isSector && child.index <= index)) {
                return false;
            }
            seen[child.index] = true;
        }
    }
    return true;
}

Box Union(const Box& a, const Box& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

/// Calls `visit` with each atomic, light and camera of a clump.
template <class Visit>
void ForEachPart(const CClump& clump, Visit visit) {
    const auto visitAll = [&](const auto& parts) {
        for (const auto& part : parts) {
            visit(*part);
        }
    };
    visitAll(clump.GetAtomics());
    visitAll(clump.GetLights());
    visitAll(clump.GetCameras());
}

}  // namespace

CWorld::CWorld(const Box& box) : bounds(box) {
    m_sectors.push_back({box, CGeometry::Create(0, 0, 0), {}});
}

CWorld::~CWorld() {
    const auto unlinkAll = [](const auto& members) {
        for (CWorldMember* member : members) {
            member->m_world = nullptr;
        }
    };
    unlinkAll(m_atomics);
    unlinkAll(m_clumps);
    unlinkAll(m_lights);
    unlinkAll(m_cameras);
}

bool CWorld::SetSectors(std::vector<WorldSector> sectors, std::vector<WorldPlane> planes, MaterialList materials) {
    if (!IsOneTree(planes, sectors.size()) ||
        !std::ranges::all_of(sectors, [](const auto& s) { return bool(s.geometry); })) {
        return false;
    }
    m_sectors = std::move(sectors);
    m_planes = std::move(planes);
    m_materials = std::move(materials);
    for (WorldSector& sector : m_sectors) {
        sector.geometry->GetMaterials() = m_materials;
    }
    m_occluderRevisions.clear();
    m_occlusionMapped = false;
    m_planeBounds.resize(m_planes.size());
    for (size_t index = m_planes.size(); index-- > 0;) {
        m_planeBounds[index] = Union(GetBounds(m_planes[index].left), GetBounds(m_planes[index].right));
    }
    return true;
}

const Box& CWorld::GetBounds(WorldNode node) const {
    return node.isSector ? m_sectors[node.index].bounds : m_planeBounds[node.index];
}

template <class Member>
void CWorld::Link(Member& member, std::vector<Member*>& list) {
    if (member.m_world == this) {
        return;
    }
    if (member.m_world) {
        member.m_world->Remove(member);
    }
    member.m_world = this;
    list.push_back(&member);
}

template <class Member>
bool CWorld::Unlink(Member& member, std::vector<Member*>& list) {
    if (member.m_world != this) {
        return false;
    }
    member.m_world = nullptr;
    std::erase(list, &member);
    return true;
}

void CWorld::Add(CAtomic& atomic) {
    Link(atomic, m_atomics);
}

void CWorld::Add(CLight& light) {
    Link(light, m_lights);
}

void CWorld::Add(CCamera& camera) {
    Link(camera, m_cameras);
}

void CWorld::Add(CClump& clump) {
    Link(clump, m_clumps);
    ForEachPart(clump, [this](auto& part) { Add(part); });
}

bool CWorld::Remove(CAtomic& atomic) {
    return Unlink(atomic, m_atomics);
}

bool CWorld::Remove(CLight& light) {
    return Unlink(light, m_lights);
}

bool CWorld::Remove(CCamera& camera) {
    return Unlink(camera, m_cameras);
}

bool CWorld::Remove(CClump& clump) {
    if (!Unlink(clump, m_clumps)) {
        return false;
    }
    ForEachPart(clump, [this](auto& part) { Remove(part); });
    return true;
}

void CWorld::Render() {
    const CCamera* camera = CCamera::GetCurrent();
    if (!camera) {
        return;
    }
    CollectVisibleSectors(*camera);
    if (m_sectorCallback) {
        for (const WorldSector* sector : m_visibleSectors) {
            m_sectorCallback(*sector);
        }
        m_visibleSectors.clear();
    }
    const auto shown = FindShownTriangles(*camera);
    GetDevice()->DrawSectors(m_visibleSectors, SectorPass::kOpaque, m_lights, shown);
    RenderOpaqueAtomics(*camera);
    GetDevice()->DrawSectors(m_visibleSectors, SectorPass::kTranslucent, m_lights, shown);

    std::ranges::sort(m_translucentAtomics, [](const DeferredAtomic& a, const DeferredAtomic& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    for (const DeferredAtomic& deferred : m_translucentAtomics) {
        deferred.atomic->Render();
    }
}

void CWorld::CollectSectorsInView(const CCamera& camera, const CFrustum& frustum,
                                  std::vector<const WorldSector*>& found) {
    const Vec3 eye(camera.GetWorldMatrix()[kPosition]);
    found.clear();
    m_walk.assign(1, GetRoot());
    while (!m_walk.empty()) {
        const WorldNode node = m_walk.back();
        m_walk.pop_back();
        if (!frustum.Touches(GetBounds(node))) {
            continue;
        }
        if (node.isSector) {
            found.push_back(&m_sectors[node.index]);
            continue;
        }
        const WorldPlane& plane = m_planes[node.index];
        const bool leftIsNearer = eye[plane.axis] < plane.value;
        m_walk.push_back(leftIsNearer ? plane.right : plane.left);
        m_walk.push_back(leftIsNearer ? plane.left : plane.right);
    }
}

void CWorld::CollectVisibleSectors(const CCamera& camera) {
    CollectSectorsInView(camera, camera.GetFrustum(), m_visibleSectors);
}

std::span<const std::span<const uint8_t>> CWorld::FindShownTriangles(const CCamera& camera) {
    const COcclusionMap* occlusion = m_visibleSectors.empty() ? nullptr : MapOcclusion(camera);
    if (!occlusion || m_facing.empty()) return {};
    // The world may be drawn more than once through the same map, as the same sectors.
    if (m_shownMapping == m_mappings && m_shownSectors == m_visibleSectors) return m_shownBySector;
    m_shownMapping = m_mappings;
    m_shownSectors = m_visibleSectors;
    m_shownBySector.clear();
    size_t total = 0;
    for (const WorldSector* sector : m_visibleSectors) total += sector->geometry->GetTriangles().size();
    m_shownTriangles.assign(total, 1);

    // A triangle lies within the box of its corners on the screen, and no nearer than the nearest of them.
    constexpr size_t kTrianglesInPart = 512;
    m_triangleParts.clear();
    size_t first = 0;
    for (const WorldSector* sector : m_visibleSectors) {
        const size_t count = sector->geometry->GetTriangles().size();
        const std::span<uint8_t> shown(m_shownTriangles.data() + first, count);
        first += count;
        m_shownBySector.push_back(shown);
        if (occlusion->Hides(sector->bounds)) {
            std::ranges::fill(shown, 0);
            continue;
        }
        for (size_t part = 0; part < count; part += kTrianglesInPart) {
            m_triangleParts.push_back({sector, shown.data(), part, std::min(count, part + kTrianglesInPart)});
        }
    }
    const Vec2 size = occlusion->GetSize();
    const float nearClip = camera.lens.nearClip;
    platform::CThreadTeam::Get().Run(m_triangleParts.size(), [&](size_t index) {
        const TrianglePart& part = m_triangleParts[index];
        const CGeometry& geometry = *part.sector->geometry;
        const std::span<const Vec3> positions = geometry.GetPositions();
        const std::span<const Triangle> triangles = geometry.GetTriangles();
        for (size_t triangle = part.first; triangle < part.end; ++triangle) {
            Vec2 low(std::numeric_limits<float>::infinity()), high(-low);
            float nearest = std::numeric_limits<float>::infinity();
            bool inFront = true;
            for (const uint16_t vertex : triangles[triangle].vertices) {
                const Vec4 clip = vertex < positions.size() ? occlusion->ToClip(positions[vertex]) : Vec4(0.0f);
                inFront = clip.w >= nearClip;
                if (!inFront) break;
                const Vec2 pixel = (Vec2(clip) / clip.w + 1.0f) * 0.5f * size;
                low = glm::min(low, pixel);
                high = glm::max(high, pixel);
                nearest = std::min(nearest, clip.w);
            }
            if (inFront && occlusion->Hides(low, high, nearest)) part.shown[triangle] = 0;
        }
    });
    return m_shownBySector;
}

bool CWorld::HasCurrentOccluders() const {
    return m_occluderRevisions.size() == m_sectors.size() &&
           std::ranges::equal(m_sectors, m_occluderRevisions, {},
                              [](const WorldSector& sector) { return sector.geometry->GetRevision(); });
}

void CWorld::CollectOccluders() {
    m_occluderRevisions.clear();
    for (const WorldSector& sector : m_sectors) m_occluderRevisions.push_back(sector.geometry->GetRevision());
    m_occluders.clear();
    m_occluderCorners.clear();
    m_sectorOccluders.clear();
    m_occlusionMapped = false;
    m_shownMapping = 0;
    // Each sector's faces on their own, side by side, then one after another.
    struct SectorFaces {
        std::vector<FlatFace> faces;
        std::vector<Vec3> corners;
    };
    std::vector<SectorFaces> found(m_sectors.size());
    platform::CThreadTeam::Get().Run(m_sectors.size(), [&](size_t index) {
        const CGeometry& geometry = *m_sectors[index].geometry;
        JoinFlatFaces(geometry.GetPositions(), geometry.GetTriangles(), m_materials.size(), kLeastOccluderArea,
                      COcclusionMap::kMostCorners, found[index].faces, found[index].corners);
    });
    for (SectorFaces& sector : found) {
        const size_t first = m_occluders.size();
        for (FlatFace face : sector.faces) {
            face.firstCorner += uint32_t(m_occluderCorners.size());
            m_occluders.push_back({face});
        }
        m_occluderCorners.insert(m_occluderCorners.end(), sector.corners.begin(), sector.corners.end());
        m_sectorOccluders.emplace_back(first, m_occluders.size());
    }
    m_occluderClip.assign(m_occluderCorners.size(), Vec4(0.0f));
    FindNeighbours();
}

void CWorld::FindNeighbours() {
    // Each side by the places of the corners that it runs from and to, in a table with room to spare, looked up by
    // where it runs: a side that faces in different sectors share has its corners at the same places in each. The
    // table is small, since fresh memory is dear.
    struct SideOf {
        uint32_t occluder = kNoNeighbour;
        uint16_t side = 0;
        uint16_t count = 0;
    };
    const auto cornerAt = [&](const FlatFace& face, uint32_t corner) -> const Vec3& {
        return m_occluderCorners[face.firstCorner + corner % face.cornerCount];
    };
    // Adding zero makes a negative zero a zero, which it equals.
    const auto bits = [](float coordinate) { return std::bit_cast<uint32_t>(coordinate + 0.0f); };
    int capacityBits = 4;
    while ((size_t(1) << capacityBits) < m_occluderCorners.size() * 3 / 2) ++capacityBits;
    const size_t capacity = size_t(1) << capacityBits;
    std::vector<SideOf> table(capacity);
    const auto slotOf = [&](const Vec3& from, const Vec3& to) {
        uint64_t hash = 0x9e3779b97f4a7c15u;
        for (const float coordinate : {from.x, from.y, from.z, to.x, to.y, to.z}) {
            hash = (hash ^ bits(coordinate)) * 0xff51afd7ed558ccdu;
        }
        size_t slot = size_t(hash >> (64 - capacityBits));
        for (;; slot = (slot + 1) & (capacity - 1)) {
            const SideOf& entry = table[slot];
            if (entry.count == 0) return slot;
            const FlatFace& face = m_occluders[entry.occluder].face;
            if (cornerAt(face, entry.side) == from && cornerAt(face, entry.side + 1u) == to) return slot;
        }
    };
    for (uint32_t index = 0; index < m_occluders.size(); ++index) {
        const FlatFace& face = m_occluders[index].face;
        for (uint32_t side = 0; side < face.cornerCount; ++side) {
            SideOf& entry = table[slotOf(cornerAt(face, side), cornerAt(face, side + 1))];
            entry.occluder = index;
            entry.side = uint16_t(side);
            entry.count = uint16_t(std::min(entry.count + 1, 2));
        }
    }
    m_occluderNeighbours.assign(m_occluderCorners.size(), kNoNeighbour);
    for (const Occluder& occluder : m_occluders) {
        const FlatFace& face = occluder.face;
        for (uint32_t side = 0; side < face.cornerCount; ++side) {
            // The face on the other side runs along it the other way. A side that three or more faces share has none.
            const SideOf& entry = table[slotOf(cornerAt(face, side + 1), cornerAt(face, side))];
            if (entry.count == 1) m_occluderNeighbours[face.firstCorner + side] = entry.occluder;
        }
    }
}

const COcclusionMap* CWorld::MapOcclusion(const CCamera& camera) {
    const RenderState& state = GetRenderState();
    if (camera.lens.projection != Projection::kPerspective || !camera.raster || !camera.depthRaster ||
        !state.depthTest || !state.depthWrite || state.cull == Cull::kFront || state.clipPlane || state.scissor) {
        return nullptr;
    }
    // The faces are found when the world is first seen, and again after its geometry changes.
    if (!HasCurrentOccluders()) CollectOccluders();
    const Matrix toClip = camera.GetClipMatrix();
    const Vec2 size(camera.raster->GetWidth(), camera.raster->GetHeight());
    const float lens[2] = {camera.lens.nearClip, camera.lens.farClip};
    if (m_occlusionMapped && toClip == m_occlusion.GetWorldToClip() && size == m_occlusion.GetSize() &&
        std::ranges::equal(lens, m_occlusionLens)) {
        return &m_occlusion;
    }
    m_occlusion.Begin(toClip, size, lens[0], lens[1]);
    std::ranges::copy(lens, m_occlusionLens);
    m_occlusionMapped = true;
    CollectSectorsInView(camera, CFrustum(toClip), m_occludingSectors);

    // First the faces that are drawn, opaque and facing the camera, then each with the sides that it shares with them.
    // Whether a material is translucent is found once for each sector, on this thread, since finding it out is kept.
    const uint32_t mapping = ++m_mappings;
    m_candidates.clear();
    m_opaque.clear();
    for (const WorldSector* sector : m_occludingSectors) {
        const auto [first, end] = m_sectorOccluders[size_t(sector - m_sectors.data())];
        if (first == end) continue;
        const auto opaque = uint32_t(m_opaque.size());
        for (const auto& material : m_materials) {
            m_opaque.push_back(material && !material->IsTranslucentIn(*sector->geometry) ? 1 : 0);
        }
        for (size_t index = first; index < end; ++index) m_candidates.push_back({uint32_t(index), opaque});
    }
    constexpr size_t kFacesInPart = 64;
    platform::CThreadTeam::Get().Run((m_candidates.size() + kFacesInPart - 1) / kFacesInPart, [&](size_t part) {
        const size_t end = std::min(m_candidates.size(), (part + 1) * kFacesInPart);
        for (size_t index = part * kFacesInPart; index < end; ++index) {
            const Candidate candidate = m_candidates[index];
            Occluder& occluder = m_occluders[candidate.occluder];
            const FlatFace& face = occluder.face;
            if (!m_opaque[candidate.opaque + face.material]) continue;
            Vec4* clip = &m_occluderClip[face.firstCorner];
            for (size_t corner = 0; corner < face.cornerCount; ++corner) {
                clip[corner] = m_occlusion.ToClip(m_occluderCorners[face.firstCorner + corner]);
            }
            if (COcclusionMap::Faces({clip[face.facing[0]], clip[face.facing[1]], clip[face.facing[2]]})) {
                occluder.mapping = mapping;
            }
        }
    });
    m_facing.clear();
    for (const Candidate& candidate : m_candidates) {
        if (m_occluders[candidate.occluder].mapping == mapping) m_facing.push_back(candidate.occluder);
    }
    m_occlusion.AddOccluders(m_facing.size(), [&](size_t index, uint32_t& shared) -> std::span<const Vec4> {
        const FlatFace& face = m_occluders[m_facing[index]].face;
        for (uint32_t side = 0; side < face.cornerCount; ++side) {
            const uint32_t neighbour = m_occluderNeighbours[face.firstCorner + side];
            if (neighbour != kNoNeighbour && m_occluders[neighbour].mapping == mapping) shared |= 1u << side;
        }
        return {&m_occluderClip[face.firstCorner], face.cornerCount};
    });
    m_occlusion.Finish();
    return &m_occlusion;
}

void CWorld::RenderOpaqueAtomics(const CCamera& camera) {
    m_translucentAtomics.clear();
    for (size_t index = 0; index < m_atomics.size(); ++index) {
        CAtomic& atomic = *m_atomics[index];
        if (!atomic.IsVisible()) {
            continue;
        }
        if (atomic.IsTranslucent()) {
            const float depth = camera.GetDepthOf(atomic.GetWorldBoundingSphere().centre);
            m_translucentAtomics.push_back({&atomic, std::isnan(depth) ? 0.0f : depth, index});
        } else {
            atomic.Render();
        }
    }
}

void CWorld::ReleaseSectorInstances() {
    for (const WorldSector& sector : m_sectors) {
        sector.geometry->SetDeviceData(nullptr);
    }
}

bool CWorld::RebuildSectorInstances() {
    if (!GetDevice()) {
        return false;
    }
    for (const WorldSector& sector : m_sectors) {
        GetDevice()->Upload(*sector.geometry);
    }
    return true;
}

}  // namespace kit
