/// The one place through which a file of the data folder becomes an object.
///
/// A name is resolved against the base path, and its lower-cased extension picks the format handler. The cache finds
/// resources that are still alive by that resolved name, case and all; it keeps none alive. Nothing is logged here:
/// the caller reports a failed load in its own words.
///
/// Call it from the main thread, or from a handler. One load runs at a time, so `Load` waits for a running preload.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/object/iresource.h"
#include "engine/core/system/registry.h"

namespace ormo {

class CWorkerPool;
class IResourceFormatHandler;

enum ResourceEvent : uint32_t {
    kResourceCreated = 0,   ///< It has its name, but its handler has yet to fill it.
    kResourceReleased = 4,  ///< Its last reference is gone. It is still whole, but must not be kept.
};

/// Hears of every file-cached resource that comes or goes, on the main thread only. What happens on another thread (in
/// a preload) is posted to the event manager once that thread's load has ended, and heard when the main loop next
/// dispatches: the resource is whole by then, and held until the sinks have heard of it. A resource that has gone by
/// then, and one released on that thread, come as null.
class IResourceNotificationSink : public virtual IObject {
public:
    virtual void OnResourceEvent(IResource* resource, ResourceEvent code) = 0;
};

/// A load that runs in the background. Releasing the handle waits for a load that has begun.
class IPreloadHandle : public virtual IObject {
public:
    [[nodiscard]] virtual bool IsDone() const = 0;
    /// Null until the handle is done, and when the load failed or was cancelled.
    virtual OrmoPtr<IResource> GetResource() const = 0;
    /// Makes a running handle done at once, without a resource.
    virtual void Cancel() = 0;
};

class IResourceManager : public virtual IEarlyShutdown {
public:
    static constexpr SystemId kSystemId = kSystemResourceManager;

    /// A shared clone of the cached resource, else what the handler reads; null without a handler or when it fails.
    /// The event manager's clock stands still meanwhile. The base path is the same afterwards, whatever the handler
    /// did. A load of a file that is already being loaded on this thread (whatever the case, the separators or the "."
    /// folders), or a load inside 32 others, gives null, so that files that name each other in a circle fail.
    virtual OrmoPtr<IResource> Load(std::string_view name, uint32_t parameter = 0) = 0;
    /// `Load`, and null as well when the resource is no T.
    template <class T>
    OrmoPtr<T> LoadAs(std::string_view name) {
        return QueryPtr<T>(Load(name));
    }
    /// Like `Load`, through the handler's streaming load. It leaves the clock and the base path alone.
    virtual OrmoPtr<IResource> LoadStream(std::string_view name, uint32_t parameter = 0) = 0;
    /// Starts reading `name` as it stands, without the base path, unless it is cached. Null without a handler.
    virtual OrmoPtr<IPreloadHandle> Preload(std::string_view name) = 0;
    /// A shared clone of the cached resource, or null. Like `IsCached` it ignores the caching switch.
    virtual OrmoPtr<IResource> Find(std::string_view name) = 0;
    [[nodiscard]] virtual bool IsCached(std::string_view name) const = 0;
    /// Writes to `name` as it stands, without the base path.
    [[nodiscard]] virtual bool Save(IResource* resource, std::string_view name) = 0;

    /// Sinks are called in the order in which they were added; one added twice is called twice.
    virtual void AddNotificationSink(IResourceNotificationSink* sink) = 0;
    virtual void RemoveNotificationSink(IResourceNotificationSink* sink) = 0;
    /// Tells the cache at once and every sink on the main thread, as IResourceNotificationSink says. While caching is
    /// off, creations are not told. Safe on any thread.
    virtual void NotifyResourceEvent(IResource* resource, ResourceEvent code) = 0;

    /// Replaces an earlier handler of the same extension. False for null.
    [[nodiscard]] virtual bool RegisterHandler(IResourceFormatHandler* handler) = 0;
    /// `extension` is compared with case, and handlers are filed under lower case. False when it has no handler.
    [[nodiscard]] virtual bool UnregisterHandler(std::string_view extension) = 0;

    /// The pool that handlers hand their decoding to, which lives as long as the manager; whoever registers a handler
    /// that submits work gives it this pool.
    virtual OrmoPtr<CWorkerPool> GetWorkers() const = 0;

    /// The sum of the cached resources' own estimates, in bytes.
    virtual uint32_t GetCachedMemorySize() const = 0;
    virtual void SetBasePath(std::string_view path) = 0;
    virtual std::string GetBasePath() const = 0;
    virtual void SetCaching(bool caching) = 0;
    [[nodiscard]] virtual bool IsCaching() const = 0;
    /// For handlers: the parameter of the load in progress, else 0.
    virtual uint32_t GetLoadParameter() const = 0;
};

}  // namespace ormo
