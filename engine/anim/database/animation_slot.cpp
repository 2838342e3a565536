/*
 * Loads animation resources for slots and keeps a slot's path, resource and failed path in step.
 * Setting a path loads it and hands the outcome, null or not, to SetResource, the one place where
 * the held resource changes.
 */
#include "engine/anim/database/animation_slot.h"

#include "engine/render/animation/ihierarchical_animation.h"
#include "engine/resource/resource_manager.h"

namespace ormo {

OrmoPtr<IResource> LoadAnimationResource(std::string_view path) {
    const auto resources = GetSystemPtr<CResourceManager>();
    if (!resources || path.empty()) return nullptr;
    OrmoPtr<IResource> resource = resources->Load(path);
    const std::string basePath = resources->GetBasePath();
    if (!resource && !basePath.empty()) {
        // With base path data/, a stored name data/walk.anm is first sought as data/data/walk.anm,
        // and this second try finds it. Other loads use the same base path, so it is put back
        // whether or not the try succeeds.
        resources->SetBasePath({});
        resource = resources->Load(path);
        resources->SetBasePath(basePath);
    }
    return resource;
}

const std::string& CAnimationReferenceSlot::GetFailedPath() const {
    static const std::string kNone;
    return kNone;
}

void CAnimationSlot::SetResourcePath(std::string_view path) {
    const OrmoPtr<IResource> resource = LoadAnimationResource(path);
    SetResource(resource);
    // Under the base path, where it was looked for first.
    const auto resources = GetSystemPtr<CResourceManager>();
    // Must follow SetResource, which clears the failed path.
    if (!resource) m_strFailedPath = (resources ? resources->GetBasePath() : std::string()) + std::string(path);
}

void CAnimationSlot::SetResource(IResource* resource) {
    CAnimationReferenceSlot::SetResource(resource);
    m_pResource = resource;
    m_strFailedPath.clear();
    if (const auto keyframes = QueryPtr<IHierarchicalAnimationData>(resource)) {
        keyframes->SetFlag(GetFlags() & kAnimSlotRemapped);
    }
}

}  // namespace ormo
