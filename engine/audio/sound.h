/// What samples and streams share: their settings, their place in the world, and the voice that makes them heard.
#pragma once

#include <memory>

#include "engine/audio/isound.h"
#include "engine/audio/sound_run_clock.h"
#include "engine/resource/resource.h"
#include "platform/sound/mixer.h"

namespace ormo {

class CMilesSoundSystem;
class CVoicePool;

// Plays through a voice that can be taken away and got again, so the settings live in members of
// the sound and outlast it. The derived kinds decide how a voice is got, how the sound falls
// silent and when it loops for ever.
class CMilesSound : public CSceneElement, public CResource, public virtual I3dSound {
public:
    void Run() override;
    void Stop() override;
    void Advance(float seconds) override;
    void SetPaused(bool paused) override;
    [[nodiscard]] bool IsPaused() const override;
    [[nodiscard]] bool IsPlaying() const override;
    // CSoundSeries::Run leaves a sound alone that plays and isn't restartable, so running a series
    // again doesn't interrupt this one.
    [[nodiscard]] bool IsRestartable() const override { return false; }

    void SetRate(float samplesPerSecond) override;
    // Without a voice the rate reads as 1, not as a rate set earlier.
    float GetRate() const override { return m_voice ? static_cast<float>(m_voice.GetRate()) : 1; }
    void SetTime(float seconds) override;
    float GetTime() const override;
    float GetDuration() const override { return static_cast<float>(m_voice.GetLength()); }
    void SetLoopCount(uint32_t count) override;
    void SetLoopBlock(float start, float end) override;

    void SetVolume(float volume) override;
    float GetVolume() const override { return m_fVolume; }
    void SetPan(float pan) override;
    float GetPan() const override { return m_fPan; }
    void SetPanAngle(float degrees) override;
    float GetPanAngle() const override { return m_fPanAngle; }
    void SetPitch(float pitch) override;
    float GetPitch() const override { return m_fPitch; }

    void Set3D(bool is3D) override { m_b3D = is3D; }
    [[nodiscard]] bool Is3D() const override { return m_b3D; }
    // The setters of the placement write through the reference from ChangePlacement, so that a
    // change can't bypass it.
    void SetMinDistance(float distance) override { ChangePlacement().minDistance = distance; }
    float GetMinDistance() const override { return m_placement.minDistance; }
    void SetMaxDistance(float distance) override { ChangePlacement().maxDistance = distance; }
    float GetMaxDistance() const override { return m_placement.maxDistance; }
    void Set3DPosition(const CVector3& position) override { ChangePlacement().position = position; }
    const CVector3& Get3DPosition() const override { return m_placement.position; }
    void SetVelocity(const CVector3& velocity) override { ChangePlacement().velocity = velocity; }
    const CVector3& GetVelocity() const override { return m_placement.velocity; }

    /// Stops the sound and takes its voice away.
    void Evict();

protected:
    explicit CMilesSound(OrmoWeakPtr<CMilesSoundSystem> system);
    // The pool holds a bare pointer to the sound, so its place must be given back by now.
    ~CMilesSound() override;

    /// Gets a voice ready to start, unless there is one. False when there is none to be had.
    [[nodiscard]] virtual bool PrepareVoice() = 0;
    /// Silences the voice.
    virtual void Halt() = 0;
    // Samples and streams mark endless looping with constants of their own, so the test is left to
    // them.
    [[nodiscard]] virtual bool IsEndless() const = 0;

    // Callers check m_voice first, because the pool demands a sound without a place. They pass
    // `source` on untested, and it is null for a sample that couldn't be decoded.
    [[nodiscard]] bool AcquireVoice(platform::CMixer::VoiceKind kind, std::shared_ptr<platform::ISoundSource> source);
    void ReleaseVoice();
    // A cloned stream has its voice by now and a fresh sample clone has none, so this must work
    // either way.
    void CopySettings(const CMilesSound& source);

    // Weak, because the system's registry owns its sounds; a strong pointer back would keep both
    // alive in a ring.
    OrmoWeakPtr<CMilesSoundSystem> m_system;
    platform::CVoice m_voice;

private:
    struct Placement {
        CVector3 position;
        CVector3 velocity;
        float minDistance = 0;
        float maxDistance = 1;
    };

    // The caller writes after this has returned, so the new value can't be applied in here.
    Placement& ChangePlacement();
    void ApplySettings();
    void ApplyVolume(float volume);
    void ApplyPan(float pan);
    void Apply3D();
    void CheckEnd();
    [[nodiscard]] bool HasEnded() const;
    /// Its own pace is 1.
    double GetSpeed() const;

    CVoicePool* m_pPool = nullptr;  ///< Set while there is a voice; a pool evicts its owners before it goes.
    float m_fNativeRate = 0;
    float m_fLoopStart = 0;
    float m_fLoopEnd = 0;
    float m_fVolume = 1;
    float m_fPan = 0;
    float m_fPanAngle = kNoPanAngle;
    float m_fPitch = 1;
    bool m_b3D = false;
    bool m_b3DChangePending = false;
    Placement m_placement;
    CSoundRunClock m_runClock;
};

}  // namespace ormo
