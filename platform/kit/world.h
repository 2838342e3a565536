// A level: static geometry split into sectors by a tree of planes, and the objects that are in it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/kit/geometry.h"
#include "platform/kit/material.h"

namespace kit {

class CAtomic;
class CCamera;
class CClump;
class CLight;

/// A leaf of the tree. Its geometry is in world space, is never null, and carries the sector's triangle tree.
struct WorldSector {
    Box bounds;
    /// Its material list is the world's, and its triangles index that list from the start.
    std::shared_ptr<CGeometry> geometry;
    Surface surface;
};

/// Names a sector or a plane by its index.
struct WorldNode {
    bool isSector = true;
    uint32_t index = 0;
};

/// A fork of the tree. The two sides may overlap.
struct WorldPlane {
    int axis = 0;  ///< 0 x, 1 y, 2 z.
    float value = 0.0f;
    float leftValue = 0.0f;   ///< The left child lies at or below it.
    float rightValue = 0.0f;  ///< The right child lies at or above it.
    WorldNode left, right;
};

class CWorld {
public:
    using SectorCallback = std::function<void(const WorldSector&)>;

    /// One empty sector that fills `bounds`.
    explicit CWorld(const Box& bounds = {});
    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;
    ~CWorld();

    /// Replaces the static geometry; each sector's geometry is given `materials` as its list. The root is plane 0, or
    /// sector 0 when there are no planes. False, and no change, unless the nodes form one tree, in which every plane
    /// comes before its child planes and every sector has a geometry.
    [[nodiscard]] bool SetSectors(std::vector<WorldSector> sectors, std::vector<WorldPlane> planes,
                                  MaterialList materials);

    WorldNode GetRoot() const { return {m_planes.empty(), 0}; }
    std::span<const WorldPlane> GetPlanes() const { return m_planes; }
    std::span<const WorldSector> GetSectors() const { return m_sectors; }
    const MaterialList& GetMaterials() const { return m_materials; }
    /// Around every sector below a node of this world.
    const Box& GetBounds(WorldNode node) const;

    // An object is in one world at a time: adding takes it out of another, and adding it twice is harmless. A clump
    // brings its atomics, lights and cameras along. Removing answers false for what is not in this world.
    void Add(CAtomic& atomic);
    void Add(CClump& clump);
    void Add(CLight& light);
    void Add(CCamera& camera);
    bool Remove(CAtomic& atomic);
    bool Remove(CClump& clump);
    bool Remove(CLight& light);
    bool Remove(CCamera& camera);

    /// In the order in which they were added. The atomics include those of the clumps.
    const std::vector<CAtomic*>& GetAtomics() const { return m_atomics; }
    const std::vector<CClump*>& GetClumps() const { return m_clumps; }
    const std::vector<CLight*>& GetLights() const { return m_lights; }

    /// Draws what the current camera sees: first everything opaque, then the translucent parts of the sectors and the
    /// translucent atomics, each from far to near. Draw callbacks must not destroy atomics of this world.
    void Render();
    /// Replaces the drawing of each visible sector; an empty callback restores it. Atomics are drawn as usual.
    void SetSectorCallback(SectorCallback callback) { m_sectorCallback = std::move(callback); }

    /// Frees the device's copies of the sectors.
    void ReleaseSectorInstances();
    /// Uploads them now rather than at their next draw. False without a device.
    [[nodiscard]] bool RebuildSectorInstances();

    Box bounds;
    Vec3 origin{0.0f};
    uint32_t format = 0;  ///< The format word of the file; drawing goes by each sector's geometry.
    std::optional<uint32_t> lightMapValue;
    RenderRights rights;

private:
    struct DeferredAtomic {
        CAtomic* atomic;
        float depth;
        size_t order;
    };

    template <class Member>
    void Link(Member& member, std::vector<Member*>& list);
    template <class Member>
    [[nodiscard]] bool Unlink(Member& member, std::vector<Member*>& list);
    void CollectVisibleSectors(const CCamera& camera);
    void RenderOpaqueAtomics(const CCamera& camera);

    std::vector<WorldSector> m_sectors;
    std::vector<WorldPlane> m_planes;
    std::vector<Box> m_planeBounds;
    MaterialList m_materials;
    std::vector<CAtomic*> m_atomics;
    std::vector<CClump*> m_clumps;
    std::vector<CLight*> m_lights;
    std::vector<CCamera*> m_cameras;
    SectorCallback m_sectorCallback;

    // Reused from frame to frame.
    std::vector<WorldNode> m_walk;
    std::vector<const WorldSector*> m_visibleSectors;  // near to far
    std::vector<DeferredAtomic> m_translucentAtomics;
};

}  // namespace kit
