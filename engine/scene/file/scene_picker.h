/// Finds the object of a scene, or the pick target, whose bounding box a ray meets first.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math/vector.h"
#include "engine/scene/file/iobject_scene_file.h"

namespace ormo {

/// Where the ray enters the box; `origin` when it starts inside.
std::optional<CVector3> RayHitsBox(const IBox& box, const CVector3& origin, const CVector3& direction);

class CScenePicker {
public:
    void AddTarget(IPickTarget* target);
    void RemoveTarget(IPickTarget* target);

    /// See IObjectSceneFile::Pick.
    OrmoPtr<IGameObject> Pick(const IObjectSceneFile& scene, const CVector3& origin, const CVector3& end, bool filter);

private:
    /// Tells the nearest target on the ray; false when there is none.
    [[nodiscard]] bool PickTargets(const CVector3& origin, const CVector3& direction);

    std::vector<OrmoPtr<IPickTarget>> m_targets;
};

}  // namespace ormo
