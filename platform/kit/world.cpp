/*
 * Keeps the static sectors of a scene in a tree of splitting planes, together with the atomics,
 * clumps, lights and cameras placed in it, and draws them for the current camera. Members are held
 * by raw pointer and each points back to its world, so both sides must change together; Link and
 * Unlink see to that. Render walks the tree to gather visible sectors, draws opaque things before
 * translucent ones, and leaves translucent atomics to the end. The lists it fills on the way are
 * members, reused from one call to the next.
 */
#include "platform/kit/world.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

#include "platform/kit/atomic.h"
#include "platform/kit/camera.h"
#include "platform/kit/clump.h"
#include "platform/kit/device.h"
#include "platform/kit/light.h"
#include "platform/os/contract.h"

namespace kit {
namespace {

/// A tree of n planes has n + 1 sectors, and each node but the root has one parent, which comes before it.
bool IsOneTree(std::span<const WorldPlane> planes, size_t sectorCount) {
    // With n planes there are 2n child links, and n + 1 sectors plus n - 1 planes below the root
    // also make 2n. If no link repeats, each node is therefore reached exactly once.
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
            // The range is checked before seen is indexed. Requiring a child plane to come after
            // its parent rules out cycles and keeps the root from being a child.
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
    // One empty sector and no planes is already a valid tree, so the world can be walked before
    // SetSectors is called.
    m_sectors.push_back({box, CGeometry::Create(0, 0, 0), {}});
}

CWorld::~CWorld() {
    // The members may outlive the world, so their back pointers are cleared; the members
    // themselves are not deleted.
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
    // Everything is checked before anything is assigned, so a refusal leaves the world as it was.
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
    m_planeBounds.resize(m_planes.size());
    // Runs backwards because child planes have higher indices than their parents, so their boxes
    // are ready when the parent's union needs them. If plane 0 has plane 1 as a child, plane 1 is
    // worked out first. With no planes the loop does not run.
    for (size_t index = m_planes.size(); index-- > 0;) {
        m_planeBounds[index] = Union(GetBounds(m_planes[index].left), GetBounds(m_planes[index].right));
    }
    return true;
}

const Box& CWorld::GetBounds(WorldNode node) const {
    ORMO_CHECK_MSG(node.index < (node.isSector ? m_sectors.size() : m_planeBounds.size()), "%s %u of %zu",
                   node.isSector ? "sector" : "plane", node.index,
                   node.isSector ? m_sectors.size() : m_planeBounds.size());
    return node.isSector ? m_sectors[node.index].bounds : m_planeBounds[node.index];
}

template <class Member>
void CWorld::Link(Member& member, std::vector<Member*>& list) {
    if (member.m_world == this) {
        return;
    }
    if (member.m_world) {
        // Goes through the Remove overload rather than Unlink, so that a clump leaving its old
        // world takes its parts along.
        member.m_world->Remove(member);
    }
    member.m_world = this;
    list.push_back(&member);
}

template <class Member>
bool CWorld::Unlink(Member& member, std::vector<Member*>& list) {
    // The back pointer decides membership, so a member of another world, or of none, is left
    // untouched and the list is not searched.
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
    // Runs even when the clump was already here, so adding it again brings in parts that are not
    // yet in this world. Parts that are in it are skipped by Link.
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
    // A part that has since moved to another world stays there, because Unlink refuses it.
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
        // The callback takes the place of the sector drawing: with the list emptied, both
        // DrawSectors calls below get no sectors.
        m_visibleSectors.clear();
    }
    GetDevice()->DrawSectors(m_visibleSectors, SectorPass::kOpaque, m_lights);
    // Besides drawing the opaque atomics, this fills m_translucentAtomics, so it has to come
    // before the sort.
    RenderOpaqueAtomics(*camera);
    GetDevice()->DrawSectors(m_visibleSectors, SectorPass::kTranslucent, m_lights);

    // Farthest first, so that nearer surfaces blend over those behind them. The sort is not
    // stable, so equal depths are settled by place in m_atomics, which keeps their order the same
    // from frame to frame while the list is unchanged.
    std::ranges::sort(m_translucentAtomics, [](const DeferredAtomic& a, const DeferredAtomic& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    for (const DeferredAtomic& deferred : m_translucentAtomics) {
        deferred.atomic->Render();
    }
}

void CWorld::CollectVisibleSectors(const CCamera& camera) {
    const Vec3 eye(camera.GetWorldMatrix()[kPosition]);
    m_visibleSectors.clear();
    m_walk.assign(1, GetRoot());
    while (!m_walk.empty()) {
        const WorldNode node = m_walk.back();
        m_walk.pop_back();
        // A plane's box encloses all that lies below it, so one failed test drops the whole
        // branch.
        if (!camera.GetFrustum().Touches(GetBounds(node))) {
            continue;
        }
        if (node.isSector) {
            // These pointers lead into m_sectors and go stale when SetSectors replaces it.
            m_visibleSectors.push_back(&m_sectors[node.index]);
            continue;
        }
        const WorldPlane& plane = m_planes[node.index];
        // The nearer child is pushed last and so popped first, which gathers the sectors roughly
        // from near to far. With a plane at x = 10 and the eye at x = 4, right is pushed, then
        // left, and left is walked first.
        const bool leftIsNearer = eye[plane.axis] < plane.value;
        m_walk.push_back(leftIsNearer ? plane.right : plane.left);
        m_walk.push_back(leftIsNearer ? plane.left : plane.right);
    }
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
            // A NaN depth would break the ordering that the sort relies on, so it counts as 0. The
            // index is kept to settle ties.
            m_translucentAtomics.push_back({&atomic, std::isnan(depth) ? 0.0f : depth, index});
        } else {
            atomic.Render();
        }
    }
}

void CWorld::ReleaseSectorInstances() {
    for (const WorldSector& sector : m_sectors) {
        // Drops the device's data for each sector but keeps the geometry, from which
        // RebuildSectorInstances can upload it again.
        sector.geometry->SetDeviceData(nullptr);
    }
}

bool CWorld::RebuildSectorInstances() {
    // Without a device there is nothing to upload to; the caller learns this from the result and
    // can try again later.
    if (!GetDevice()) {
        return false;
    }
    for (const WorldSector& sector : m_sectors) {
        GetDevice()->Upload(*sector.geometry);
    }
    return true;
}

}  // namespace kit
