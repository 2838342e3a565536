/// Playable sounds. A "wav" or "mp3" file loads as a sample, held decoded in memory, or through the resource manager's
/// LoadStream as a stream, decoded while it plays. Both are resources, whose flags are their priority.
///
/// A sound is a scene element: Run plays it from the start unless it is playing, Stop halts it, and Advance places it
/// in the world and reports its end as SCENE_STOP (never while a session is recorded or played back). It takes one of a
/// few voices to play and may lose it to a sound of higher priority. The time, the duration and the rate (in samples a
/// second) are the voice's, so they read 0, 0 and 1 without one.
///
/// Mind the loop count: a SAMPLE loops for ever at 0, a STREAM at 1. Any other count plays once, and both start at 0.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/container/sequence.h"
#include "engine/core/event/scene_element.h"
#include "engine/core/math/vector.h"

namespace ormo {

constexpr uint32_t kSampleLoopForever = 0;
constexpr uint32_t kSamplePlayOnce = 1;
constexpr uint32_t kStreamLoopForever = 1;
constexpr uint32_t kStreamPlayOnce = 0;
constexpr float kNoPanAngle = -1;

class ISound : public virtual ISceneElement {
public:
    /// False while paused.
    [[nodiscard]] virtual bool IsPlaying() const = 0;
    /// A sound that plays and is not restartable is busy.
    [[nodiscard]] virtual bool IsRestartable() const = 0;

    /// From 0, silent, to 1.
    virtual void SetVolume(float volume) = 0;
    virtual float GetVolume() const = 0;
    /// From -1, left, to 1, right.
    virtual void SetPan(float pan) = 0;
    virtual float GetPan() const = 0;
    /// Degrees to the right of straight ahead. Overrides the pan, unless it is kNoPanAngle.
    virtual void SetPanAngle(float degrees) = 0;
    virtual float GetPanAngle() const = 0;
    /// A factor on the file's own rate.
    virtual void SetPitch(float pitch) = 0;
    virtual float GetPitch() const = 0;
    /// Takes effect at the next start.
    virtual void Set3D(bool is3D) = 0;
    [[nodiscard]] virtual bool Is3D() const = 0;
    /// The part, in seconds, that a looping sound repeats. An empty one stands for the whole sound.
    virtual void SetLoopBlock(float start, float end) = 0;

    /// For mixers with effects. This one has none: it ignores them and answers -1.
    virtual void SetExtraParams(float, float, float) {}
    virtual int32_t GetExtraParam() const { return -1; }
};

/// A sound with a place in the world. It fades linearly from its minimum distance to silence at its maximum.
class I3dSound : public virtual ISound {
public:
    virtual void SetMinDistance(float distance) = 0;
    virtual float GetMinDistance() const = 0;
    virtual void SetMaxDistance(float distance) = 0;
    virtual float GetMaxDistance() const = 0;
    virtual void Set3DPosition(const CVector3& position) = 0;
    virtual const CVector3& Get3DPosition() const = 0;
    /// Kept, but not heard.
    virtual void SetVelocity(const CVector3& velocity) = 0;
    virtual const CVector3& GetVelocity() const = 0;
};

using CSoundSeq = CInterfaceSeqImpl2<ISound>;

/// Plays its sounds one after another, the whole list as often as its loop count says. Only its owner's calls of
/// Advance move it on, and after its last run it needs a Stop before it plays again.
class ISoundSeries : public virtual ISound {
public:
    virtual void AddSoundName(std::string_view name) = 0;
    /// The list itself, for the caller to fill.
    virtual OrmoPtr<CSoundSeq> GetSounds() const = 0;
    virtual uint32_t GetCurrentIndex() const = 0;
};

}  // namespace ormo
