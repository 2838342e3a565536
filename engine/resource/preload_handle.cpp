/*
 * Runs one handler load on a worker thread. The worker alone writes the resource, and callers get
 * null until it has ended.
 */
#include "engine/resource/preload_handle.h"

#include "engine/resource/format_handler.h"

namespace ormo {

CPreloadHandle::CPreloadHandle(CResourceManager& manager)
    : m_pManager(&manager), m_settings{.basePath = manager.GetBasePath(), .caching = manager.IsCaching()} {}

CPreloadHandle::~CPreloadHandle() {
    // Set first, since the worker may be polling for a load lock that this thread holds, and the
    // flag ends that wait.
    m_bCancelled = true;
    m_worker.Terminate();
}

void CPreloadHandle::Start(std::string_view name, IResourceFormatHandler& handler) {
    if (m_worker.IsRunning()) return;
    m_strName = name;
    m_pHandler = &handler;
    // Without a thread the preload is done at once, with nothing.
    (void)m_worker.Start();
}

OrmoPtr<IResource> CPreloadHandle::GetResource() const {
    if (m_bCancelled || m_worker.IsRunning()) return nullptr;
    return m_pResource;
}

void CPreloadHandle::Cancel() {
    // A load that has already ended keeps its resource.
    if (m_worker.IsRunning()) m_bCancelled = true;
}

void CPreloadHandle::LoadResource() {
    m_pResource = m_pManager->LoadInBackground(*m_pHandler, m_strName, m_settings, m_bCancelled);
}

}  // namespace ormo
