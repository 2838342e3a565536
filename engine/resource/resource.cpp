/*
 * Pairs each creation told to the resource manager with a release, provided the manager still
 * lives.
 */
#include "engine/resource/resource.h"

#include "engine/resource/resource_manager.h"

namespace ormo {

void CResourceAnnouncement::Begin(IResource& resource) {
    const auto manager = GetSystemPtr<CResourceManager>();
    // Both members stay empty, so the destructor tells nothing either.
    if (!manager) return;
    m_pResource = &resource;
    m_pManager = manager;
    manager->NotifyResourceEvent(m_pResource, kResourceCreated);
}

CResourceAnnouncement::~CResourceAnnouncement() {
    if (const auto manager = m_pManager.Lock()) manager->NotifyResourceEvent(m_pResource, kResourceReleased);
}

}  // namespace ormo
