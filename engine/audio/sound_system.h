/*
 * Declares the owner of the mixer, of the two voice pools and of the registry of loaded sounds.
 * Samples and streams draw on separate pools, so neither kind can push the other out of its
 * voices. The listener's matrix is stored along with its inverse, so that reading the inverse
 * costs no calculation.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/isound_system.h"
#include "engine/audio/voice_pool.h"

namespace ormo {

class CMilesSoundSystem : public virtual ISoundSystem {
public:
    ~CMilesSoundSystem() override;

    [[nodiscard]] bool Init();
    void Shutdown() override;

    [[nodiscard]] bool IsReady() const override { return true; }
    void PauseAll(bool paused) override;
    void Update() override;

    OrmoPtr<ISoundSeries> CreateSoundSeries() override;
    OrmoPtr<ISound> LoadSound(std::string_view fileName, bool asStream, bool flag = false) override;
    void RegisterSound(ISound* sound) override;
    void UnregisterSound(ISound* sound) override;

    uint32_t PushState() override { return 0; }
    void PopState(uint32_t) override {}

    void SetListenerMatrix(const CMatrix& matrix) override;
    const CMatrix& GetListenerMatrix() const override { return m_listener; }
    const CMatrix& GetListenerFrame() const override { return m_listener; }
    const CMatrix& GetListenerInverse() const override { return m_listenerInverse; }
    CVector3 GetListenerUp() const override;
    CVector3 GetListenerForward() const override;
    CVector3 GetListenerPosition() const override;

    // Null before the start and after Shutdown. Whoever keeps the pointer keeps the mixer itself
    // alive beyond that, though its output is closed.
    std::shared_ptr<platform::CMixer> GetDriver() const override { return m_pMixer; }
    void SetUserValue(int32_t value) override { m_iUserValue = value; }
    int32_t GetUserValue() const override { return m_iUserValue; }
    void SetStereo(bool stereo) override { m_bStereo = stereo; }
    [[nodiscard]] bool IsStereo() const override { return m_bStereo; }

    CVoicePool& GetSampleVoices() { return m_sampleVoices; }
    CVoicePool& GetStreamVoices() { return m_streamVoices; }

private:
    [[nodiscard]] bool Startup();
    template <class Visit>
    void ForEachVoicedSound(Visit visit);

    std::shared_ptr<platform::CMixer> m_pMixer;
    // Both pools begin without places, so no sound gets a voice before Startup has sized them.
    CVoicePool m_sampleVoices;
    CVoicePool m_streamVoices;
    // Holds strong references, without nulls or duplicates; RegisterSound sees to both.
    std::vector<OrmoPtr<ISound>> m_registry;
    CMatrix m_listener;
    CMatrix m_listenerInverse;
    int32_t m_iUserValue = 0;
    bool m_bStereo = true;
};

}  // namespace ormo
