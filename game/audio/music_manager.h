/// The music: two shuffled lists of streamed tracks, or one file over and over, dipping while a character speaks.
/// Nothing plays while the application's sound switch is off.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/container/sorted_vector_map.h"
#include "engine/core/system/random.h"
#include "game/base/fwd.h"

namespace ormo {
class ISound;
class ISoundSystem;
}  // namespace ormo

namespace zb_skateboarding {

enum TrackList : int32_t { kTrackListNormal, kTrackListChallenge, kTrackListCount };

class CMusicManager : public virtual IObject {
public:
    ~CMusicManager() override;

    /// The shuffle draws from a generator of its own, seeded like the engine's: a track ends by the sound card's clock,
    /// and a draw for it from the engine's generator would make a recorded run go its own way. Before Update and
    /// SetPaused.
    [[nodiscard]] bool Init();
    /// Adds the "track" and "challenge_track" elements of a file such as "variables.xml".
    [[nodiscard]] bool LoadTracks(std::string_view fileName);
    /// Every frame, paused or not: it also updates the engine's sound system.
    void Update(float seconds);

    /// `file` lies under the audio folder and lacks its ".mp3". With a `lockName` the track waits for UnlockTrack.
    void AddTrack(std::string_view name, std::string_view title, std::string_view file, TrackList list,
                  std::string_view lockName = {});
    void UnlockTrack(std::string_view lockName);
    /// Files the tracks of `lockName` as waiting or as playable, as a loaded tour has them. Reshuffles only when one
    /// moves.
    void SetTrackLocked(std::string_view lockName, bool locked);
    [[nodiscard]] bool IsTrackLocked(std::string_view lockName) const;
    /// Where the next track comes from.
    void SetTrackList(TrackList list) { m_iTrackList = list; }

    /// A track that doesn't load leaves silence until the next call.
    void PlayNextTrack();
    /// Counts the tracks that PlayNextTrack has started, so that the HUD can name each new one.
    uint32_t GetTrackStarts() const { return m_uiTrackStarts; }
    /// The last track that PlayNextTrack started; empty before the first.
    std::string_view GetTrackName() const { return m_strTrackName; }
    std::string_view GetTrackTitle() const { return m_strTrackTitle; }
    /// Repeats one file, given by its whole path, until it is stopped or replaced. One that doesn't load is fatal.
    void PlayFile(std::string_view file);
    void StopTrack();
    /// Pauses or resumes every sound of the engine, not just the music.
    void SetPaused(bool paused);
    /// Follows a change of the music volume option at once.
    void ApplyVolume();
    /// While somebody speaks the music fades to a share of its volume; speech says when.
    void SetDucked(bool ducked) { m_bDucked = ducked; }

    /// Null while there is no music.
    ISound* GetStream() const { return m_pStream; }

private:
    struct Track {
        std::string name;
        std::string title;
        std::string path;
        std::string lockName;  ///< Empty for a track that was never locked.
    };

    void Shuffle();
    const Track& PickNextTrack();
    void FadeVolume(float seconds);

    OrmoPtr<ISoundSystem> m_pSoundSystem;
    OrmoPtr<IRandom> m_pRandom = CreateObject<CRandom>();  ///< Seeded again by Init.
    OrmoPtr<ISound> m_pStream;
    std::array<std::vector<Track>, kTrackListCount> m_trackLists;
    std::array<SortedVectorMap<std::string, Track>, kTrackListCount> m_lockedTracks;
    std::vector<uint32_t> m_playOrder;
    int32_t m_iOrderPos = -1;
    TrackList m_iTrackList = kTrackListNormal;
    std::string m_strCurrentFile;  ///< The file that repeats; empty for a track.
    std::string m_strTrackName, m_strTrackTitle;
    uint32_t m_uiTrackStarts = 0;
    bool m_bPaused = false;
    bool m_bDucked = false;
};

}  // namespace zb_skateboarding
