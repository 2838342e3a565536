/// The factory of the engine's higher-level objects that are not loaded by file name. The first request for it makes
/// scene files and templates loadable: `GetSystemPtr<CObjectWarehouse>()`.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/object/object.h"
#include "engine/core/system/registry.h"

namespace ormo {

class IAnimDB;
class IComponentFactory;
class IEditorSocket;
class IGameObject;
class IObjectSceneFile;
class ISceneManager;
class ITweakablesClient;
class ITweakablesServer;
template <class T>
class CSafeSeq;

enum RunMode : uint32_t {
    kRunModePlay,  ///< Components listen to their owners; scenes begin and collide.
    kRunModeEdit,  ///< Collision components draw their spheres.
};

class IObjectWarehouse : public virtual IObject {
public:
    static constexpr SystemId kSystemId = kSystemObjectWarehouse;

    /// Components and scenes read the mode when they are made.
    virtual void SetRunMode(RunMode mode) = 0;
    virtual RunMode GetRunMode() const = 0;
    virtual OrmoPtr<IComponentFactory> GetComponentFactory() const = 0;

    /// An empty scene with its global region.
    virtual OrmoPtr<IObjectSceneFile> CreateObjectSceneFile(std::string_view name) = 0;
    virtual OrmoPtr<IAnimDB> CreateAnimDB() = 0;
    /// One object that stands for all of `members`.
    virtual OrmoPtr<IGameObject> CreateUnionGameObject(CSafeSeq<IGameObject>* members) = 0;

    /// The game's end of the editor link, listening on the loopback address; null when the port can't be taken.
    virtual OrmoPtr<IEditorSocket> CreateEditorSocket(uint16_t port) = 0;
    /// The tool's end, aimed at the link's fixed port of `host` whatever `port` says; it connects when pumped.
    virtual OrmoPtr<IEditorSocket> ConnectEditorSocket(std::string_view host, uint16_t port) = 0;
    /// Null when an engine system they need is missing. Neither listens nor connects before it is given a port.
    virtual OrmoPtr<ITweakablesServer> CreateTweakableServer() = 0;
    virtual OrmoPtr<ITweakablesClient> CreateTweakableClient() = 0;
};

class CObjectWarehouse : public virtual IObjectWarehouse {
public:
    /// Registers the "tpl", "osf" and "osb" handlers with the resource manager.
    [[nodiscard]] bool Init();

    void SetRunMode(RunMode mode) override { m_eRunMode = mode; }
    RunMode GetRunMode() const override { return m_eRunMode; }
    OrmoPtr<IComponentFactory> GetComponentFactory() const override { return m_componentFactory; }
    OrmoPtr<IObjectSceneFile> CreateObjectSceneFile(std::string_view name) override;
    OrmoPtr<IAnimDB> CreateAnimDB() override;
    OrmoPtr<IGameObject> CreateUnionGameObject(CSafeSeq<IGameObject>* members) override;
    OrmoPtr<IEditorSocket> CreateEditorSocket(uint16_t port) override;
    OrmoPtr<IEditorSocket> ConnectEditorSocket(std::string_view host, uint16_t port) override;
    OrmoPtr<ITweakablesServer> CreateTweakableServer() override;
    OrmoPtr<ITweakablesClient> CreateTweakableClient() override;

private:
    RunMode m_eRunMode = kRunModePlay;
    OrmoPtr<ISceneManager> m_sceneManager;
    OrmoPtr<IComponentFactory> m_componentFactory;
};

/// The warehouse's run mode; play when there is no warehouse.
RunMode GetCurrentRunMode();

}  // namespace ormo
