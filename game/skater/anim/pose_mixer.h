/// The animation that an animation manager gives its model. The model's Advance updates it.
///
/// It doesn't cross-fade. A new take plays in full from its first frame, and the gap between that frame and the pose on
/// screen is laid over it and fades away. So a change never pops, however often it is interrupted, and a board that
/// spins during the blend keeps its direction.
#pragma once

#include <array>
#include <vector>

#include "engine/anim/skeletal/hierarchical_animation.h"
#include "game/skater/anim/skater_animation.h"

namespace zb_skateboarding {

/// The skeleton's two children of the root, by id and index.
constexpr int32_t kPelvisNode = 1;
constexpr int32_t kBoardNode = 57;

class CPoseMixer : public CHierarchicalAnimationBase {
public:
    /// `model` has a skeleton.
    explicit CPoseMixer(IClump& model);

    /// Answers false, and changes nothing, for a take without a skeletal clip.
    [[nodiscard]] bool Start(const AnimationTake& take, bool looping, bool mirrored, float blendSeconds);
    /// For a model that was turned half round: turns the pose back, and blends on from there in the given stance.
    void TurnAbout(bool mirrored);
    /// Weights from 0 to 1, which the pose follows smoothly.
    void SetChannels(float left, float right);
    void Update(float seconds) override;

    [[nodiscard]] bool ShowsMirrored() const { return m_mirrored; }
    [[nodiscard]] bool IsFinished() const;
    /// Of the clip, in its present pass.
    float GetProgress() const;

private:
    IHierarchicalAnimationBase* Choose(const CRWAnimSeq* sequence) const;
    /// Until the take ends, or for a looping one, until it first repeats.
    float GetLength() const;
    void AdvanceClock(float seconds);
    void SampleTake();
    void SampleHolds(float time);
    void BlendFromShownPose(float seconds);
    void ApplyGap();

    AnimationTake m_take;
    bool m_looping = false;
    bool m_mirrored = false;
    float m_clipSeconds = 0;
    float m_holdSeconds = 0;
    float m_time = 0;

    /// Towards the right channel, from -1 to 1.
    float m_lean = 0;
    float m_wantedLean = 0;

    std::vector<kit::NodePose> m_gap;
    float m_blendSeconds = 0;
    float m_blendLeft = 0;
    /// A board rides either way round, so one that a trick has turned end for end stays so.
    bool m_boardReversed = false;
};

}  // namespace zb_skateboarding
