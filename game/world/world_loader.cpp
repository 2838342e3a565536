// A level's own file. Names are relative to its folder, and a spline's may hold wildcards.
//
//     <level>
//       <world_object name="park.osf" imagepath="textures/" type="osf"> the level's variables </world_object>
//       <splines> <spline name="splines/grind_*.spl" type="linear"/> (or "cubic") </splines>
//       <ambient_sound file="wind.wav"/>
//     </level>

#include <algorithm>

#include "engine/anim/spline/ispline.h"
#include "game/audio/sound_manager.h"
#include "game/base/data/data_loader.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/game_env.h"
#include "game/base/options/menu_options.h"
#include "game/base/util/game_util.h"
#include "game/base/util/resources.h"
#include "game/physics/grind/grind_manager.h"
#include "game/world/game_object_mgr.h"

namespace zb_skateboarding {
namespace {

// Stands in for the name in the tag when the game mode is head to head. The level's directory
// still goes in front, so each level folder used in that mode needs a file of this name.
constexpr std::string_view kTwoPlayerScene = "nei_multi_pickups.osf";

void LoadScene(const CXmlTag& tag) {
    Level& level = Env().GetLevel();
    level.objects = CreateObject<CGameObjectMgr>();
    // GetText gives a string_view, which need not end in a zero. The %s below does need that,
    // hence the copy.
    const std::string type(tag.GetText("type"));
    if (type != "osf") FatalError("%s error: unsupported world_object type=\"%s\"\n", GetXmlFileName(), type.c_str());
    const bool twoPlayers = MenuOptions().GetGameMode() == kGameModeHeadToHead;
    Env().LoadLevelScene(level.directory + std::string(twoPlayers ? kTwoPlayerScene : tag.GetText("name")));
}

// Unlike the scene and the splines, the file is looked up under the audio path and not in the
// level's folder: "wind.wav" becomes the audio path followed by "Sfx/wind.wav".
void LoadAmbientSound(const CXmlTag& tag) {
    const OrmoPtr<CSoundData> sound = CreateObject<CSoundData>(/*looping=*/true);
    sound->AddSlot(Env().GetPaths().m_strAudioPath + "Sfx/" + std::string(tag.GetText("file")));
    Env().GetSoundManager()->SetAmbientSound(sound);
}

// Keeps the first mention of a file and its place in the list. With "grind_*.spl" followed by
// "grind_1.spl", the second adds nothing if the first has already matched it. A name without
// wildcards goes in without a look at the disk.
void AppendNewFiles(std::vector<std::string>& files, const std::string& pattern) {
    const bool hasWildcard = pattern.find_first_of("*?") != std::string::npos;
    for (const std::string& file : hasWildcard ? ListFiles(pattern) : std::vector{pattern}) {
        if (std::ranges::find(files, file) == files.end()) files.push_back(file);
    }
}

// The level's grind manager has to exist by now; the opening splines tag makes it.
template <class Edge>
void BuildEdges(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        const OrmoPtr<Edge> edge = CreateObject<Edge>();
        edge->BuildFromSpline(*LoadTyped<ISpline>(file, "an ISpline"));
        edge->SetNameFromFile(file);
        Env().GetLevel().grindManager->AddEdge(edge);
    }
}

}  // namespace

// Gathers file names while the spline tags go by and builds the edges at the closing splines tag.
// CDataLoader keeps one loader for all levels.
class CWorldLoader : public CXMLLoader {
public:
    void EndElement(std::string_view name) override {
        if (name != "splines") return;
        // The exchange leaves the member empty for the next level, which would otherwise build
        // these files again. Cubic edges are added before linear ones, whatever their order in the
        // file.
        BuildEdges<CGrindSpline>(std::exchange(m_cubicFiles, {}));
        BuildEdges<CGrindLineList>(std::exchange(m_linearFiles, {}));
    }

private:
    void OnElement(const CXmlTag& tag) override {
        if (tag.Is("world_object")) LoadScene(tag);
        if (tag.Is("splines")) Env().GetLevel().grindManager = CreateObject<CGrindManager>();
        if (tag.Is("spline")) CollectSpline(tag);
        if (tag.Is("ambient_sound")) LoadAmbientSound(tag);
    }

    // A type other than "cubic" or "linear" adds nothing and reports nothing.
    void CollectSpline(const CXmlTag& tag) {
        const std::string path = Env().GetLevel().directory + std::string(tag.GetText("name"));
        const std::string_view type = tag.GetText("type");
        if (type == "cubic") AppendNewFiles(m_cubicFiles, path);
        if (type == "linear") AppendNewFiles(m_linearFiles, path);
    }

    std::vector<std::string> m_cubicFiles;
    std::vector<std::string> m_linearFiles;
};

bool CDataLoader::LoadLevel(std::string_view directory, std::string_view name) {
    // Set before parsing, because the tag handlers put it in front of the names they read. Nothing
    // inserts a separator, so the directory must end with one.
    Env().GetLevel().directory = directory;
    const std::string path = std::string(directory) + std::string(name) + ".xml";
    if (!m_worldLoader) m_worldLoader = CreateObject<CWorldLoader>();
    // The file is read twice, first for its elements and then for the level's variables. The
    // second reading is skipped when the first fails.
    return ParseXmlFile(*m_worldLoader, path) && m_levelVariables->LoadFile(path, "world_object");
}

}  // namespace zb_skateboarding
