/// The resource that holds a skeleton's keyframes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/skeletal/ihierarchical_animation.h"

namespace ormo {

class CHierarchicalAnimationData : public virtual IHierarchicalAnimationData {
public:
    bool Init(std::string_view name, std::shared_ptr<const kit::CAnimation> animation);
    void SetName(std::string_view name) { m_strName = name; }

    std::string_view GetName() const override { return m_strName; }
    uint32_t GetMemorySize() const override { return 0; }
    void SetFlags(uint32_t flags) override { m_uFlags = flags; }
    uint32_t GetFlags() const override { return m_uFlags; }
    OrmoPtr<IResource> Clone(CloneMode mode) override;
    float GetDuration() const override;
    const std::shared_ptr<const kit::CAnimation>& GetAnimation() const override { return m_pAnimation; }
    void SetFlag(bool remapped) override { m_bRemapped = remapped; }
    bool GetFlag() const override { return m_bRemapped; }

private:
    std::shared_ptr<const kit::CAnimation> m_pAnimation;
    std::string m_strName;
    uint32_t m_uFlags = kAnimationDataFlags;
    bool m_bRemapped = false;
};

}  // namespace ormo
