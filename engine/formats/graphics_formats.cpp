/*
 * Puts the format handlers into a resource manager and takes some of them out again.
 * RegisterFormatKinds stores both functions in a table, through which the render side reaches
 * them.
 */
#include "engine/formats/graphics_formats.h"

#include "engine/formats/animation_handlers.h"
#include "engine/formats/mesh_handlers.h"
#include "engine/formats/rws_handler.h"
#include "engine/formats/spl_handler.h"
#include "engine/formats/ysp_handler.h"
#include "engine/render/core/render_kinds.h"
#include "engine/resource/iresource_manager.h"

namespace ormo {
namespace {

template <class... Handlers>
bool RegisterHandlers(IResourceManager& resources) {
    // The fold stops at the first handler that is refused, so those after it in the list are not
    // tried.
    return (resources.RegisterHandler(GetSystemPtr<Handlers>()) && ...);
}

/// Models and worlds make their textures on the manager's workers.
template <class... Handlers>
void LendWorkers(const IResourceManager& resources) {
    const auto lend = [&](CMeshHandler* handler) {
        if (handler) handler->SetWorkers(resources.GetWorkers());
    };
    (lend(GetSystemPtr<Handlers>().Get()), ...);
}

}  // namespace

bool RegisterGraphicsFormats(IResourceManager& resources) {
    // Comes before registration, because a load on another thread may begin once a handler is
    // registered, and it reads the pool.
    LendWorkers<CDffHandler, CBspHandler>(resources);
    return RegisterHandlers<CDffHandler, CBspHandler, CRwsHandler, CAnmHandler, CSplHandler, CYspHandler, CAdbHandler,
                            CXdbHandler>(resources);
}

void UnregisterGraphicsFormats(IResourceManager& resources) {
    // These must match the extensions that the handlers pass to their constructors.
    for (const char* extension : {"dff", "bsp", "anm"})
        (void)resources.UnregisterHandler(extension);  // One never registered has nothing to undo.
}

void RegisterFormatKinds(RenderKinds& kinds) {
    FillEntry(kinds.registerGraphicsFormats, RegisterGraphicsFormats, "the graphics formats");
    FillEntry(kinds.unregisterGraphicsFormats, UnregisterGraphicsFormats, "the graphics formats");
}

}  // namespace ormo
