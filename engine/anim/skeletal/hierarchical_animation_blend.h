/// The mix of several whole poses by weight.
#pragma once

#include <vector>

#include "engine/anim/skeletal/hierarchical_animation.h"

namespace ormo {

class CHierarchicalAnimationBlend : public CHierarchicalAnimationBase, public virtual IHierarchicalAnimationBlend {
public:
    /// Updates every part, whatever its weight. The blend's own clock and result stand still.
    void Update(float seconds) override;
    /// Sets the parts' speed, not the blend's own.
    void SetSpeed(float speed) override;

    int AddPart(IAnimation* animation, float weight) override;
    void RemovePart(int index) override;
    void SetPartData(int index, IAnimationData* data) override;
    void SetWeight(int index, float weight) override;
    float GetWeight(int index) const override;

private:
    struct Part {
        OrmoPtr<IHierarchicalAnimationBase> animation;
        float weight = 0;
    };

    [[nodiscard]] bool HasPart(int index) const { return index >= 0 && index < std::ssize(m_parts); }

    std::vector<Part> m_parts;
};

}  // namespace ormo
