/// A skater's animations by id, played on one model. It needs no skater, so the menus' preview uses it too.
///
/// Every animation has a sequence: the animation itself and, optionally, its mirrored copy for the other stance.
#pragma once

#include <memory>

#include "engine/core/container/sequence.h"
#include "game/app/data/animation_ids.h"
#include "game/app/fwd.h"

namespace zb_skateboarding {

using CRWAnimSeq = CInterfaceSeqImpl2<IAnimation>;

enum PlaybackMode : uint32_t { kPlayLooping, kPlayOnce };

class CAnimManager : public virtual IObject {
public:
    void SetModel(IClump* model);
    bool HasAnimation(int32_t id) const;

    /// Cuts or blends to the animation, as its file says, and plays its sound. A channel set is a held trick: its own
    /// animation leads in once, then its entries (level, left, right) loop, weighed by the two channel values, 0 to 1.
    /// A pose list plays one of its poses. An unknown id changes nothing and answers false.
    bool PlayAnimation(int32_t id, PlaybackMode mode = kPlayOnce, float leftChannel = 0, float rightChannel = 0);
    /// Reweighs the channel set that plays.
    void SetChannels(float left, float right);
    /// Advances the model, and with it the animation and the shadow; the caller applies the model's modifiers
    /// afterwards.
    void Update(float seconds);

    /// kNoAnimation before the first.
    int32_t GetCurrentAnimationId() const;
    /// Whether an animation played once has reached its end, where it holds its last pose.
    bool IsFinished() const;
    /// How far the current animation has come, 0 to 1.
    float GetProgress() const;
    /// A factor on the current animation's own rate, until the next one starts.
    void SetSpeed(float factor);

    /// Animations started from now on play their mirrored copies, where they have them.
    void SetMirrored(bool mirrored);
    bool IsMirrored() const;
    /// For a model that has just been turned half round: goes on with the current animation in the other stance, from
    /// the same moment and without a blend, so that the body seems not to have moved.
    void SwapStance();
    /// The surface whose variants the animations' sounds take; -1 for none.
    void SetSurface(int32_t surface);
};

}  // namespace zb_skateboarding
