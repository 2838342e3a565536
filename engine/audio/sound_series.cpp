/*
 * Plays a list of sounds one after the other. Run starts the sound at the current index, and
 * Advance, which has to be called regularly, moves on once that sound neither plays nor is paused.
 * When the index passes the last sound, the loop count decides between another round and the end.
 */
#include "engine/audio/sound_series.h"

namespace ormo {
namespace {

void SetPriority(ISound* sound, uint32_t priority) {
    if (const auto resource = QueryPtr<IResource>(sound)) resource->SetFlags(priority);
}

}  // namespace

void CSoundSeries::Run() {
    const OrmoPtr<ISound> sound = GetCurrent();
    if (sound && sound->IsPlaying() && !sound->IsRestartable()) return;
    if (sound) {
        // SetOnAll reached the sounds that were in the list at the time, so one added later gets
        // volume, pan and priority here, before it starts.
        sound->SetVolume(m_fVolume);
        sound->SetPan(m_fPan);
        SetPriority(sound, GetFlags());
        sound->Run();
    }
    // False for an empty list or once the index has passed the end. A null entry counts as
    // playing, and the next Advance steps over it.
    m_bPlaying = m_uIndex < m_pSounds->GetSize();
}

void CSoundSeries::Stop() {
    if (const auto sound = GetCurrent()) sound->Stop();
    m_uIndex = 0;
    m_bPlaying = false;
}

void CSoundSeries::Advance(float) {
    const OrmoPtr<ISound> sound = GetCurrent();
    if (!m_bPlaying || (sound && (sound->IsPlaying() || sound->IsPaused()))) return;
    // With two sounds and a loop count of 3, the index goes back to 0 twice, while the count drops
    // to 2 and then 1. After the third round it stays at 2, and Run clears m_bPlaying.
    if (++m_uIndex >= m_pSounds->GetSize() && m_uLoopCount != 1) {
        m_uIndex = 0;
        if (m_uLoopCount != kLoopForever) --m_uLoopCount;
    }
    Run();
}

void CSoundSeries::SetPaused(bool paused) {
    if (const auto sound = GetCurrent()) sound->SetPaused(paused);
}

bool CSoundSeries::IsPaused() const {
    const OrmoPtr<ISound> sound = GetCurrent();
    return sound && sound->IsPaused();
}

bool CSoundSeries::IsRestartable() const {
    const OrmoPtr<ISound> sound = GetCurrent();
    return sound && sound->IsRestartable();
}

void CSoundSeries::SetFlags(uint32_t priority) {
    CResource::SetFlags(priority);
    for (const auto& sound : *m_pSounds) SetPriority(sound, priority);
}

void CSoundSeries::SetOnAll(void (ISound::*set)(float), float value) {
    for (const auto& sound : *m_pSounds) {
        if (sound) (sound.Get()->*set)(value);
    }
}

}  // namespace ormo
