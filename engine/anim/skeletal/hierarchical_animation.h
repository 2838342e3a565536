/// The player of skeletal keyframes, and the base that it shares with the mixers.
#pragma once

#include <memory>

#include "engine/anim/animation_impl.h"
#include "engine/render/animation/ihierarchical_animation.h"
#include "platform/kit/anim/interpolator.h"

namespace ormo {

class CHierarchicalAnimationBase : public CAnimationImpl, public virtual IHierarchicalAnimationBase {
public:
    void AttachToHierarchy(kit::CHierarchy* hierarchy) override;
    void DetachFromHierarchy() override;
    kit::CInterpolator* GetInterpolator() const override { return m_pInterpolator.get(); }
    void CreateInterpolatorFrom(IClump* clump) override;

    void WriteState(CByteWriter& writer) const override;
    [[nodiscard]] bool ReadState(CAnimStateReader& state) override;

protected:
    /// A mixing weight up to the first counts as 0, and from the second on as 1.
    static constexpr float kNoWeight = 0.001f;
    static constexpr float kFullWeight = 0.999f;

    static void Restart(IAnimation& animation, IAnimationData* data);
    /// An attached skeleton follows.
    void SetInterpolator(std::shared_ptr<kit::CInterpolator> interpolator);

private:
    kit::CHierarchy* m_pHierarchy = nullptr;  ///< Null while not attached.
    std::shared_ptr<kit::CInterpolator> m_pInterpolator;
};

class CHierarchicalAnimation : public CHierarchicalAnimationBase, public virtual IHierarchicalAnimation {
public:
    /// Data of another kind is refused.
    void SetData(IAnimationData* data) override;
    void Update(float seconds) override;
    [[nodiscard]] bool IsRemapped() const override { return m_bRemapped; }
    void SetRemapped(bool on, const kit::CInterpolator* correctionPose) override;
    void SetRemapParam(int baseNode) override { m_iRemapBase = baseNode; }
    int GetRemapParam() const override { return m_iRemapBase; }

    void WriteState(CByteWriter& writer) const override;
    [[nodiscard]] bool ReadState(CAnimStateReader& state) override;

private:
    void ApplyData();
    void SamplePose(float time);

    bool m_bRemapped = false;
    int m_iRemapBase = 0;
    kit::CInterpolator m_correctionPose;
};

}  // namespace ormo
