#include "engine/core/system/registry.h"

#include <array>
#include <mutex>
#include <vector>

#include "platform/os/contract.h"

namespace ormo {
namespace {

struct Registry {
    std::recursive_mutex lock;  ///< Recursive, since one system's Init requests others.
    std::array<OrmoPtr<IObject>, kSystemCount> systems;
    std::array<SystemFactory, kSystemCount> factories{};
    std::vector<SystemId> creationOrder;
};

/// Never destroyed: a destructor that runs at exit may still ask for a system.
Registry& GetRegistry() {
    static Registry* const registry = new Registry;
    return *registry;
}

OrmoPtr<IObject> FindSystem(SystemId id) {
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.lock);
    return registry.systems[id];
}

/// Null when none is left. The caller releases it outside the lock, since its destructor may wait for a thread.
OrmoPtr<IObject> TakeNewestSystem() {
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.lock);
    if (registry.creationOrder.empty()) return nullptr;
    const SystemId id = registry.creationOrder.back();
    registry.creationOrder.pop_back();
    return std::move(registry.systems[id]);
}

}  // namespace

IObject* GetSystem(SystemId id, SystemFactory factory) {
    if (id >= kSystemCount) return nullptr;
    // The first allocation starts the engine, which empties the registry: that must not happen inside a factory.
    // A registry that won't start shows as a missing system, below.
    (void)OrmoMemLazyInit(nullptr);

    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.lock);
    if (!factory) factory = registry.factories[id];
    ORMO_CHECK_MSG(registry.systems[id] || factory, "no maker of the system %u was registered",
                   static_cast<uint32_t>(id));
    if (!registry.systems[id] && factory) {
        registry.systems[id] = factory();
        if (registry.systems[id]) registry.creationOrder.push_back(id);
    }
    return registry.systems[id];
}

void RegisterSystemFactory(SystemId id, SystemFactory factory) {
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.lock);
    ORMO_CHECK_MSG(!registry.factories.at(id), "the system %u was registered twice", static_cast<uint32_t>(id));
    registry.factories.at(id) = factory;
}

bool InitSystemRegistry() {
    return ShutdownSystems();
}

bool ShutdownSystems() {
    while (TakeNewestSystem()) {
    }
    return true;
}

bool InitEngine() {
    return InitSystemRegistry();
}

bool ShutdownEngine() {
    for (const SystemId id : {kSystemSound, kSystemResourceManager}) {
        if (const auto system = QueryPtr<IEarlyShutdown>(FindSystem(id))) system->Shutdown();
    }
    return ShutdownSystems();
}

const char* GetEngineName() {
    return "ormo";
}

}  // namespace ormo
