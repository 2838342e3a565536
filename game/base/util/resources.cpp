/*
 * Turns failed loads into fatal errors, so that callers can use the results untested. Both loaders
 * pass what the resource manager returns through Require, and LoadTyped adds RequireResourceKind
 * for the wanted interface. CUncachedLoads changes a setting of the one shared resource manager,
 * so it affects every load made during its lifetime. The searches through a scene answer null
 * instead when nothing fits.
 */
#include "game/base/util/resources.h"

#include "engine/components/render/iworld_component.h"
#include "engine/core/io/stream_manager.h"
#include "engine/render/core/icore.h"
#include "engine/render/model/idff.h"
#include "engine/render/world/iworld.h"
#include "engine/resource/iresource_manager.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/igame_object.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/game_env.h"
#include "platform/os/file_system.h"

namespace zb_skateboarding {
namespace {

OrmoPtr<IResource> Require(OrmoPtr<IResource> resource, std::string_view path) {
    // What the engine said while it loaded tells why a file made nothing.
    CheckEngineError();
    if (!resource) FatalError("Error loading file %s.", std::string(path).c_str());
    return resource;
}

}  // namespace

bool DataFileExists(std::string_view path) {
    return GetSystemPtr<CStreamManager>()->OpenStream(path) || platform::DescribeUnreadable(path).has_value();
}

OrmoPtr<IResource> LoadResourceOrFail(std::string_view path) {
    return Require(Env().GetResourceManager()->Load(path), path);
}

OrmoPtr<IResource> LoadResourceStreamOrFail(std::string_view path) {
    return Require(Env().GetResourceManager()->LoadStream(path), path);
}

void RequireResourceKind(const IObject* resource, std::string_view path, const char* kind) {
    // Tested before the engine's errors, so that a wrong kind is reported with the file's name.
    if (!resource) FatalError("Error: file %s is not %s.", std::string(path).c_str(), kind);
    CheckEngineError();
}

// Remembers the earlier setting instead of assuming that it was on. An object made during
// another's lifetime finds caching off and leaves it off; the outer one then restores what it
// found.
CUncachedLoads::CUncachedLoads() : m_wasCaching(Env().GetResourceManager()->IsCaching()) {
    Env().GetResourceManager()->SetCaching(false);
}

CUncachedLoads::~CUncachedLoads() {
    Env().GetResourceManager()->SetCaching(m_wasCaching);
}

OrmoPtr<IDff> BuildClumpFromParts(std::span<const std::string> modelFiles, std::string_view imagePath) {
    ICore& core = *Env().GetCore();
    // Set before the first model is loaded, and still set on the core after the return.
    core.SetImagePath(imagePath);
    const OrmoPtr<IDffSeq> models = core.CreateDffSeq();
    for (const std::string& file : modelFiles) models->Append(LoadTyped<IDff>(file, "an IDff"));
    return core.MergeDffs(models);
}

OrmoPtr<IGameObject> FindSceneObjectByPrefix(IObjectSceneFile& scene, std::string_view prefix) {
    for (const auto walk = scene.CreateIterator(); auto object = walk->Next();) {
        // An empty prefix fits the first object of the walk.
        if (object->GetName().starts_with(prefix)) return object;
    }
    return nullptr;
}

OrmoPtr<IWorld> GetObjectWorld(IGameObject* object) {
    const auto component = object ? object->GetComponent<IWorldComponent>() : nullptr;
    return component ? component->GetWorld() : nullptr;
}

OrmoPtr<IWorld> FindWorldComponent(IObjectSceneFile& scene) {
    for (const auto walk = scene.CreateIterator(); auto object = walk->Next();) {
        if (object->GetName() != "World_Node") continue;
        if (auto world = GetObjectWorld(object)) return world;
    }
    return nullptr;
}

}  // namespace zb_skateboarding
