/// The root of a level's objects. Its children are the scene's groups: "objects", "cameras", challenges, the intro and
/// the outro. The level set-up fills it with `CreateChildren(*scene->CreateIterator())`.
#pragma once

#include "game/world/skate_object_mgr.h"

namespace zb_skateboarding {

class CGameObjectMgr : public CSkateObjectMgr {
public:
    /// Also gives the "objects" group the default camera placement.
    void CreateChildren(IGameObjectIterator& walk) override;
    OrmoPtr<CSkateObject> CreateChild(std::string_view name) override;
    /// Searches only the groups with "objects" in their name.
    OrmoPtr<CSkateObject> FindByName(std::string_view name) override;
    /// The objects of one type in those groups, in name order; null past the last.
    OrmoPtr<CSkateObject> GetObjectByType(ObjectType type, uint32_t index) const;

private:
    static void EnsureDefaultCamera(CSkateObjectMgr& group);
};

}  // namespace zb_skateboarding
