/// A skater's animations by id, played on one model. It needs no skater, so the menus' preview uses it too.
///
/// Every animation has a sequence: the animation itself and, optionally, its mirrored copy for the other stance.
#pragma once

#include <vector>

#include "engine/core/container/sorted_vector_map.h"
#include "game/base/data/animation_ids.h"
#include "game/base/fwd.h"
#include "game/skater/anim/skater_animation.h"

namespace zb_skateboarding {

class CPoseMixer;

enum PlaybackMode : uint32_t { kPlayLooping, kPlayOnce };

class CAnimManager : public virtual IObject {
public:
    CAnimManager();
    ~CAnimManager() override;

    /// Nothing plays on a new model until an animation is started, and nothing ever on one without a skeleton.
    void SetModel(IClump* model);

    /// What "default" stands for in an animation file.
    void SetDefaults(float blendToTime, float playbackRate);
    float GetDefaultBlendToTime() const { return m_fDefaultBlendToTime; }
    float GetDefaultPlaybackRate() const { return m_fDefaultPlaybackRate; }

    /// Each replaces what had the id.
    void AddNormalAnimation(int32_t id, CRWAnimSeq* sequence, const AnimationSettings& settings = {});
    OrmoPtr<CAnimationChannel> AddChannelAnimation(int32_t id, CRWAnimSeq* sequence, const AnimationSettings& settings);
    OrmoPtr<CAnimationPose> AddPoseAnimation(int32_t id, const AnimationSettings& settings,
                                             CAnimationPose::Rules rules);
    [[nodiscard]] bool HasAnimation(int32_t id) const;
    /// Null for an unknown id.
    OrmoPtr<CSkaterAnimation> FindAnimation(int32_t id) const;

    /// Cuts or blends to the animation, as its file says, and plays its sound. A channel set is a held trick: its own
    /// animation leads in once, then its entries (level, left, right) loop, weighed by the two channel values, 0 to 1.
    /// A pose list plays one of its poses. An unknown id changes nothing, is said once for each manager and answers
    /// false; so does any id on a model without a skeleton, which is not said.
    [[nodiscard]] bool PlayAnimation(int32_t id, PlaybackMode mode = kPlayOnce, float leftChannel = 0,
                                     float rightChannel = 0);
    /// Like PlayAnimation, but the first always cuts and the second always blends.
    [[nodiscard]] bool StartAnimation(int32_t id, PlaybackMode mode);
    [[nodiscard]] bool BlendToAnimation(int32_t id, PlaybackMode mode);
    /// Reweighs the channel set that plays, each value 0 to 1.
    void SetChannels(float left, float right);
    /// Advances the model, and with it the animation and the shadow; the caller applies the model's modifiers
    /// afterwards. Not needed for a model that something else advances.
    void Update(float seconds);

    /// kNoAnimation before the first.
    int32_t GetCurrentAnimationId() const { return m_currentId; }
    /// Whether an animation played once has reached its end, where it holds its last pose.
    [[nodiscard]] bool IsFinished() const;
    /// How far the current animation has come, 0 to 1.
    float GetProgress() const;
    /// A factor on the current animation's own rate, until the next one starts.
    void SetSpeed(float factor);

    /// Animations started from now on play their mirrored copies, where they have them.
    void SetMirrored(bool mirrored) { m_mirrored = mirrored; }
    [[nodiscard]] bool IsMirrored() const { return m_mirrored; }
    /// For a model that has just been turned half round: goes on with the current animation in the other stance, from
    /// the same moment and the same pose, so that the body seems not to have moved.
    void SwapStance();
    /// The surface whose variants the animations' sounds take; -1 for none.
    void SetSurface(int32_t surface) { m_surface = surface; }

private:
    [[nodiscard]] bool Play(int32_t id, PlaybackMode mode, bool blends);
    void ChangeSound(CSoundData* sound);
    void HideBoard(bool hide);

    SortedVectorMap<int32_t, OrmoPtr<CSkaterAnimation>> m_animations;
    float m_fDefaultBlendToTime = 0;
    float m_fDefaultPlaybackRate = 1;

    OrmoPtr<IClump> m_model;
    OrmoPtr<CPoseMixer> m_mixer;  ///< Null without a skeleton.
    int32_t m_currentId = kNoAnimation;
    std::vector<int32_t> m_unknownIdsSaid;
    float m_playbackRate = 1;
    OrmoPtr<CSoundData> m_sound;
    int32_t m_surface = -1;
    bool m_mirrored = false;
    bool m_boardHidden = false;
};

}  // namespace zb_skateboarding
