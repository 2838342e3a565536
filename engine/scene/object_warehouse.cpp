#include "engine/scene/object_warehouse.h"

#include "engine/anim/animation_factory.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/component/component_factory.h"
#include "engine/scene/file/object_scene_file.h"
#include "engine/scene/format/scene_handlers.h"
#include "engine/scene/format/tpl_handler.h"
#include "engine/scene/link/editor_socket.h"
#include "engine/scene/link/tweakable_client.h"
#include "engine/scene/link/tweakable_server.h"
#include "engine/scene/object/union_game_object.h"
#include "engine/scene/scene_manager.h"

namespace ormo {

bool CObjectWarehouse::Init() {
    if (m_componentFactory) return true;
    const auto resources = GetSystemPtr<CResourceManager>();
    if (!resources || !resources->RegisterHandler(GetSystemPtr<CTplHandler>()) ||
        !resources->RegisterHandler(GetSystemPtr<COsfHandler>()) ||
        !resources->RegisterHandler(GetSystemPtr<COsbHandler>())) {
        return false;
    }
    m_sceneManager = GetSystemPtr<CSceneManager>();
    if (m_sceneManager) m_componentFactory = CreateObject<CComponentFactory>();
    return m_componentFactory;
}

OrmoPtr<IObjectSceneFile> CObjectWarehouse::CreateObjectSceneFile(std::string_view name) {
    const auto scene = CreateObject<CObjectSceneFile>();
    return scene && scene->Init(name) ? scene : nullptr;
}

OrmoPtr<IAnimDB> CObjectWarehouse::CreateAnimDB() {
    return ormo::CreateAnimDB();
}

OrmoPtr<IGameObject> CObjectWarehouse::CreateUnionGameObject(CGameObjectSeq* members) {
    const auto object = CreateObject<CUnionGameObject>();
    return object && object->Init(members) ? object : nullptr;
}

OrmoPtr<IEditorSocket> CObjectWarehouse::CreateEditorSocket(uint16_t port) {
    const auto socket = CreateObject<CEditorSocket>();
    return socket && socket->Listen(port) ? socket : nullptr;
}

OrmoPtr<IEditorSocket> CObjectWarehouse::ConnectEditorSocket(std::string_view host, uint16_t port) {
    const auto socket = CreateObject<CEditorSocket>();
    return socket && socket->ConnectTo(host, port) ? socket : nullptr;
}

namespace {

template <class Side>
OrmoPtr<Side> CreateTweakableSide() {
    const auto side = CreateObject<Side>();
    return side && side->AcquireSystems() ? side : nullptr;
}

}  // namespace

OrmoPtr<ITweakablesServer> CObjectWarehouse::CreateTweakableServer() {
    return CreateTweakableSide<CTweakableServer>();
}

OrmoPtr<ITweakablesClient> CObjectWarehouse::CreateTweakableClient() {
    return CreateTweakableSide<CTweakableClient>();
}

RunMode GetCurrentRunMode() {
    const auto warehouse = GetSystemPtr<CObjectWarehouse>();
    return warehouse ? warehouse->GetRunMode() : kRunModePlay;
}

}  // namespace ormo
