/// The mixer of a skinned model, which its clump drives as its skeleton mixer.
#pragma once

#include <array>
#include <optional>

#include "engine/anim/float_animation.h"
#include "engine/anim/skeletal/hierarchical_animation.h"
#include "engine/render/model/iclump_animation.h"

namespace ormo {

class CHierarchicalAnimationTransition : public CHierarchicalAnimationBase,
                                         public virtual IHierarchicalAnimationTransition,
                                         public virtual ISkeletonMixer {
public:
    CHierarchicalAnimationTransition();

    void Update(float seconds) override;
    void SetLoopCount(uint32_t count) override;
    void SetSpeed(float speed) override;
    float GetTime() const override;
    OrmoPtr<IAnimationData> GetData() const override;

    void CreateInterpolatorsFrom(IClump* clump) override { CreateInterpolatorFrom(clump); }
    void PlayData(IAnimationData* data, float blendSeconds, float windowStart, float windowEnd) override;
    void PlayAnimation(IAnimation* animation, float blendSeconds, float windowStart, float windowEnd) override;
    void RestartWeight(float seconds) override;

    void AttachSkeleton(kit::CHierarchy* skeleton) override { AttachToHierarchy(skeleton); }
    void DetachSkeleton() override { DetachFromHierarchy(); }
    [[nodiscard]] bool Advance(float seconds) override;
    void SaveMixerState(IByteSeq& bytes) const override { SaveState(bytes); }
    // Bytes of another kind of state leave the pose as it is.
    void LoadMixerState(const IByteSeq& bytes) override { (void)LoadState(bytes); }

    void WriteState(CByteWriter& writer) const override;
    [[nodiscard]] bool ReadState(CAnimStateReader& state) override;

private:
    struct Request {
        float blendSeconds;
        float windowStart;
        float windowEnd;
    };

    /// Null before the first request.
    IHierarchicalAnimationBase* GetActive() const { return m_bBlending ? m_pTarget : m_pSource; }
    /// The spare that is not the source, so that the animation being faded out never gets new data.
    CHierarchicalAnimation* GetNextSpare() const;
    void CheckWindow();
    void StartBlend(float seconds);
    void Finish();
    void ApplyPose(float weight);

    kit::CInterpolator m_frozenPose;  ///< Stands in for the source when a fade was interrupted.
    OrmoPtr<CFloatAnimation> m_pWeightRamp;
    std::optional<Request> m_pending;
    bool m_bBlending = false;
    bool m_bFrozen = false;
    OrmoPtr<IHierarchicalAnimationBase> m_pSource;
    OrmoPtr<IHierarchicalAnimationBase> m_pTarget;
    std::array<OrmoPtr<CHierarchicalAnimation>, 2> m_spares;
};

}  // namespace ormo
