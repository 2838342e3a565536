/// The engine's systems: singletons that are created and initialised on their first request and released in reverse
/// order at shutdown. Safe on any thread.
///
/// A system's class has `static constexpr SystemId kSystemId` (its own or its interface's) and, if it needs one,
/// `bool Init()`. A request by class creates the system. A request by interface, for code that must not see the class,
/// finds it once it exists or once the class has been named to RegisterSystemFactory.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/object/object.h"

namespace ormo {

enum SystemId : uint32_t {
    kSystemServices = 1,
    kSystemEventManager = 2,
    kSystemEvtHandler = 3,
    kSystemEvbHandler = 4,
    kSystemGraphics = 6,
    kSystemBinkHandler = 7,
    kSystemObjectWarehouse = 9,
    kSystemOsfHandler = 10,
    kSystemOsbHandler = 11,
    kSystemTplHandler = 12,
    kSystemAdbHandler = 13,
    kSystemXdbHandler = 14,
    kSystemResourceManager = 15,
    kSystemStreamManager = 16,
    kSystemSceneManager = 17,
    kSystemSound = 18,
    kSystemCore = 23,
    kSystemDffHandler = 24,
    kSystemBspHandler = 25,
    kSystemRwsHandler = 26,
    kSystemAnmHandler = 27,
    kSystemSplHandler = 28,
    kSystemYspHandler = 29,
    kSystemPngHandler = 31,
    kSystemFontManager = 32,
    kSystemTxaHandler = 33,
    kSystemFmpHandler = 34,
    kSystemBmpHandler = 35,
    kSystemTifHandler = 36,
    kSystemXml = 39,
    kSystemCount = 41,
};

/// A system that must let go of its holders before the systems are released: the sound system and the resource manager.
class IEarlyShutdown : public virtual IObject {
public:
    virtual void Shutdown() = 0;
};

using SystemFactory = OrmoPtr<IObject> (*)();

/// The system `id`, borrowed. When it is absent `factory`, or else the registered one, makes it; when there is neither,
/// the system was never registered, which is a broken contract (null where contracts are compiled out). Null when
/// `Init` fails; a later request tries again.
IObject* GetSystem(SystemId id, SystemFactory factory = nullptr);
/// Once for each system, at start-up; registering one twice is a broken contract.
void RegisterSystemFactory(SystemId id, SystemFactory factory);

template <class T>
OrmoPtr<IObject> CreateSystem() {
    OrmoPtr<T> system = CreateObject<T>();
    if constexpr (requires { system->Init(); }) {
        if (system && !system->Init()) return nullptr;
    }
    return system;
}

template <class T>
void RegisterSystemFactory() {
    RegisterSystemFactory(T::kSystemId, CreateSystem<T>);
}

template <class T>
OrmoPtr<T> GetSystemPtr() {
    if constexpr (std::is_abstract_v<T>) {
        return QueryPtr<T>(GetSystem(T::kSystemId));
    } else {
        return QueryPtr<T>(GetSystem(T::kSystemId, CreateSystem<T>));
    }
}

/// Empties the registry.
[[nodiscard]] bool InitSystemRegistry();
/// Releases every system, the last created first. One that others still hold lives on with them.
bool ShutdownSystems();

/// The start hook, run by the allocator front end before it serves the first block.
[[nodiscard]] bool InitEngine();
/// Shuts down the sound system, then the resource manager, then releases every system.
bool ShutdownEngine();
const char* GetEngineName();

}  // namespace ormo
