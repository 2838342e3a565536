#include "game/speech/voice.h"

#include "engine/audio/isound.h"
#include "engine/core/event/ievent_stream.h"
#include "engine/core/io/path.h"
#include "engine/render/animation/iexpression_anim.h"
#include "engine/resource/iresource_manager.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/game_env.h"
#include "game/save/custom/custom_skater_manager.h"
#include "game/speech/dialog_script.h"

namespace zb_skateboarding {

int32_t GetSpeaker(int32_t character) {
    if (character != kCustomSkater) return character;
    const CCustomSkaterManager& parts = Env().Get<CCustomSkaterManager>();
    const CPartItem* voice = parts.GetItemAt(kCustomSkater, eSEL_ID, parts.GetSkaterRecord(kCustomSkater)[eSEL_ID]);
    return voice ? voice->id : kCustomVoices.first;
}

std::string GetTalkiePath(const DialogLine& line) {
    return Env().GetPaths().m_strAudioPath + "Talkies/" + line.clip;
}

std::string GetMouthStreamPath(std::string_view clipPath) {
    return std::string(clipPath.substr(0, GetExtensionPos(clipPath))) + ".evt";
}

void CVoice::Say(const DialogLine& line, IExpressionController* head) {
    Stop();
    const std::string path = GetTalkiePath(line);
    SmokeCheckAsset(path);
    m_sound = QueryPtr<ISound>(Env().GetResourceManager()->LoadStream(path));
    if (!m_sound) return;

    m_line = &line;
    m_secondsSilent = 0;
    m_sound->SetVolume(SoundOptions().GetVolumeScale(m_volume));
    m_sound->Run();
    if (head) MoveMouth(*head, path);
}

void CVoice::MoveMouth(IExpressionController& head, std::string_view clipPath) {
    const auto script = Env().GetResourceManager()->LoadAs<IEventStream>(GetMouthStreamPath(clipPath));
    m_mouth = script ? head.FindExpression("talkie") : nullptr;
    if (!m_mouth) return;
    m_mouth->Stop();
    m_mouth->SetEventStream(script);
    m_mouth->SetSound(m_sound);
    m_mouth->Run();
}

void CVoice::Stop() {
    if (m_mouth) {
        m_mouth->Stop();
        m_mouth->SetSound(nullptr);
    }
    if (m_sound) m_sound->Stop();
    m_mouth.Reset();
    m_sound.Reset();
    m_line = nullptr;
}

void CVoice::Fade(float step) {
    constexpr float kFaintest = 0.1f;
    if (!m_sound) return;
    m_sound->SetVolume(m_sound->GetVolume() - step);
    if (m_sound->GetVolume() < kFaintest) Stop();
}

void CVoice::SetPaused(bool paused) {
    if (m_sound) m_sound->SetPaused(paused);
}

bool CVoice::IsPlaying() const {
    return m_sound && m_sound->IsPlaying();
}

void CVoice::Update(float seconds) {
    if (!m_sound) {
        m_secondsSilent += seconds;
    } else if (!m_sound->IsPlaying() && !m_sound->IsPaused()) {
        Stop();
    }
}

}  // namespace zb_skateboarding
