/// The two kinds of handle that `CResourceManager::Preload` hands out.
#pragma once

#include <atomic>
#include <string>

#include "engine/core/system/thread.h"
#include "engine/resource/resource_manager.h"

namespace ormo {

/// Owns one worker thread, which runs a handler's `Load` once.
class CPreloadHandle : public virtual IPreloadHandle {
public:
    /// The load will see the manager's base path and caching switch as they are now.
    explicit CPreloadHandle(CResourceManager& manager);
    ~CPreloadHandle() override;

    /// When no thread can be made, the handle is done at once and has no resource.
    void Start(std::string_view name, IResourceFormatHandler& handler);

    [[nodiscard]] bool IsDone() const override { return m_bCancelled || !m_worker.IsRunning(); }
    OrmoPtr<IResource> GetResource() const override;
    void Cancel() override;

private:
    class CPreloadThread : public CThread {
    public:
        explicit CPreloadThread(CPreloadHandle& handle) : m_handle(handle) {}

    private:
        void Run() override { m_handle.LoadResource(); }

        CPreloadHandle& m_handle;
    };

    void LoadResource();

    OrmoPtr<CResourceManager> m_pManager;
    CResourceManager::LoadSettings m_settings;
    std::string m_strName;
    OrmoPtr<IResourceFormatHandler> m_pHandler;
    OrmoPtr<IResource> m_pResource;  ///< The worker's until it has ended.
    std::atomic<bool> m_bCancelled = false;
    CPreloadThread m_worker{*this};
};

/// Holds a resource that was already there.
class CPreloadHandleWrapper : public virtual IPreloadHandle {
public:
    explicit CPreloadHandleWrapper(IResource* resource) : m_pResource(resource) {}

    [[nodiscard]] bool IsDone() const override { return true; }
    OrmoPtr<IResource> GetResource() const override { return m_pResource; }
    void Cancel() override {}

private:
    OrmoPtr<IResource> m_pResource;
};

}  // namespace ormo
