/*
 * Keeps one stream going and finds its successor when it ends. Update drives this: a stream that
 * no longer plays is followed by the next shuffled track or, when m_strCurrentFile is set, by the
 * same file again. Both ways of playing go through StopTrack, which drops the stream and the file
 * name together. Locked tracks lie in maps of their own, outside the lists that PickNextTrack
 * chooses from.
 */
#include "game/audio/music_manager.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "engine/audio/isound.h"
#include "engine/audio/sound_system.h"
#include "engine/core/system/random.h"
#include "engine/core/system/system.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/scene_manager.h"
#include "game/base/game_env.h"
#include "game/base/options/sound_options.h"
#include "game/base/util/resources.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {
namespace {

constexpr float kDuckedShare = 0.4f;  // Of the music's volume, while somebody speaks.
// At full music volume a dip from 1 to 0.4 takes 0.6 / 1.1, about 0.55 seconds, and the way back
// about twice as long.
constexpr float kDuckSpeed = 1.1f;    // Volume per second.
constexpr float kRecoverSpeed = 0.55f;

float GetTargetVolume(bool ducked) {
    return SoundOptions().GetVolumeScale(kMusic) * (ducked ? kDuckedShare : 1);
}

}  // namespace

CMusicManager::~CMusicManager() {
    StopTrack();
}

bool CMusicManager::Init() {
    m_pSoundSystem = GetSystemPtr<CMilesSoundSystem>();
    m_pRandom->SetSeed(GetSystemPtr<CSystem>()->GetRandom()->GetSeed());
    m_iOrderPos = -1;
    // The listener captures nothing and looks the manager up at each call, so it does no harm when
    // it outlives the manager or the environment.
    SoundOptions().SetMusicVolumeListener([] {
        if (CMusicManager* music = FindEnv() ? Env().Find<CMusicManager>() : nullptr) music->ApplyVolume();
    });
    return m_pSoundSystem && GetSystemPtr<CSceneManager>();
}

void CMusicManager::Update(float seconds) {
    ORMO_CHECK_MSG(m_pSoundSystem, "call Init before Update");
    m_pSoundSystem->Update();
    // Without a stream nothing starts by itself: silence lasts until PlayNextTrack or PlayFile is
    // called.
    if (m_bPaused || !m_pStream) return;
    if (m_pStream->IsPlaying()) {
        FadeVolume(seconds);
    } else if (m_strCurrentFile.empty()) {
        PlayNextTrack();
    } else {
        PlayFile(m_strCurrentFile);
    }
}

void CMusicManager::AddTrack(std::string_view name, std::string_view title, std::string_view file, TrackList list,
                             std::string_view lockName) {
    // A second track with the same list and lock name replaces the first, while tracks without a
    // lock name pile up.
    Track& track = lockName.empty() ? m_trackLists[list].emplace_back() : m_lockedTracks[list][lockName];
    track = {std::string(name), std::string(title), Env().GetPaths().m_strAudioPath + std::string(file),
             std::string(lockName)};
}

void CMusicManager::UnlockTrack(std::string_view lockName) {
    for (const TrackList list : {kTrackListNormal, kTrackListChallenge}) {
        // The track keeps its lock name in the playable list, by which SetTrackLocked can find it
        // again.
        if (Track* track = m_lockedTracks[list].Find(lockName)) m_trackLists[list].push_back(std::move(*track));
        m_lockedTracks[list].Erase(lockName);
    }
    Shuffle();
}

void CMusicManager::SetTrackLocked(std::string_view lockName, bool locked) {
    // Tracks that were never locked have an empty lock name, so an empty one would match them.
    if (lockName.empty()) return;
    bool moved = false;
    for (const TrackList list : {kTrackListNormal, kTrackListChallenge}) {
        std::vector<Track>& playable = m_trackLists[list];
        if (!locked) {
            moved |= m_lockedTracks[list].Find(lockName) != nullptr;
            continue;
        }
        const auto track = std::ranges::find(playable, lockName, &Track::lockName);
        if (track == playable.end()) continue;
        m_lockedTracks[list][lockName] = std::move(*track);
        playable.erase(track);
        moved = true;
    }
    if (!moved) return;
    locked ? Shuffle() : UnlockTrack(lockName);
}

