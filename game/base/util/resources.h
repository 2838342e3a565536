/// Loading what the game cannot do without, and finding things in a scene.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/object/iresource.h"
#include "game/base/fwd.h"

namespace zb_skateboarding {

/// True when a mounted pack or the disk holds the data file, also when a folder or something else that can't be read
/// stands in its place: that is a damaged file, which its load names, not a missing one.
[[nodiscard]] bool DataFileExists(std::string_view path);

/// Never null: a file that doesn't load, or an engine error logged meanwhile, is fatal.
OrmoPtr<IResource> LoadResourceOrFail(std::string_view path);
OrmoPtr<IResource> LoadResourceStreamOrFail(std::string_view path);
/// Fatal when `resource` is null. `kind` names the wanted interface in words, such as "an IDff".
void RequireResourceKind(const IObject* resource, std::string_view path, const char* kind);

/// Never null: `LoadTyped<ISpline>(path, "an ISpline")`.
template <class T>
OrmoPtr<T> LoadTyped(std::string_view path, const char* kind) {
    OrmoPtr<T> resource = QueryPtr<T>(LoadResourceOrFail(path));
    RequireResourceKind(resource, path, kind);
    return resource;
}

/// While one exists, every load gives a resource of its own, whose textures can be changed without touching others'.
class CUncachedLoads {
public:
    CUncachedLoads();
    CUncachedLoads(const CUncachedLoads&) = delete;
    CUncachedLoads& operator=(const CUncachedLoads&) = delete;
    ~CUncachedLoads();

private:
    bool m_wasCaching;
};

/// The first model with the atomics of all the others hung on its skeleton.
OrmoPtr<IDff> BuildClumpFromParts(std::span<const std::string> modelFiles, std::string_view imagePath);

/// The first in the scene's order whose name begins so.
OrmoPtr<IGameObject> FindSceneObjectByPrefix(IObjectSceneFile& scene, std::string_view prefix);
/// The world of the object's world component; null without an object or such a component.
OrmoPtr<IWorld> GetObjectWorld(IGameObject* object);
/// The world of the first "World_Node" that has one.
OrmoPtr<IWorld> FindWorldComponent(IObjectSceneFile& scene);

}  // namespace zb_skateboarding
