/// The three kinds of animation that an animation manager keeps under an id: plain ones, channel sets and pose lists.
#pragma once

#include <array>
#include <vector>

#include "engine/core/container/sequence.h"
#include "game/base/fwd.h"

namespace zb_skateboarding {

class CSoundData;

/// A skeletal animation and, optionally, its mirrored copy for the other stance.
using CRWAnimSeq = CInterfaceSeqImpl2<IAnimation>;

struct AnimationSettings {
    bool blendTo = true;  ///< Otherwise it cuts in.
    float blendToTime = 0.2f;
    float playbackRate = 1;
    OrmoPtr<CSoundData> sound;
    bool hideBoard = false;
};

enum HoldChannel : uint32_t { kHoldLevel, kHoldLeft, kHoldRight, kHoldChannelCount };

/// What one playing of an animation shows.
struct AnimationTake {
    OrmoPtr<CRWAnimSeq> clip;
    /// Follow the clip, mixed with each other. Null where there is none.
    std::array<OrmoPtr<CRWAnimSeq>, kHoldChannelCount> holds;
    OrmoPtr<CSoundData> sound;
    /// A shorter clip is repeated until it has lasted this long.
    float leastSeconds = 0;
};

class CSkaterAnimation : public virtual IObject {
public:
    CSkaterAnimation(CRWAnimSeq* sequence, AnimationSettings settings);

    const AnimationSettings& GetSettings() const { return m_settings; }
    virtual AnimationTake NextTake();

private:
    OrmoPtr<CRWAnimSeq> m_sequence;
    AnimationSettings m_settings;
};

/// A held trick: its own animation leads in, then its entries play together.
class CAnimationChannel : public CSkaterAnimation {
public:
    using CSkaterAnimation::CSkaterAnimation;

    /// In the order of HoldChannel; a fourth is ignored. `mirrored` may be null.
    void AddEntry(IAnimation* animation, IAnimation* mirrored);
    AnimationTake NextTake() override;

private:
    std::array<OrmoPtr<CRWAnimSeq>, kHoldChannelCount> m_entries;
};

/// Plays one of its poses each time, and never the same one twice running.
class CAnimationPose : public CSkaterAnimation {
public:
    struct Rules {
        bool hasFlip = false;  ///< Whether its poses are to be given mirrored copies.
        float time = 0;        ///< The least number of seconds for which a pose shows.
        bool random = false;   ///< Otherwise they take turns.
    };

    CAnimationPose(AnimationSettings settings, Rules rules);

    [[nodiscard]] bool HasFlip() const { return m_rules.hasFlip; }
    void AddPose(int32_t poseId, CRWAnimSeq* sequence, CSoundData* sound);
    AnimationTake NextTake() override;

private:
    struct Entry {
        int32_t id;
        OrmoPtr<CRWAnimSeq> sequence;
        OrmoPtr<CSoundData> sound;
    };

    Rules m_rules;
    std::vector<Entry> m_poses;
    uint32_t m_next = 0;
};

/// `mirrored` may be null.
OrmoPtr<CRWAnimSeq> MakeAnimSeq(IAnimation* animation, IAnimation* mirrored = nullptr);

}  // namespace zb_skateboarding