bool CMusicManager::IsTrackLocked(std::string_view lockName) const {
    return std::ranges::any_of(m_lockedTracks, [&](const auto& locked) { return locked.Find(lockName) != nullptr; });
}

void CMusicManager::PlayNextTrack() {
    if (!Env().GetSwitches().sound || m_trackLists[m_iTrackList].empty()) return;
    // The reference points into the track list, which StopTrack leaves alone. The order has moved
    // on even if the load below fails, so the next call tries another place.
    const Track& track = PickNextTrack();
    StopTrack();
    m_pStream = QueryPtr<ISound>(GetSystemPtr<CResourceManager>()->LoadStream(track.path + ".mp3"));
    if (!m_pStream) return;
    ApplyVolume();
    m_pStream->Run();
    m_strTrackName = track.name;
    m_strTrackTitle = track.title;
    ++m_uiTrackStarts;
}

void CMusicManager::PlayFile(std::string_view file) {
    if (!Env().GetSwitches().sound) return;
    std::string path(file);  // `file` may be the current one, which stopping forgets.
    StopTrack();
    m_pStream = QueryPtr<ISound>(LoadResourceStreamOrFail(path));
    RequireResourceKind(m_pStream, path, "an ISound");
    m_strCurrentFile = std::move(path);
    m_pStream->SetLoopCount(kStreamLoopForever);
    ApplyVolume();
    m_pStream->Run();
}

void CMusicManager::StopTrack() {
    m_strCurrentFile.clear();
    if (m_pStream) std::exchange(m_pStream, nullptr)->Stop();
}

void CMusicManager::SetPaused(bool paused) {
    ORMO_CHECK_MSG(m_pSoundSystem, "call Init before SetPaused");
    m_bPaused = paused;
    m_pSoundSystem->PauseAll(paused);
}

void CMusicManager::ApplyVolume() {
    if (m_pStream) m_pStream->SetVolume(GetTargetVolume(m_bDucked));
}

/// One order serves both lists, so it is as long as the longer.
void CMusicManager::Shuffle() {
    m_playOrder.resize(std::max(m_trackLists[kTrackListNormal].size(), m_trackLists[kTrackListChallenge].size()));
    std::iota(m_playOrder.begin(), m_playOrder.end(), 0);
    // Each place swaps with a random one from 0 up to itself, which makes every order equally
    // likely given an even generator.
    for (uint32_t place = 1; place < m_playOrder.size(); ++place) {
        std::swap(m_playOrder[place], m_playOrder[m_pRandom->NextInt(place + 1)]);
    }
}

const CMusicManager::Track& CMusicManager::PickNextTrack() {
    const std::vector<Track>& tracks = m_trackLists[m_iTrackList];
    const auto count = static_cast<int32_t>(tracks.size());
    const auto getCurrent = [&]() -> const Track* {
        if (m_iOrderPos < 0 || m_iOrderPos >= count) return nullptr;
        const uint32_t entry = m_playOrder[m_iOrderPos];
        // The order may be made for the longer list. With 5 normal and 3 challenge tracks, entry 4
        // lies past the challenge list and plays its track 0.
        return &tracks[entry < tracks.size() ? entry : 0];
    };

    const Track* last = getCurrent();
    // Steps on until the track differs from the last one, which a fresh shuffle could otherwise
    // put first again. A single track has to be let through, or the loop would never end.
    do {
        const bool isFirst = m_iOrderPos++ < 0;
        // The order is made anew at the first pick, at the end of the list, and when AddTrack has
        // made the list longer than the order, since AddTrack doesn't shuffle.
        if (isFirst || m_iOrderPos >= count || m_playOrder.size() < tracks.size()) {
            Shuffle();
            m_iOrderPos = 0;
        }
    } while (count > 1 && getCurrent() == last);
    return *getCurrent();
}

void CMusicManager::FadeVolume(float seconds) {
    const bool ducked = m_bDucked;
    const float target = GetTargetVolume(ducked);
    const float volume = m_pStream->GetVolume();
    // Each direction moves the volume one way and stops at the target, so a long frame can't
    // overshoot it.
    if (ducked && volume > target) m_pStream->SetVolume(std::max(target, volume - kDuckSpeed * seconds));
    if (!ducked && volume < target) m_pStream->SetVolume(std::min(target, volume + kRecoverSpeed * seconds));
}

}  // namespace zb_skateboarding
