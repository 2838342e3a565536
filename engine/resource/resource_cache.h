/// The resources that are alive, by name. It holds none of them: each enters when it is created and leaves with its
/// last reference. One name may have several entries, such as a model and its copies. Safe on any thread.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "engine/resource/iresource_manager.h"

namespace ormo {

class CResCacheBasic : public virtual IResourceNotificationSink {
public:
    /// Resources without a name are ignored.
    void OnResourceEvent(IResource* resource, ResourceEvent code) override;

    /// The oldest resource of exactly that name, or null.
    OrmoPtr<IResource> Find(std::string_view name) const;
    [[nodiscard]] bool Contains(std::string_view name) const;
    uint32_t GetTotalMemorySize() const;

private:
    using Entries = std::multimap<std::string, OrmoWeakPtr<IResource>, std::less<>>;

    mutable std::mutex m_lock;
    Entries m_entries;
    /// By identity, so that a resource that was renamed still finds its entry.
    std::map<uint32_t, Entries::iterator> m_places;
};

}  // namespace ormo
