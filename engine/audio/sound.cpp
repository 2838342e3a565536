/*
 * Plays one sound through a voice borrowed from a pool. Volume, pan, pitch and placement are kept
 * in the sound and pushed to the voice at each start, so they survive its loss. Progress comes
 * from the run clock while that is active and from the voice otherwise. Stop, Evict and Advance
 * all finish in CheckEnd, which ends the scene element once HasEnded agrees.
 */
#include "engine/audio/sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/audio/sound_system.h"
#include "engine/core/event/event_manager.h"

namespace ormo {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
// Keeps the rate within the range of an int.
constexpr float kMaxRate = 1e7f;

/// Truncates like the mixer's scales expect, and takes anything that a damaged file may hold.
int ToMixerValue(float value, float highest) {
    // The comparison is false for NaN, which therefore gives 0, and the limit is applied before
    // the cast because converting a float too large for an int is undefined.
    return value > 0 ? static_cast<int>(std::min(value, highest)) : 0;
}

int ToLevel(float share) {
    return ToMixerValue(share * platform::kMaxLevel, platform::kMaxLevel);
}

float GetDistanceGain(float distance, float minDistance, float maxDistance) {
    // These two tests come first so that equal distances never reach the division. Between 10 and
    // 50, a distance of 20 gives 1 - 10 / 40 = 0.75.
    if (distance <= minDistance) return 1;
    return distance >= maxDistance ? 0 : 1 - (distance - minDistance) / (maxDistance - minDistance);
}

/// The moment at which a sound ends depends on the audio device, so a run that must repeat can hear of it only by its
/// own clock.
bool MayReportDeviceEnds() {
    const auto events = GetSystemPtr<CEventManager>();
    return events && events->GetMode() == kEventModeNormal;
}

}  // namespace

CMilesSound::CMilesSound(OrmoWeakPtr<CMilesSoundSystem> system) : m_system(std::move(system)) {
    m_uLoopCount = 0;
}

CMilesSound::~CMilesSound() {
    // Calls the base class's Stop directly, because this class's own would take a new reference to
    // an object that is already being destroyed.
    ReleaseVoice();
    CSceneElement::Stop();
}

void CMilesSound::Run() {
    if (IsPlaying()) return;
    // A listener that hears of the end may drop the last other reference while this method is
    // still running.
    const OrmoPtr<IObject> keepAlive(this);
    // Closes the previous run first, so its end is reported before the new one begins.
    Stop();
    if (!PrepareVoice()) return;
    ApplySettings();
    // The settings are already on the voice here, and the clock takes over the voice's own
    // starting position.
    m_runClock.Start(m_voice.GetPosition());
    m_voice.Start();
    CSceneElement::Run();
}

void CMilesSound::Stop() {
    Halt();
    // Must precede CheckEnd, which sees an ended clock as the end of the run.
    m_runClock.End();
    CheckEnd();
}

void CMilesSound::SetPaused(bool paused) {
    m_voice.SetPaused(paused);
    m_runClock.SetPaused(paused);
}

bool CMilesSound::IsPaused() const {
    // Without an active clock, the voice's status is the only record of the state.
    if (!m_runClock.IsActive()) return m_voice.GetStatus() == platform::VoiceStatus::kPaused;
    return m_runClock.IsPaused() && !HasEnded();
}

bool CMilesSound::IsPlaying() const {
    if (!m_runClock.IsActive()) return m_voice.GetStatus() == platform::VoiceStatus::kPlaying;
    return !m_runClock.IsPaused() && !HasEnded();
}

void CMilesSound::SetTime(float seconds) {
    m_voice.SetPosition(seconds);
    m_runClock.MoveTo(seconds);
}

float CMilesSound::GetTime() const {
    if (!m_runClock.IsActive()) return static_cast<float>(m_voice.GetPosition());
    const double position = m_runClock.GetPosition(GetSpeed());
    const double length = GetDuration();
    // Round its loop block, when it has one, as the mixer goes.
    const bool hasBlock = m_fLoopEnd > m_fLoopStart && m_fLoopStart < length;
    const double start = hasBlock ? m_fLoopStart : 0;
    const double end = hasBlock ? std::min<double>(m_fLoopEnd, length) : length;
    // A position past the end is folded back into the block: with a block from 2 to 5, position 9
    // gives 2 + 7 mod 3 = 3. A sound that plays once stops at its length, and an empty range is
    // kept away from fmod, which would give NaN.
    if (!IsEndless() || position < end || end <= start) return static_cast<float>(std::min(position, length));
    return static_cast<float>(start + std::fmod(position - start, end - start));
}

void CMilesSound::Advance(float) {
    // The change stays pending until the sound plays, and several changes between two calls cost
    // one update.
    if (m_b3DChangePending && m_b3D && IsPlaying()) {
        Apply3D();
        m_b3DChangePending = false;
    }
    CheckEnd();
}

void CMilesSound::SetRate(float samplesPerSecond) {
    m_voice.SetRate(ToMixerValue(samplesPerSecond, kMaxRate));
}

void CMilesSound::SetLoopCount(uint32_t count) {
    m_uLoopCount = count;
    m_voice.SetLooping(IsEndless());
}

void CMilesSound::SetLoopBlock(float start, float end) {
    m_fLoopStart = start;
    m_fLoopEnd = end;
    m_voice.SetLoopBlock(start, end);
}

void CMilesSound::SetVolume(float volume) {
    m_fVolume = volume;
    ApplyVolume(volume);
}

