#include "engine/resource/resource_manager.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/container/small_snapshot.h"
#include "engine/core/event/event_manager.h"
#include "engine/core/io/file_fault.h"
#include "engine/core/io/path.h"
#include "engine/core/io/text.h"
#include "engine/resource/chunks/chunk_stream.h"
#include "engine/resource/format_handler.h"
#include "engine/resource/preload_handle.h"
#include "engine/resource/resource_cache.h"
#include "platform/os/contract.h"
#include "platform/os/left_out.h"
#include "platform/os/memory_shortage.h"

namespace ormo {
namespace {

/// How often a worker that waits for its turn looks whether it was cancelled.
constexpr std::chrono::milliseconds kCancelCheckInterval{2};

/// Set on a preload worker while it loads.
thread_local CResourceManager::LoadSettings* t_workerSettings = nullptr;

/// The loads running on this thread, outermost first, each by `LoadKey`. A file that is being loaded is refused inside
/// itself: a file that named itself, or a circle of files, twice would otherwise load an exponential number of times
/// within any depth limit. The depth limit still stops a chain of distinct files that never closes.
constexpr size_t kMaxLoadDepth = 32;
thread_local std::vector<std::string> t_loading;
/// Files read on this thread inside the outermost load that runs, itself included. Without the cache, a chain of
/// distinct files that each name the next twice stays within the depth limit and still reads 2^depth files; past
/// this many reads the rest of them are refused as failed loads. A level's heaviest file reads some thirty.
constexpr size_t kMaxReadsInOneLoad = 4096;
thread_local size_t t_readsInOutermost = 0;
constexpr size_t kSinksOnStack = 8;

/// What this thread's loads told off the main thread, for the sinks there once the outermost of them has ended: until
/// then the handler may still be filling the resource. A release can't wait, since the resource is on its way out.
struct ToldResource {
    OrmoWeakPtr<IResource> resource;
    ResourceEvent code;
};
thread_local std::vector<ToldResource> t_told;

/// One spelling for every way of writing a path: lower case, '\', and no empty, "." or inner ".." folders.
std::string LoadKey(std::string_view path) {
    std::vector<std::string> folders;
    for (std::string& folder : SplitString(ToLower(NormalizePathSeparators(path)), '\\')) {
        if (folder.empty() || folder == ".") continue;
        if (folder == ".." && !folders.empty() && folders.back() != "..") {
            folders.pop_back();
            continue;
        }
        folders.push_back(std::move(folder));
    }
    std::string key;
    for (const std::string& folder : folders) key = AppendPath(key, folder);
    return key;
}

/// Marks a file as being loaded on this thread for as long as it lives.
class CLoadInProgress {
public:
    explicit CLoadInProgress(std::string_view path) : m_key(LoadKey(path)) {
        m_bRefused = t_loading.size() >= kMaxLoadDepth ||
                     std::find(t_loading.begin(), t_loading.end(), m_key) != t_loading.end();
        if (m_bRefused) return;
        if (t_loading.empty()) t_readsInOutermost = 0;
        t_loading.push_back(m_key);
    }
    CLoadInProgress(const CLoadInProgress&) = delete;
    CLoadInProgress& operator=(const CLoadInProgress&) = delete;
    ~CLoadInProgress() {
        if (!m_bRefused) t_loading.pop_back();
    }

