/// The collision service that the graphics core hands out (ICore::GetCollisionMgr).
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/render/collision/icollision_mgr.h"
#include "platform/kit/query/queries.h"

namespace kit {
class CWorld;
}

namespace ormo {

class CCollisionWorkspace;
class IRenderUtilityMgr;
struct RenderKinds;

class CCollisionMgr : public virtual ICollisionMgr {
public:
    CCollisionMgr();

    void SetWorld(IWorld* world) override;
    OrmoPtr<IWorld> GetWorld() const override { return m_world; }
    IFloatSeq* GetHitDistances() const override;
    ICollTriangleSeq* GetHitTriangles() const override;

    ICollisionVolumeSeq* QueryWorldAtomics(const ICollisionVolume* volume) override;
    OrmoPtr<ICollData> CollideWithWorld(const ICollisionVolume* volume) override;
    OrmoPtr<ICollData> CollideWithWorldData(const ICollisionVolume* volume) override;
    ICollTriangleSeq* QueryAtomicTriangles(const ICollisionVolume* volume, IAtomic* atomic) override;

    [[nodiscard]] bool WorldHasCollisionData() const override;
    [[nodiscard]] bool BuildWorldCollisionData() override;
    [[nodiscard]] bool DestroyWorldCollisionData() override;
    [[nodiscard]] bool GeometryHasCollisionData(IAtomic* atomic) const override;
    [[nodiscard]] bool BuildGeometryCollisionData(IAtomic* atomic) override;
    [[nodiscard]] bool DestroyGeometryCollisionData(IAtomic* atomic) override;
    std::optional<std::string_view> GetLastSurfaceName() const override;

    OrmoPtr<ICollClump> CreateClumpVolume(IClump* clump) override;
    OrmoPtr<ICollBoundBox> CreateBoxVolume(const CVector3& min, const CVector3& max) override;
    OrmoPtr<ICollAtomic> CreateAtomicVolume(IAtomic* atomic) override;
    OrmoPtr<ICollSphere> CreateSphereVolume(const CVector3& centre, float radius) override;
    OrmoPtr<ICollLine> CreateLineVolume(const CVector3& start, const CVector3& end) override;
    OrmoPtr<ICollCapsule> CreateCapsuleVolume(const CVector3& centre, float radius, float length) override;
    OrmoPtr<ICollPlane> CreatePlaneVolume(const CVector3& centre, const CVector3& normal, float width,
                                          float height) override;

    void AddVolume(ICollisionVolume* volume) override;
    void RemoveVolume(const ICollisionVolume* volume) override;
    void DrawDebug() override;

private:
    template <class Volume, class... Args>
    OrmoPtr<Volume> CreateVolume(const Args&... args);

    /// Null without a world, or while it shows no section.
    const kit::CWorld* GetKitWorld() const { return m_kitWorld ? *m_kitWorld : nullptr; }
    /// Finds them. They become the lists of triangle objects and distances only when a caller asks for those, since a
    /// contact needs only the triangles that the volume meets, and the game's rays need neither list.
    void GatherWorldTriangles(const ICollisionVolume& volume);
    /// Makes `hits` the triangles of the last query.
    void PublishTriangles(std::span<const kit::TriangleHit> hits, bool withMaterials) const;
    void PublishDistances(std::span<const kit::TriangleHit> hits) const;

    std::shared_ptr<CCollisionWorkspace> m_workspace;
    OrmoPtr<IRenderUtilityMgr> m_drawing;
    OrmoPtr<IWorld> m_world;
    const kit::CWorld* const* m_kitWorld = nullptr;  ///< The world's slot of it, which follows its section.
    OrmoPtr<ICollTriangleSeq> m_hitTriangles;
    OrmoPtr<ICollisionVolumeSeq> m_resultVolumes;
    OrmoPtr<IFloatSeq> m_hitDistances;
    std::vector<kit::TriangleHit> m_worldHits;  // of the last query of the world's triangles
    // Whether the lists have still to be made of m_worldHits.
    mutable bool m_bTrianglesDue = false;
    mutable bool m_bDistancesDue = false;
    std::vector<OrmoPtr<ICollisionVolume>> m_volumes;
};

/// Makes the collision manager of a graphics core on `kinds` one of these; called once by RegisterEngineKinds on the
/// engine's table.
void RegisterCollisionKinds(RenderKinds& kinds);

}  // namespace ormo
