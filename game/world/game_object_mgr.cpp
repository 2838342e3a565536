#include "game/world/game_object_mgr.h"

#include "game/base/game_env.h"
#include "game/world/camera_data.h"

namespace zb_skateboarding {
namespace {

bool IsObjectGroup(std::string_view name) {
    return name.find("objects") != std::string_view::npos;
}

}  // namespace

void CGameObjectMgr::CreateChildren(IGameObjectIterator& walk) {
    CSkateObjectMgr::CreateChildren(walk);
    if (const auto group = Find<CSkateObjectMgr>("objects")) EnsureDefaultCamera(*group);
}

void CGameObjectMgr::EnsureDefaultCamera(CSkateObjectMgr& group) {
    OrmoPtr<CSkateObjectMgr> cameras = group.Find<CSkateObjectMgr>("cameras");
    if (!cameras) {
        cameras = QueryPtr<CSkateObjectMgr>(CreateInactive<CCameraObjectMgr>());
        cameras->SetName("cameras_global");
        group.AddChild(cameras);
    }
    const OrmoPtr<CCameraData> camera = CreateObject<CCameraData>();
    if (camera->InitFromFile(Env().GetPaths().m_strCameraDefault)) cameras->AddChild(camera);
}

OrmoPtr<CSkateObject> CGameObjectMgr::FindByName(std::string_view name) {
    for (const auto& [groupName, group] : m_children) {
        OrmoPtr<CSkateObject> found = IsObjectGroup(groupName) ? group->FindByName(name) : nullptr;
        if (found) return found;
    }
    return nullptr;
}

OrmoPtr<CSkateObject> CGameObjectMgr::GetObjectByType(ObjectType type, uint32_t index) const {
    for (const auto& [name, child] : m_children) {
        const auto group = IsObjectGroup(name) ? QueryPtr<CSkateObjectMgr>(child) : nullptr;
        const auto count = static_cast<uint32_t>(group ? group->CountChildren(type) : 0);
        if (index < count) return group->GetChildByType(type, index);
        index -= count;
    }
    return nullptr;
}

}  // namespace zb_skateboarding
