#include "engine/resource/resource_cache.h"

#include <vector>

namespace ormo {

void CResCacheBasic::OnResourceEvent(IResource* resource, ResourceEvent code) {
    if (!resource) return;
    const std::lock_guard lock(m_lock);
    const auto place = m_places.find(resource->GetIdentity());
    if (code == kResourceCreated && place == m_places.end() && !resource->GetName().empty()) {
        m_places.emplace(resource->GetIdentity(), m_entries.emplace(resource->GetName(), resource));
    } else if (code == kResourceReleased && place != m_places.end()) {
        m_entries.erase(place->second);
        m_places.erase(place);
    }
}

OrmoPtr<IResource> CResCacheBasic::Find(std::string_view name) const {
    const std::lock_guard lock(m_lock);
    // An entry can be dead for a moment: another thread has released it and is on its way to erase it.
    for (auto [entry, end] = m_entries.equal_range(name); entry != end; ++entry) {
        if (OrmoPtr<IResource> resource = entry->second.Lock()) return resource;
    }
    return nullptr;
}

bool CResCacheBasic::Contains(std::string_view name) const {
    const std::lock_guard lock(m_lock);
    return m_entries.contains(name);
}

uint32_t CResCacheBasic::GetTotalMemorySize() const {
    // Outlives the lock: dropping a last reference comes back here.
    std::vector<OrmoPtr<IResource>> resources;
    {
        const std::lock_guard lock(m_lock);
        for (const auto& [name, resource] : m_entries) resources.push_back(resource.Lock());
    }
    uint32_t total = 0;
    for (const auto& resource : resources) total += resource ? resource->GetMemorySize() : 0;
    return total;
}

}  // namespace ormo