    /// Too deep, or already being loaded further out.
    bool IsRefused() const { return m_bRefused; }
    /// Counts a read of the file, which the cache didn't answer. False when the outermost load has read too many.
    bool TakeRead() const { return ++t_readsInOutermost <= kMaxReadsInOneLoad; }

private:
    std::string m_key;
    bool m_bRefused = false;
};

/// Posts what this thread told off the main thread, unless a load still runs on it. Without the event manager there is
/// no main loop, and so no sink to hear it.
void PostTold(CEventManager* events, uint32_t poster) {
    if (!t_loading.empty() || t_told.empty()) return;
    for (const auto& [resource, code] : std::exchange(t_told, {})) {
        const Event told{
            .eventClass = CLASS_RESOURCE, .eventType = code, .deviceID = poster, .object1 = resource.Lock()};
        if (events) events->PostEvent(told);
    }
}

/// Posts what the loads told once the one that it is made in has ended.
class CPostToldAfterwards {
public:
    CPostToldAfterwards(CEventManager* events, uint32_t poster) : m_pEvents(events), m_uPoster(poster) {}
    CPostToldAfterwards(const CPostToldAfterwards&) = delete;
    CPostToldAfterwards& operator=(const CPostToldAfterwards&) = delete;
    ~CPostToldAfterwards() { PostTold(m_pEvents, m_uPoster); }

private:
    CEventManager* m_pEvents;
    uint32_t m_uPoster;
};

/// Keeps load time out of the frame time. Only the outermost pause counts, and the game goes on beside a worker.
class CClockPause {
public:
    explicit CClockPause(CEventManager* clock)
        : m_pClock(clock && !t_workerSettings && clock->Pause() ? clock : nullptr) {}
    ~CClockPause() {
        if (m_pClock) (void)m_pClock->Resume();  // Always true: the pause is ours.
    }

private:
    OrmoPtr<CEventManager> m_pClock;
};

}  // namespace

CResourceManager::CResourceManager()
    : m_pCache(CreateObject<CResCacheBasic>()), m_pWorkers(CreateObject<CWorkerPool>()) {}

bool CResourceManager::Init() {
    if (m_pEventManager) return true;
    m_pEventManager = GetSystemPtr<CEventManager>();
    if (m_pEventManager) {
        m_pEventManager->AddEventSource(this);
        m_pPostedReceiver =
            CreateObject<CEventReceiverProxy<CResourceManager>>(this, &CResourceManager::TellSinksWhatWasPosted);
        m_pEventManager->RegisterReceiver({CLASS_RESOURCE}, m_pPostedReceiver);
    }
    m_bEnabled = true;
    return true;
}

void CResourceManager::Shutdown() {
    if (m_pEventManager) {
        m_pEventManager->RemoveEventSource(this);
        m_pEventManager->UnregisterReceiver(m_pPostedReceiver);
    }

    decltype(m_handlers) released;  // Outlives the locks: a handler may take resources with it.
    // A load in progress ends first, while the systems that it uses are still there.
    const std::lock_guard loadLock(m_loadLock);
    const std::lock_guard tableLock(m_tableLock);
    released.swap(m_handlers);
}

namespace {

/// A file that is there and yet makes nothing is left out, and the game plays on without it: say which it was. A
/// missing one is only a search that found nothing.
void TellIfDamaged(std::string_view path, const platform::CMemoryShortageWatch& shortage) {
    std::string fault = DescribeFileFault(path);
    if (fault == kFileMissing) return;
    // An intact file that the decoders could get no memory for is no damaged one.
    if (shortage.HasRunShort() && fault == kFileDamaged) fault = platform::kShortOfMemory;
    // Where the damage is, when a chunk has said more than its file holds.
    if (const std::string damage = TakeChunkDamage(); !damage.empty() && fault == kFileDamaged) fault += ": " + damage;
    platform::TellLeftOut(path, fault);
}

}  // namespace

template <class Read>
OrmoPtr<IResource> CResourceManager::LoadWith(std::string_view name, uint32_t parameter, Read read) {
    const std::string path = ResolveResourcePath(name);
    const auto handler = FindHandler(path);
    if (!handler) return nullptr;

    const std::lock_guard lock(m_loadLock);
    const CPostToldAfterwards post(m_pEventManager, GetIdentity());
    // Before the cache, which may already hold the half-read resource of a load further out.
    const CLoadInProgress loading(path);
    if (loading.IsRefused()) return nullptr;
    if (const auto cached = FindCached(path)) return cached->Clone(kCloneShared);
    if (!loading.TakeRead()) return nullptr;

    Settings().parameter = parameter;
    const CChunkDamageScope damage;
    const platform::CMemoryShortageWatch shortage;
    OrmoPtr<IResource> resource = read(*handler, path);
    Settings().parameter = 0;
    if (!resource) TellIfDamaged(path, shortage);
    return resource;
}

OrmoPtr<IResource> CResourceManager::Load(std::string_view name, uint32_t parameter) {
    const CClockPause pause(m_pEventManager);
    return LoadWith(name, parameter, [this](IResourceFormatHandler& handler, const std::string& path) {
        // The names inside the file already carry the base path when its own name does.
        LoadSettings& settings = Settings();
        const std::string basePath = settings.basePath;
        if (path.starts_with(basePath)) settings.basePath.clear();
        OrmoPtr<IResource> resource = handler.Load(path, nullptr);
        settings.basePath = basePath;
        return resource;
    });
}

OrmoPtr<IResource> CResourceManager::LoadStream(std::string_view name, uint32_t parameter) {
    return LoadWith(name, parameter,
                    [](IResourceFormatHandler& handler, const std::string& path) { return handler.LoadStream(path); });
}

OrmoPtr<IPreloadHandle> CResourceManager::Preload(std::string_view name) {
    if (const auto cached = Find(name)) return CreateObject<CPreloadHandleWrapper>(cached);

    const auto handler = FindHandler(ResolveResourcePath(name));
    if (!handler) return nullptr;
    const auto handle = CreateObject<CPreloadHandle>(*this);
    if (handle) handle->Start(name, *handler);
    return handle;
}

OrmoPtr<IResource> CResourceManager::LoadInBackground(IResourceFormatHandler& handler, std::string_view name,
                                                      LoadSettings settings, const std::atomic<bool>& cancelled) {
    // Never a plain wait: the thread that holds the lock may be the one that is joining this worker. Nor a timed one,
    // which g++ 12's thread sanitizer doesn't see taken, and so would check nothing that the lock guards.
    std::unique_lock lock(m_loadLock, std::defer_lock);
    while (!cancelled && !lock.try_lock()) std::this_thread::sleep_for(kCancelCheckInterval);
    if (cancelled || !FindHandler(name)) return nullptr;  // No handler any more: the engine has shut down.

    const CPostToldAfterwards post(m_pEventManager, GetIdentity());
    const CLoadInProgress loading(name);
    t_workerSettings = &settings;
    const CChunkDamageScope damage;
    const platform::CMemoryShortageWatch shortage;
    OrmoPtr<IResource> resource = handler.Load(name, nullptr);
    if (!resource && !cancelled) TellIfDamaged(name, shortage);
    if (cancelled) resource.Reset();
    t_workerSettings = nullptr;
    return resource;
}

OrmoPtr<IResource> CResourceManager::Find(std::string_view name) {
    const CClockPause pause(m_pEventManager);
    const std::string path = ResolveResourcePath(name);
    if (!m_pCache->Contains(path)) return nullptr;  // A miss need not wait for a running preload.

    const std::lock_guard lock(m_loadLock);
    const auto cached = m_pCache->Find(path);
    return cached ? cached->Clone(kCloneShared) : nullptr;
}

bool CResourceManager::IsCached(std::string_view name) const {
    return m_pCache->Contains(ResolveResourcePath(name));
}

bool CResourceManager::Save(IResource* resource, std::string_view name) {
    const auto handler = FindHandler(name);
    return handler && handler->Save(resource, name);
}

void CResourceManager::AddNotificationSink(IResourceNotificationSink* sink) {
    const std::lock_guard lock(m_tableLock);
    if (sink) m_sinks.emplace_back(sink);
}

void CResourceManager::RemoveNotificationSink(IResourceNotificationSink* sink) {
    const OrmoPtr<IResourceNotificationSink> removed(sink);  // Outlives the lock.
    const std::lock_guard lock(m_tableLock);
    const auto found = std::find(m_sinks.begin(), m_sinks.end(), sink);
    if (found != m_sinks.end()) m_sinks.erase(found);
}

void CResourceManager::NotifyResourceEvent(IResource* resource, ResourceEvent code) {
    if (code == kResourceCreated && !IsCaching()) return;

    m_pCache->OnResourceEvent(resource, code);
    if (!platform::IsMainThread()) {
        t_told.push_back({code == kResourceCreated ? resource : nullptr, code});
        return PostTold(m_pEventManager, GetIdentity());
    }
    TellSinks(resource, code);
}

void CResourceManager::TellSinks(IResource* resource, ResourceEvent code) {
    // A copy, since sinks load, release and remove themselves; the few that there are go on the stack.
    std::unique_lock lock(m_tableLock);
    const CSmallSnapshot<OrmoPtr<IResourceNotificationSink>, kSinksOnStack> sinks{std::span(m_sinks)};
    lock.unlock();
    for (const auto& sink : sinks) sink->OnResourceEvent(resource, code);
}

int32_t CResourceManager::TellSinksWhatWasPosted(const Event& event) {
    const bool told = event.deviceID == GetIdentity() &&
                      (event.eventType == kResourceCreated || event.eventType == kResourceReleased);
    if (told) TellSinks(QueryPtr<IResource>(event.object1), static_cast<ResourceEvent>(event.eventType));
    return kEventPassed;
}

bool CResourceManager::RegisterHandler(IResourceFormatHandler* handler) {
    if (!handler) return false;
    OrmoPtr<IResourceFormatHandler> replaced(handler);  // Outlives the lock.
    const std::lock_guard lock(m_tableLock);
    std::swap(m_handlers[ToLower(handler->GetExtension())], replaced);
    return true;
}

bool CResourceManager::UnregisterHandler(std::string_view extension) {
    decltype(m_handlers)::node_type removed;  // Outlives the lock.
    const std::lock_guard lock(m_tableLock);
    removed = m_handlers.extract(std::string(extension));
    return !removed.empty();
}

OrmoPtr<IResourceFormatHandler> CResourceManager::FindHandler(std::string_view path) const {
    const std::string extension = ToLower(GetFileExtension(path));
    if (extension.size() < 2) return nullptr;

    const std::lock_guard lock(m_tableLock);
    const auto found = m_handlers.find(std::string_view(extension).substr(1));
    return found != m_handlers.end() ? found->second : nullptr;
}

std::string CResourceManager::ResolveResourcePath(std::string_view name) const {
    const std::string& basePath = Settings().basePath;
    if (basePath.empty()) return NormalizePathSeparators(name);
    return CombinePath(NormalizePathSeparators(basePath), NormalizePathSeparators(name));
}

OrmoPtr<CWorkerPool> CResourceManager::GetWorkers() const {
    return m_pWorkers;
}

uint32_t CResourceManager::GetCachedMemorySize() const {
    const std::lock_guard lock(m_loadLock);
    return m_pCache->GetTotalMemorySize();
}

CResourceManager::LoadSettings& CResourceManager::Settings() const {
    return t_workerSettings ? *t_workerSettings : m_mainSettings;
}

OrmoPtr<IResource> CResourceManager::FindCached(std::string_view path) const {
    return IsCaching() ? m_pCache->Find(path) : nullptr;
}

}  // namespace ormo
