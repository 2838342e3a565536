/// A pose assembled from animations of sub-skeletons, such as an upper body over a whole one.
#pragma once

#include <vector>

#include "engine/anim/skeletal/hierarchical_animation.h"

namespace ormo {

class CHierarchicalAnimationSub : public CHierarchicalAnimationBase, public virtual IHierarchicalAnimationSub {
public:
    /// The result is that of the first part that plays.
    void Update(float seconds) override;

    int AddPart(IAnimation* animation, int node) override;
    void RemovePart(int index) override;
    void SetPartData(int index, IAnimationData* data) override;
    int GetPartCount() const override { return static_cast<int>(m_parts.size()); }
    Part GetPart(int index) const override { return HasPart(index) ? m_parts[index] : Part{}; }
    void Clear() override { m_parts.clear(); }

private:
    [[nodiscard]] bool HasPart(int index) const { return index >= 0 && index < GetPartCount(); }
    void PlacePose(const Part& part);

    std::vector<Part> m_parts;
};

}  // namespace ormo
