/// What a skater runs into walls with, and what another skater's bump leaves him.
#pragma once

#include <array>

#include "engine/collision/coll_data.h"
#include "engine/render/collision/icollision_volume.h"
#include "game/base/fwd.h"

namespace zb_skateboarding {

class CSkaterCollisionMgr;
class CSkaterPhysics;

/// A column of three spheres from the hips up, which follows the body's world matrix.
class CBumper : public virtual IObject {
public:
    ~CBumper() override;

    /// `world` is borrowed.
    void Init(CSkaterCollisionMgr& collision, const CMatrix& world, float height, float radius);
    float GetHeight() const { return m_fHeight; }
    /// Makes the present placement the start of the next sweep.
    void Refresh();
    /// The earliest contact of any sphere, or null. On equal times the lower sphere's.
    OrmoPtr<ICollData> FindNearestHit() const;

private:
    OrmoPtr<CSkaterCollisionMgr> m_collision;
    float m_fHeight = 0;
    std::array<OrmoPtr<ICollSphere>, 3> m_spheres;
};

/// The contact that `bumped` receives from `other`, half way through a step. Its normal is not normalised.
class CSkaterCollData : public CCollData {
public:
    CSkaterCollData(const CSkaterPhysics& bumped, const CSkaterPhysics& other);
};

}  // namespace zb_skateboarding
