// The music tracks in "variables.xml".

#include "game/audio/music_manager.h"
#include "game/base/data/xml_loader.h"
#include "game/base/game_env.h"
#include "game/base/util/resources.h"

namespace zb_skateboarding {
namespace {

// Hands each "track" or "challenge_track" element to the manager's AddTrack and passes over other
// elements.
class CTracksLoader : public CXMLLoader {
public:
    explicit CTracksLoader(CMusicManager& music) : m_music(music) {}

private:
    void OnElement(const CXmlTag& tag) override {
        const bool isChallenge = tag.Is("challenge_track");
        if (!(isChallenge || tag.Is("track"))) return;
        // With the default folder, a path of "songs/one" is checked as "assets/songs/one.mp3",
        // while AddTrack gets the bare "songs/one".
        const std::string file = Env().GetPaths().m_strAudioPath + std::string(tag.GetText("path")) + ".mp3";
        if (!DataFileExists(file)) tag.Fail("names the song \"" + file + "\", which isn't there");
        m_music.AddTrack(tag.GetText("name"), tag.GetText("title"), tag.GetText("path"),
                         isChallenge ? kTrackListChallenge : kTrackListNormal, tag.Find("lockedName").value_or(""));
    }

    CMusicManager& m_music;
};

}  // namespace

bool CMusicManager::LoadTracks(std::string_view fileName) {
    // The temporary loader lives until the end of this statement, so its reference to the manager
    // can't outlast the parse.
    return ParseSettingsFile(*CreateObject<CTracksLoader>(*this), fileName);
}

}  // namespace zb_skateboarding
