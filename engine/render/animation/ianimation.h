/// An animation is a clock that runs over a piece of animation data. Its owner updates it once a frame and reads the
/// result: an animation sends nothing when it ends. Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/container/sequence.h"
#include "engine/core/object/iresource.h"

namespace ormo {

class ISceneElement;
struct Event;

class IAnimationData : public virtual IResource {
public:
    /// Seconds.
    virtual float GetDuration() const = 0;
};

enum AnimUpdateResult : int32_t {
    kAnimNotPlaying = -1,
    kAnimWrapped = 0,  ///< Passed an end and went on with another loop.
    kAnimRunning = 1,
    kAnimEnded = 2,  ///< Reached the end of its last loop and stopped.
};

/// Starts stopped at time 0, with speed 1, looping for ever.
class IAnimation : public virtual IObject {
public:
    /// Of the last Update.
    virtual AnimUpdateResult GetUpdateResult() const = 0;
    /// Starts from time 0; nothing when already playing.
    virtual void Play() = 0;
    /// Rewinds to time 0; nothing when not playing.
    virtual void Stop() = 0;
    [[nodiscard]] virtual bool IsPlaying() const = 0;
    /// Wraps once at most, however long the step. A time equal to the duration is still running.
    virtual void Update(float seconds) = 0;

    /// The passes that are left; 0 loops for ever.
    virtual void SetLoopCount(uint32_t count) = 0;
    virtual uint32_t GetLoopCount() const = 0;
    /// Neither clamps nor sends events.
    virtual void SetTime(float seconds) = 0;
    virtual float GetTime() const = 0;
    virtual float GetDuration() const = 0;
    /// A factor on every step; a negative one runs backwards.
    virtual void SetSpeed(float speed) = 0;
    virtual float GetSpeed() const = 0;

    virtual OrmoPtr<IAnimationData> GetData() const = 0;
    /// Leaves the clock as it is.
    virtual void SetData(IAnimationData* data) = 0;

    /// Appends the animation's state to `bytes`.
    virtual void SaveState(IByteSeq& bytes) const = 0;
    /// Reads the state at the end of `bytes`. False, changing nothing, when that is no whole state of this kind.
    [[nodiscard]] virtual bool LoadState(const IByteSeq& bytes) = 0;

    /// Sends `event` once the updates from the first post on add up to `time` seconds: to `target` when there is one,
    /// else through the event manager. Its first object is this animation.
    virtual void PostAnimEvent(float time, const Event& event, ISceneElement* target) = 0;
};

/// An animation without data: a ramp from 0 to 1 over its duration.
class IFloatAnimation : public virtual IAnimation {
public:
    /// Time over duration, not clamped; 0 while the duration is 0.
    virtual float GetValue() const = 0;
    /// A number that the animation keeps for its owner.
    virtual void SetExtra(float extra) = 0;
    virtual float GetExtra() const = 0;
    virtual void SetDuration(float seconds) = 0;
};

}  // namespace ormo
