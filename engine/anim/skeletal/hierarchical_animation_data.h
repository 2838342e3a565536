/// The resource that holds a skeleton's keyframes.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/animation/ihierarchical_animation.h"
#include "engine/resource/resource.h"

namespace ormo {

// Carries a skeleton's keyframes and a flag that makes CHierarchicalAnimation play them remapped.
// The keys are constant and held by shared pointer, so several resources and players can use one
// set without copying it.
class CHierarchicalAnimationData : public CResource, public virtual IHierarchicalAnimationData {
public:
    [[nodiscard]] bool Init(std::string_view name, std::shared_ptr<const kit::CAnimation> animation);

    // Gives null for a mode other than kCloneShared.
    OrmoPtr<IResource> Clone(CloneMode mode) override;
    // 0 while there are no keys.
    float GetDuration() const override;
    const std::shared_ptr<const kit::CAnimation>& GetAnimation() const override { return m_pAnimation; }
    void SetFlag(bool remapped) override { m_bRemapped = remapped; }
    [[nodiscard]] bool GetFlag() const override { return m_bRemapped; }

private:
    std::shared_ptr<const kit::CAnimation> m_pAnimation;
    bool m_bRemapped = false;
};

}  // namespace ormo
