/*
 * Starts and ends the sound output and keeps the sounds that were loaded. Init brings up the mixer
 * and the voice pools before it registers the file handlers, whose sounds need both. Pausing and
 * updating go through the pools and so reach the sounds that hold a voice, not the whole registry.
 * Shutdown drops the registry, then closes the pools, and lets go of the mixer last.
 */
#include "engine/audio/sound_system.h"

#include <algorithm>
#include <utility>

#include "engine/audio/sound.h"
#include "engine/audio/sound_handlers.h"
#include "engine/audio/sound_series.h"
#include "engine/resource/resource_manager.h"
#include "platform/os/contract.h"
#include "platform/sound/mixer.h"

namespace ormo {
namespace {

constexpr std::string_view kMixerVersion = "6.1c";
constexpr size_t kSpareSampleVoices = 4;  // Left to the mixer.
constexpr size_t kStreamVoiceLimit = 4;

}  // namespace

CMilesSoundSystem::~CMilesSoundSystem() {
    Shutdown();
}

bool CMilesSoundSystem::Init() {
    const auto resources = GetSystemPtr<CResourceManager>();
    // The chain stops at the first failure, so no handler is registered when the mixer doesn't
    // start.
    return resources && Startup() &&
           resources->RegisterHandler(CreateObject<CMilesWavHandler>(this, resources->GetWorkers())) &&
           resources->RegisterHandler(CreateObject<CMilesMp3Handler>(this, resources->GetWorkers()));
}

bool CMilesSoundSystem::Startup() {
    // A second call keeps the running mixer, and with it the pools that sounds point to.
    if (m_pMixer) return true;
    if (platform::CMixer::GetVersion() != kMixerVersion) return false;
    m_pMixer = std::make_shared<platform::CMixer>();
    // With 64 free voices the pool gets 60 places. The streams' limit is fixed instead.
    m_sampleVoices = CVoicePool(m_pMixer->CountFreeVoices(platform::CMixer::kSampleVoice) - kSpareSampleVoices);
    m_streamVoices = CVoicePool(kStreamVoiceLimit);
    m_pMixer->OpenOutput();
    return true;
}

void CMilesSoundSystem::Shutdown() {
    // The member is already empty when the old sounds are released, so a listener that unregisters
    // a sound meanwhile doesn't disturb the list being destroyed.
    std::exchange(m_registry, {});
    // Sounds held elsewhere outlive the registry. Closing the pools takes their voices while the
    // mixer is still there.
    m_sampleVoices.Close();
    m_streamVoices.Close();
    // A movie that is still held keeps the mixer alive, but not the device.
    if (m_pMixer) std::exchange(m_pMixer, nullptr)->CloseOutput();
}

template <class Visit>
void CMilesSoundSystem::ForEachVoicedSound(Visit visit) {
    m_streamVoices.ForEachOwner(visit);
    m_sampleVoices.ForEachOwner(visit);
}

void CMilesSoundSystem::PauseAll(bool paused) {
    // A sound without a voice isn't reached and keeps the state it has.
    ForEachVoicedSound([&](CMilesSound& sound) { sound.SetPaused(paused); });
}

void CMilesSoundSystem::Update() {
    ORMO_CHECK_MAIN_THREAD();
    ForEachVoicedSound([](CMilesSound& sound) { sound.Advance(0); });
}

OrmoPtr<ISoundSeries> CMilesSoundSystem::CreateSoundSeries() {
    return CreateObject<CSoundSeries>();
}

OrmoPtr<ISound> CMilesSoundSystem::LoadSound(std::string_view fileName, bool asStream, bool flag) {
    ORMO_CHECK_MAIN_THREAD();
    const auto resources = GetSystemPtr<CResourceManager>();
    if (!resources) return nullptr;
    auto sound = QueryPtr<ISound>(asStream ? resources->LoadStream(fileName, flag) : resources->Load(fileName, flag));
    // The registry's reference keeps the sound loaded after the caller drops its own, until it is
    // unregistered or the system shuts down.
    RegisterSound(sound);
    return sound;
}

void CMilesSoundSystem::RegisterSound(ISound* sound) {
    // Null and sounds already listed are passed over, so loading one twice leaves a single entry.
    if (sound && std::ranges::count(m_registry, sound, &OrmoPtr<ISound>::Get) == 0) m_registry.emplace_back(sound);
}

void CMilesSoundSystem::UnregisterSound(ISound* sound) {
    // Its last release tells its listeners, who must find the registry in order.
    const OrmoPtr<ISound> keepAlive(sound);
    std::erase(m_registry, sound);
}

void CMilesSoundSystem::SetListenerMatrix(const CMatrix& matrix) {
    m_listener = matrix;
    // A matrix with a zero row keeps the last inverse.
    (void)m_listenerInverse.Invert(matrix);
}

CVector3 CMilesSoundSystem::GetListenerUp() const {
    return m_listener.GetUp();
}

CVector3 CMilesSoundSystem::GetListenerForward() const {
    return m_listener.GetAt();
}

CVector3 CMilesSoundSystem::GetListenerPosition() const {
    return m_listener.GetPos();
}

}  // namespace ormo
