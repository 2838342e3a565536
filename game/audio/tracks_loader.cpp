// The music tracks in "variables.xml".

#include "game/audio/music_manager.h"
#include "game/base/data/data_loader.h"
#include "game/base/game_env.h"

namespace zb_skateboarding {
namespace {

class CTracksLoader : public CXMLLoader {
    void OnElement(const CXmlTag& tag) override {
        const bool isChallenge = tag.Is("challenge_track");
        CMusicManager* music = FindEnv() ? Env().GetMusicManager() : nullptr;
        if (!music || !(isChallenge || tag.Is("track"))) return;
        music->AddTrack(tag.GetText("name"), tag.GetText("title"), tag.GetText("path"),
                        isChallenge ? kTrackListChallenge : kTrackListNormal, tag.Find("lockedName").value_or(""));
    }
};

}  // namespace

bool CDataLoader::LoadTracks(std::string_view fileName) {
    return ParseXmlFile(*CreateObject<CTracksLoader>(), fileName);
}

}  // namespace zb_skateboarding
