#include "engine/anim/skeletal/hierarchical_animation_data.h"

#include "platform/kit/anim/animation.h"

namespace ormo {

bool CHierarchicalAnimationData::Init(std::string_view name, std::shared_ptr<const kit::CAnimation> animation) {
    SetName(name);
    m_pAnimation = std::move(animation);
    return true;
}

OrmoPtr<IResource> CHierarchicalAnimationData::Clone(CloneMode mode) {
    if (mode != kCloneShared) return nullptr;
    // Cached itself, so that the keys can be found for as long as anybody has them.
    const auto clone = OrmoFileCacheObj<CHierarchicalAnimationData>::Create(GetName());
    if (clone) clone->m_pAnimation = m_pAnimation;
    return clone;
}

float CHierarchicalAnimationData::GetDuration() const {
    return m_pAnimation ? m_pAnimation->GetDuration() : 0;
}

}  // namespace ormo
