/// The animations that a clump makes for itself and steps with its own clock: the mixer that poses its skeleton, and
/// the animation of its materials' texture coordinates. The clump drives them through these interfaces, which the
/// animation kinds implement; render_kinds.h makes them. Main thread only.
///
/// Where an operation has an animation's name it does what the animation's does.
#pragma once

#include <cstdint>

#include "engine/core/container/sequence.h"
#include "engine/core/object/object.h"

namespace kit {
class CHierarchy;
}

namespace ormo {

class IAnimation;
class IAnimationData;
class IDff;

/// Plays one skeletal animation, and cross-fades to the next on request. Time, loops and data are those of the
/// animation being faded in or, outside a fade, of the one being played.
class ISkeletonMixer : public virtual IObject {
public:
    /// Makes the mixer's pose the skeleton's current one, until DetachSkeleton; the skeleton must outlive that call.
    virtual void AttachSkeleton(kit::CHierarchy* skeleton) = 0;
    /// Leaves the skeleton without a current pose.
    virtual void DetachSkeleton() = 0;
    /// Updates the mixer, playing or not; true when that ended the last loop of what it plays.
    [[nodiscard]] virtual bool Advance(float seconds) = 0;
    virtual float GetTime() const = 0;
    virtual void SetLoopCount(uint32_t count) = 0;
    virtual OrmoPtr<IAnimationData> GetData() const = 0;
    /// Plays skeletal data from its start. A request waits until the playing animation's time lies in
    /// [windowStart, windowEnd); equal values mean at once.
    virtual void PlayData(IAnimationData* data, float blendSeconds, float windowStart, float windowEnd) = 0;
    /// Plays a skeletal animation, which the caller starts.
    virtual void PlayAnimation(IAnimation* animation, float blendSeconds, float windowStart, float windowEnd) = 0;
    /// Appends the mixer's state to `bytes`.
    virtual void SaveMixerState(IByteSeq& bytes) const = 0;
    /// Reads the state at the end of `bytes`; changes nothing when that is no whole state of the mixer.
    virtual void LoadMixerState(const IByteSeq& bytes) = 0;
};

/// Plays texture-coordinate animation data on a model's materials.
class IMaterialAnimation : public virtual IObject {
public:
    /// Collects the model's materials that have UV animations, each once.
    virtual void ApplyTo(IDff* model) = 0;
    /// Restarts from time 0 with `data`, bound to the collected materials. `data` must be of the kind that
    /// AnimationMakers::animatesMaterials accepts.
    virtual void PlayOnMaterials(IAnimationData* data) = 0;
    /// Moves the materials' textures to the animation's time, playing or not.
    virtual void Update(float seconds) = 0;
};

}  // namespace ormo
