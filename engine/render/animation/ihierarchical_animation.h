/// The animations that pose a skeleton. Each holds a pose (an interpolator of the kit) that its updates rewrite, and
/// that a skeleton shows while the animation is attached to it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/animation/ianimation.h"

namespace kit {
class CAnimation;
class CHierarchy;
class CInterpolator;
}  // namespace kit

namespace ormo {

class IClump;

/// A shared clone has the same name and keys, but flags of its own.
class IHierarchicalAnimationData : public virtual IAnimationData {
public:
    virtual const std::shared_ptr<const kit::CAnimation>& GetAnimation() const = 0;
    /// Whether an animation that takes this data plays it remapped, which mirrors it.
    virtual void SetFlag(bool remapped) = 0;
    [[nodiscard]] virtual bool GetFlag() const = 0;
};

using IHierarchicalAnimationDataSeq = ISeq<OrmoPtr<IHierarchicalAnimationData>>;

class IHierarchicalAnimationBase : public virtual IAnimation {
public:
    /// Makes this animation's pose the skeleton's current one. The skeleton keeps the pose if the animation dies, and
    /// must outlive a call of DetachFromHierarchy.
    virtual void AttachToHierarchy(kit::CHierarchy* hierarchy) = 0;
    /// Leaves the skeleton without a current pose.
    virtual void DetachFromHierarchy() = 0;
    /// Null until the animation has data or was given a clump.
    virtual kit::CInterpolator* GetInterpolator() const = 0;
    /// Makes a pose for the clump's skeleton, unless the animation has one already.
    virtual void CreateInterpolatorFrom(IClump* clump) = 0;
};

/// Plays keyframes. Every update, playing or not, samples them at the animation's time.
class IHierarchicalAnimation : public virtual IHierarchicalAnimationBase {
public:
    [[nodiscard]] virtual bool IsRemapped() const = 0;
    /// Switches mirrored playback (see remapped_playback.h) and copies the model's reference pose for it. Nothing at
    /// all happens when `on` is the present setting.
    virtual void SetRemapped(bool on, const kit::CInterpolator* correctionPose) = 0;
    /// The skeleton node at which the data's first node lies, for pose copy mode 0.
    virtual void SetRemapParam(int baseNode) = 0;
    virtual int GetRemapParam() const = 0;
};

/// The index that AddPart answers for a part that it refuses.
constexpr int kNoAnimationPart = -1;

/// Mixes whole poses in order: each part pulls the result so far towards itself by its weight. The first part with any
/// weight counts in full. An index out of range is ignored.
class IHierarchicalAnimationBlend : public virtual IHierarchicalAnimationBase {
public:
    /// The new part's index; refuses an animation that is not hierarchical.
    virtual int AddPart(IAnimation* animation, float weight) = 0;
    virtual void RemovePart(int index) = 0;
    /// Restarts the part with the data.
    virtual void SetPartData(int index, IAnimationData* data) = 0;
    virtual void SetWeight(int index, float weight) = 0;
    virtual float GetWeight(int index) const = 0;
};

/// Assembles a pose from animations of sub-skeletons; later parts overwrite earlier ones. A part that doesn't fit into
/// the skeleton is left out of the pose, and an index out of range is ignored.
class IHierarchicalAnimationSub : public virtual IHierarchicalAnimationBase {
public:
    struct Part {
        OrmoPtr<IHierarchicalAnimationBase> animation;
        int node = 0;  ///< Where the animation's first node goes.
    };

    /// The part's index. It replaces a part at the same node; a remapped animation goes to the opposite node.
    virtual int AddPart(IAnimation* animation, int node) = 0;
    virtual void RemovePart(int index) = 0;
    /// Restarts the part with the data.
    virtual void SetPartData(int index, IAnimationData* data) = 0;
    virtual int GetPartCount() const = 0;
    virtual Part GetPart(int index) const = 0;
    virtual void Clear() = 0;
};

/// A model's mixer: plays one animation, and cross-fades to the next on request. SetLoopCount, SetSpeed, GetTime and
/// GetData go to the animation being faded in or, outside a fade, to the one being played.
///
/// A request waits until the playing animation's time lies in [windowStart, windowEnd); equal values mean at once. The
/// first request starts at once without a fade. One made during a fade starts at once too, from the pose as it stands.
class IHierarchicalAnimationTransition : public virtual IHierarchicalAnimationBase {
public:
    virtual void CreateInterpolatorsFrom(IClump* clump) = 0;
    /// Plays hierarchical data from its start, on an animation of the mixer's own.
    virtual void PlayData(IAnimationData* data, float blendSeconds, float windowStart, float windowEnd) = 0;
    /// Plays a hierarchical animation, which the caller starts.
    virtual void PlayAnimation(IAnimation* animation, float blendSeconds, float windowStart, float windowEnd) = 0;
    /// Starts the fade's weight anew from 0.
    virtual void RestartWeight(float seconds) = 0;
};

}  // namespace ormo