void CMilesSound::SetPan(float pan) {
    m_fPan = pan;
    ApplyPan(pan);
}

void CMilesSound::SetPanAngle(float degrees) {
    m_fPanAngle = degrees;
    // Straight ahead gives 0, 90 degrees gives 1, fully right, and 180 gives 0 again. The stored
    // pan isn't touched.
    if (degrees != kNoPanAngle) ApplyPan(std::sin(degrees * kRadiansPerDegree));
}

void CMilesSound::SetPitch(float pitch) {
    m_fPitch = pitch;
    // A pitch of 1.5 on a file of 22050 samples a second gives 33075.
    SetRate(pitch * m_fNativeRate);
}

void CMilesSound::Evict() {
    const OrmoPtr<IObject> keepAlive(this);
    // The voice goes first, so that a listener who restarts the sound has to ask for one like anybody else.
    ReleaseVoice();
    // With the clock ended, CheckEnd reports the end although there is no voice left to ask.
    m_runClock.End();
    CheckEnd();
}

bool CMilesSound::AcquireVoice(platform::CMixer::VoiceKind kind, std::shared_ptr<platform::ISoundSource> source) {
    const auto system = m_system.Lock();
    if (!system || !source) return false;
    CVoicePool& pool = kind == platform::CMixer::kSampleVoice ? system->GetSampleVoices() : system->GetStreamVoices();
    if (!pool.Acquire(*this)) return false;

    // Set before the voice is opened, so that ReleaseVoice can give the place back to the pool if
    // opening fails.
    m_pPool = &pool;
    // Has to be read here, since the source is moved away in the next statement.
    m_fNativeRate = static_cast<float>(source->GetRate());
    m_voice = system->GetDriver()->OpenVoice(kind, std::move(source));
    if (!m_voice) ReleaseVoice();
    return static_cast<bool>(m_voice);
}

void CMilesSound::ReleaseVoice() {
    m_voice = {};
    // The pool pointer is cleared before the call, so a second release does nothing.
    if (m_pPool) std::exchange(m_pPool, nullptr)->Release(*this);
}

void CMilesSound::CopySettings(const CMilesSound& source) {
    SetFlags(source.GetFlags());
    SetLoopCount(source.GetLoopCount());
    SetVolume(source.m_fVolume);
    SetPan(source.m_fPan);
    SetPanAngle(source.m_fPanAngle);
    SetPitch(source.m_fPitch);
    Set3D(source.m_b3D);
    if (m_b3D) ChangePlacement() = source.m_placement;
}

CMilesSound::Placement& CMilesSound::ChangePlacement() {
    m_b3DChangePending = true;
    return m_placement;
}

void CMilesSound::ApplySettings() {
    m_voice.SetLooping(IsEndless());
    m_voice.SetLoopBlock(m_fLoopStart, m_fLoopEnd);
    SetPitch(m_fPitch);
    // Placement sets both volume and pan itself, so the plain settings are skipped.
    if (m_b3D) return Apply3D();
    ApplyVolume(m_fVolume);
    ApplyPan(m_fPan);
    // Follows the pan because a set angle overrides it.
    SetPanAngle(m_fPanAngle);
}

void CMilesSound::ApplyVolume(float volume) {
    m_voice.SetVolume(ToLevel(volume));
}

void CMilesSound::ApplyPan(float pan) {
    const auto system = m_system.Lock();
    // Maps -1 to 1 onto the mixer's scale from 0: a pan of 0.5 becomes three quarters of the
    // highest level.
    m_voice.SetPan(system && system->IsStereo() ? ToLevel((pan + 1) * 0.5f) : platform::kCentrePan);
}

void CMilesSound::Apply3D() {
    const auto system = m_system.Lock();
    if (!system) return;
    const CVector3 offset = m_placement.position - system->GetListenerPosition();
    // Straight above or below the listener there is no direction, and the height is ignored.
    if (offset.x == 0 && offset.z == 0) {
        SetPan(0);
        ApplyVolume(m_fVolume);
        return;
    }
    const CVector3 forward = system->GetListenerForward();
    // The sine of the angle between the two headings on the ground plane. Facing along Z, an
    // offset along X gives sin(0 - 90 degrees) = -1. The result replaces the stored pan.
    SetPan(std::sin(std::atan2(forward.x, forward.z) - std::atan2(offset.x, offset.z)));
    // The gain goes only to the voice. Were it stored in the volume, each update would fade the
    // sound further.
    ApplyVolume(m_fVolume * GetDistanceGain(offset.Length(), m_placement.minDistance, m_placement.maxDistance));
}

void CMilesSound::CheckEnd() {
    // The running flag lets each run end only once, however often this is called.
    if (!m_bRunning || !HasEnded()) return;
    const OrmoPtr<IObject> keepAlive(this);
    CSceneElement::Stop();
}

bool CMilesSound::HasEnded() const {
    if (!m_runClock.IsActive()) return m_voice.GetStatus() == platform::VoiceStatus::kDone && MayReportDeviceEnds();
    // While the clock is active, losing the voice also counts as an end, as does passing the
    // duration unless the sound loops for ever.
    return m_runClock.IsEnded() || !m_voice || (!IsEndless() && m_runClock.GetPosition(GetSpeed()) >= GetDuration());
}

double CMilesSound::GetSpeed() const {
    // How fast the clock's position moves compared with the file's own rate: 33075 over 22050 is
    // 1.5. Without a known rate it is 1.
    return m_fNativeRate > 0 ? m_voice.GetRate() / m_fNativeRate : 1;
}

}  // namespace ormo
