/// The resource manager: `GetSystemPtr<CResourceManager>()`. Its operations are documented on IResourceManager.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/event/event.h"
#include "engine/core/system/worker_pool.h"
#include "engine/resource/iresource_manager.h"

namespace ormo {

class CEventManager;
class CResCacheBasic;

class CResourceManager : public virtual IResourceManager, public virtual IEventSource {
public:
    /// What handlers change while they run. A background load works on a copy, so the main thread never sees that.
    struct LoadSettings {
        std::string basePath;
        bool caching = true;
        uint32_t parameter = 0;
    };

    CResourceManager();
    bool Init();
    void Shutdown() override;

    OrmoPtr<IResource> Load(std::string_view name, uint32_t parameter = 0) override;
    OrmoPtr<IResource> LoadStream(std::string_view name, uint32_t parameter = 0) override;
    OrmoPtr<IPreloadHandle> Preload(std::string_view name) override;
    OrmoPtr<IResource> Find(std::string_view name) override;
    [[nodiscard]] bool IsCached(std::string_view name) const override;
    [[nodiscard]] bool Save(IResource* resource, std::string_view name) override;

    void AddNotificationSink(IResourceNotificationSink* sink) override;
    void RemoveNotificationSink(IResourceNotificationSink* sink) override;
    void NotifyResourceEvent(IResource* resource, ResourceEvent code) override;

    [[nodiscard]] bool RegisterHandler(IResourceFormatHandler* handler) override;
    [[nodiscard]] bool UnregisterHandler(std::string_view extension) override;
    /// The handler for the extension of `path`, or null.
    OrmoPtr<IResourceFormatHandler> FindHandler(std::string_view path) const;
    /// `name` as the handlers and the cache get it: joined to the base path, with '\' as the separator.
    std::string ResolveResourcePath(std::string_view name) const;

    OrmoPtr<CWorkerPool> GetWorkers() const override;
    uint32_t GetCachedMemorySize() const override;
    void SetBasePath(std::string_view path) override { Settings().basePath = path; }
    std::string GetBasePath() const override { return Settings().basePath; }
    void SetCaching(bool caching) override { Settings().caching = caching; }
    [[nodiscard]] bool IsCaching() const override { return Settings().caching; }
    uint32_t GetLoadParameter() const override { return Settings().parameter; }

    /// A preload worker's whole job: waits for its turn and runs the handler. Null when `cancelled` is set meanwhile.
    OrmoPtr<IResource> LoadInBackground(IResourceFormatHandler& handler, std::string_view name, LoadSettings settings,
                                        const std::atomic<bool>& cancelled);

    uint32_t GetSourceId() const override { return 0; }
    uint32_t GetEventClass() const override { return CLASS_RESOURCE; }
    std::string_view GetName() const override { return "ResourceManager"; }
    void SetEnabled(bool enabled) override { m_bEnabled = enabled; }
    [[nodiscard]] bool IsEnabled() const override { return m_bEnabled; }
    void SetDeviceID(uint32_t id) override { m_uiDeviceID = id; }
    uint32_t GetDeviceID() const override { return m_uiDeviceID; }
    /// Loads report to sinks and handles, so there is never an event to post.
    uint32_t Poll() override { return 0; }

private:
    /// Every sink but the cache, which has heard already.
    void TellSinks(IResource* resource, ResourceEvent code);
    /// On the main thread, what another thread's load told.
    int32_t TellSinksWhatWasPosted(const Event& event);

    LoadSettings& Settings() const;
    /// A copy of what the cache holds for `name`, or else what `read` makes of the file with its handler, while the
    /// load lock is held and `parameter` is the load parameter.
    template <class Read>
    OrmoPtr<IResource> LoadWith(std::string_view name, uint32_t parameter, Read read);
    /// Null while caching is off. The caller holds the load lock, so that no resource is met half filled.
    OrmoPtr<IResource> FindCached(std::string_view path) const;

    mutable std::recursive_mutex m_loadLock;  ///< Held for a whole load, and never taken under the table lock.
    mutable std::mutex m_tableLock;           ///< Guards the handlers and the sinks.
    std::map<std::string, OrmoPtr<IResourceFormatHandler>, std::less<>> m_handlers;
    std::vector<OrmoPtr<IResourceNotificationSink>> m_sinks;
    OrmoPtr<CResCacheBasic> m_pCache;  ///< Told at once, on any thread: a load looks in it, also on another thread.
    OrmoPtr<CWorkerPool> m_pWorkers;
    OrmoPtr<CEventManager> m_pEventManager;
    OrmoPtr<IEventReceiver> m_pPostedReceiver;  ///< Hears on the main thread what other threads told.
    mutable LoadSettings m_mainSettings;
    bool m_bEnabled = false;
    uint32_t m_uiDeviceID = 0;
};

}  // namespace ormo
