/*
 * Finds what a ray meets first by intersecting it with bounding boxes and keeping the nearest hit.
 * A filtered pick tries the registered pick targets before the scene's objects; both searches feed
 * their candidates to the same nearest-hit helper, which relies on RayHitsBox for the entry point.
 */
#include "engine/scene/file/scene_picker.h"

#include <algorithm>
#include <array>

#include "engine/render/core/bounds.h"
#include "engine/scene/object_warehouse.h"

namespace ormo {
namespace {

/// Of the candidates offered, the first that the ray meets nearest to its origin.
template <class T>
class CNearestHit {
public:
    CNearestHit(const CVector3& origin, const CVector3& direction) : m_vOrigin(origin), m_vDirection(direction) {}

    void Offer(T* candidate, const IBox* box) {
        const auto point = box ? RayHitsBox(*box, m_vOrigin, m_vDirection) : std::nullopt;
        if (!point) return;
        const float distanceSquared = m_vOrigin.DistanceSquared(*point);
        // The comparison is strict, so on a tie the earlier candidate stays. An origin inside a
        // box gives distance 0, which no later candidate can beat.
        if (m_nearest && !(distanceSquared < m_fDistanceSquared)) return;
        m_nearest = candidate;
        m_fDistanceSquared = distanceSquared;
    }
    const OrmoPtr<T>& Get() const { return m_nearest; }

private:
    CVector3 m_vOrigin;
    CVector3 m_vDirection;
    OrmoPtr<T> m_nearest;
    float m_fDistanceSquared = 0;
};

}  // namespace

// Box (0,0,0) to (1,1,1), origin (-2, 0.5, -1), direction (4, 0, 3): x reaches its face at 0.5 and
// z at 1/3, so x is the entry axis. At 0.5 both y and z are 0.5, within the box, and the result is
// (0, 0.5, 0.5).
std::optional<CVector3> RayHitsBox(const IBox& box, const CVector3& origin, const CVector3& direction) {
    const CVector3& min = box.GetMin();
    const CVector3& max = box.GetMax();

    // On each axis the ray can only enter through the face that looks at its origin.
    bool inside = true;
    CVector3 face;
    // A time of -1 marks an axis with no face to cross: the origin already lies between its faces,
    // or the ray doesn't move along it.
    std::array<double, 3> times = {-1, -1, -1};
    for (int axis = 0; axis < 3; ++axis) {
        if (!(origin[axis] < min[axis] || origin[axis] > max[axis])) continue;
        inside = false;
        face[axis] = origin[axis] < min[axis] ? min[axis] : max[axis];
        if (direction[axis] != 0) times[axis] = (double{face[axis]} - origin[axis]) / direction[axis];
    }
    if (inside) return origin;

    // It is in the box only once it has crossed the last of those faces.
    const auto entryAxis = static_cast<int>(std::ranges::max_element(times) - times.begin());
    // Even the latest crossing lies behind the origin, or there is none. Times above 1 pass, so a
    // box beyond the `end` given to Pick is still hit.
    if (times[entryAxis] < 0) return std::nullopt;
    CVector3 point = face;
    for (int axis = 0; axis < 3; ++axis) {
        // The entry axis keeps the exact face value; computing it again could round it to just
        // outside the box.
        if (axis == entryAxis) continue;
        const double coordinate = origin[axis] + times[entryAxis] * direction[axis];
        if (coordinate < min[axis] || coordinate > max[axis]) return std::nullopt;
        point[axis] = static_cast<float>(coordinate);
    }
    return point;
}

void CScenePicker::AddTarget(IPickTarget* target) {
    if (target) m_targets.emplace_back(target);
}

void CScenePicker::RemoveTarget(IPickTarget* target) {
    const auto found = std::find(m_targets.begin(), m_targets.end(), target);
    if (found != m_targets.end()) m_targets.erase(found);
}

OrmoPtr<IGameObject> CScenePicker::Pick(const IObjectSceneFile& scene, const CVector3& origin, const CVector3& end,
                                        bool filter) {
    const CVector3 direction = end - origin;
    // A target on the ray ends the pick with null, even if an object is nearer.
    if (filter && PickTargets(origin, direction)) return nullptr;

    const uint32_t boundsMode = GetCurrentRunMode() == kRunModeEdit ? uint32_t{kBoundsExact} : 0;
    CNearestHit<IGameObject> nearest(origin, direction);
    for (const auto walk = scene.CreateIterator(); const auto object = walk->Next();) {
        if (filter && !(object->IsVisible() && object->IsActive())) continue;
        nearest.Offer(object, object->GetBoundingBox(boundsMode));
    }
    return nearest.Get();
}

bool CScenePicker::PickTargets(const CVector3& origin, const CVector3& direction) {
    CNearestHit<IPickTarget> nearest(origin, direction);
    for (const auto& target : m_targets) nearest.Offer(target, target->GetBoundingBox());
    // Only the nearest target is told, after the loop over m_targets has ended, and `nearest`
    // keeps it alive during the call.
    if (nearest.Get()) nearest.Get()->OnPicked();
    return nearest.Get();
}

}  // namespace ormo
