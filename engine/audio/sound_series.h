/*
 * Declares a sound made of other sounds, which it plays in turn. Settings are kept in the series
 * and passed on to the sounds in the list, while pausing concerns the current one. The list itself
 * is handed out to be filled from outside, so its size may change between calls.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/audio/isound.h"
#include "engine/resource/resource.h"

namespace ormo {

class CSoundSeries : public CSceneElement, public CResource, public virtual ISoundSeries {
public:
    void Run() override;
    void Stop() override;
    void Advance(float seconds) override;
    void SetPaused(bool paused) override;
    [[nodiscard]] bool IsPaused() const override;
    // Stays true while the current sound is paused, and between two sounds, until Advance runs
    // past the end.
    [[nodiscard]] bool IsPlaying() const override { return m_bPlaying; }
    [[nodiscard]] bool IsRestartable() const override;

    // The assignment inside the call stores the value for GetVolume and for sounds added later;
    // the setters below work alike.
    void SetVolume(float volume) override { SetOnAll(&ISound::SetVolume, m_fVolume = volume); }
    float GetVolume() const override { return m_fVolume; }
    void SetPan(float pan) override { SetOnAll(&ISound::SetPan, m_fPan = pan); }
    float GetPan() const override { return m_fPan; }
    void SetPanAngle(float degrees) override { SetOnAll(&ISound::SetPanAngle, m_fPanAngle = degrees); }
    float GetPanAngle() const override { return m_fPanAngle; }
    void SetPitch(float pitch) override { SetOnAll(&ISound::SetPitch, m_fPitch = pitch); }
    float GetPitch() const override { return m_fPitch; }
    void Set3D(bool) override {}
    [[nodiscard]] bool Is3D() const override { return false; }
    void SetLoopBlock(float, float) override {}

    void AddSoundName(std::string_view name) override { m_names.emplace_back(name); }
    OrmoPtr<CSoundSeq> GetSounds() const override { return m_pSounds; }
    uint32_t GetCurrentIndex() const override { return m_uIndex; }

    void SetFlags(uint32_t priority) override;
    OrmoPtr<IResource> Clone(CloneMode) override { return nullptr; }

private:
    // Callers test the result for null, since entries may be null and the index stands past the
    // last sound when the series has run out.
    OrmoPtr<ISound> GetCurrent() const { return m_pSounds->Get(m_uIndex); }
    void SetOnAll(void (ISound::*set)(float), float value);

    OrmoPtr<CSoundSeq> m_pSounds = CreateObject<CSoundSeq>();
    std::vector<std::string> m_names;
    uint32_t m_uIndex = 0;
    float m_fVolume = 1;
    float m_fPan = 0;
    float m_fPanAngle = 0;
    float m_fPitch = 1;
    bool m_bPlaying = false;
};

}  // namespace ormo
