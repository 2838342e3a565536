// A level's own file. Names are relative to its folder, and a spline's may hold wildcards.
//
//     <level>
//       <world_object name="park.osf" imagepath="textures/" type="osf"> the level's variables </world_object>
//       <splines> <spline name="splines/grind_*.spl" type="linear"/> (or "cubic") </splines>
//       <ambient_sound file="wind.wav"/>
//       <crown x="0" y="470" z="0" radius="190"/> (centimetres; as many as there are)
//     </level>

#include "game/world/level_file.h"

#include <algorithm>

#include "engine/core/io/path.h"
#include "engine/core/io/text.h"
#include "engine/render/animation/ispline.h"
#include "engine/resource/iresource_manager.h"
#include "engine/scene/file/iobject_scene_file.h"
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

constexpr std::string_view kTwoPlayerScene = "nei_multi_pickups.osf";
constexpr int32_t kSortedRenderList = 3;

/// Where the binary form of a scene would stand beside its file.
std::string GetBinaryScenePath(const std::string& scenePath) {
    return scenePath.substr(0, GetExtensionPos(scenePath)) + ".osb";
}

/// The binary form beside the scene's file, when there is one, else the file itself.
void LoadScene(LevelFile& file, const std::string& scenePath) {
    file.sceneName = scenePath;
    const std::string binaryPath = GetBinaryScenePath(scenePath);
    file.scene = Env().GetResourceManager()->LoadAs<IObjectSceneFile>(binaryPath);
    const bool binary = file.scene;
    if (!binary) file.scene = Env().GetResourceManager()->LoadAs<IObjectSceneFile>(scenePath);
    CheckEngineErrorIn(binary ? binaryPath : scenePath);  // such as a world or a model that the scene names
    if (!file.scene) file.scene = LoadTyped<IObjectSceneFile>(scenePath, "an IObjectSceneFile");
    MenuOptions().ResetTokenCount();

    file.scene->SetUseRenderLists(true);
    file.scene->SetRenderListFlags(kSortedRenderList, kSortByBoxCentre);
    file.world = FindWorldComponent(*file.scene);
    if (!file.world) FatalError("Error: no world component found at scene root!");
}

void LoadAmbientSound(const CXmlTag& tag) {
    const OrmoPtr<CSoundData> sound = CreateObject<CSoundData>(/*looping=*/true);
    const std::string path = Env().GetPaths().m_strAudioPath + "Sfx/" + std::string(tag.GetText("file"));
    if (!SoundFileExists(path))
        ReportXmlFault(Format("element \"ambient_sound\" names the file \"%s\", which isn't there.", path.c_str()));
    sound->AddSlot(path);
    Env().Get<CSoundManager>().SetAmbientSound(sound);
}

void AppendNewFiles(std::vector<std::string>& files, const std::string& pattern) {
    const bool hasWildcard = pattern.find_first_of("*?") != std::string::npos;
    for (const std::string& file : hasWildcard ? ListFiles(pattern) : std::vector{pattern}) {
        if (std::ranges::find(files, file) == files.end()) files.push_back(file);
    }
}

template <class Edge>
void BuildEdges(CGrindManager& grinds, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        const OrmoPtr<Edge> edge = CreateObject<Edge>();
        edge->BuildFromSpline(*LoadTyped<ISpline>(file, "an ISpline"));
        edge->SetNameFromFile(file);
        grinds.AddEdge(edge);
    }
}

/// A tree's crown, which the camera keeps out of: within a kilometre of the level's middle, and no larger than a
/// level's tallest tree.
constexpr NumberRange kCrownPlaces{-100'000, 100'000, "centimeters"};
constexpr NumberRange kCrownRadii{1, 5000, "centimeters"};

class CLevelFileLoader : public CXMLLoader {
public:
    explicit CLevelFileLoader(std::string_view directory) : m_directory(directory) {}

    LevelFile TakeFile() { return std::exchange(m_file, {}); }

    void EndElement(std::string_view name) override {
        if (name != "splines") return;
        BuildEdges<CGrindSpline>(*m_file.grindManager, std::exchange(m_cubicFiles, {}));
        BuildEdges<CGrindLineList>(*m_file.grindManager, std::exchange(m_linearFiles, {}));
    }

private:
    void OnElement(const CXmlTag& tag) override {
        if (tag.Is("world_object")) ReadWorldObject(tag);
        if (tag.Is("splines")) m_file.grindManager = CreateObject<CGrindManager>();
        if (tag.Is("spline")) CollectSpline(tag);
        if (tag.Is("ambient_sound")) LoadAmbientSound(tag);
        if (tag.Is("crown")) ReadCrown(tag);
    }

    void ReadCrown(const CXmlTag& tag) {
        const CVector3 centre{tag.GetFloat("x", kCrownPlaces), tag.GetFloat("y", kCrownPlaces),
                              tag.GetFloat("z", kCrownPlaces)};
        m_file.crowns.push_back({centre, tag.GetFloat("radius", kCrownRadii)});
    }

    void ReadWorldObject(const CXmlTag& tag) {
        m_file.objects = CreateObject<CGameObjectMgr>();
        const std::string type(tag.GetText("type"));
        if (type != "osf")
            FatalError("%s error: unsupported world_object type=\"%s\"\n", GetXmlFileName(), type.c_str());
        const bool twoPlayers = MenuOptions().GetGameMode() == kGameModeHeadToHead;
        const std::string path = m_directory + std::string(twoPlayers ? kTwoPlayerScene : tag.GetText("name"));
        if (!DataFileExists(path) && !DataFileExists(GetBinaryScenePath(path)))
            tag.Fail("names the scene \"" + path + "\", which isn't there");
        LoadScene(m_file, path);
    }

    void CollectSpline(const CXmlTag& tag) {
        const std::string path = m_directory + std::string(tag.GetText("name"));
        const std::string_view type = tag.GetText("type");
        if (type == "cubic") AppendNewFiles(m_cubicFiles, path);
        if (type == "linear") AppendNewFiles(m_linearFiles, path);
    }

    std::string m_directory;
    LevelFile m_file;
    std::vector<std::string> m_cubicFiles;
    std::vector<std::string> m_linearFiles;
};

}  // namespace

LevelFile ReadLevelFile(std::string_view directory, std::string_view name, CDataLoader& loader) {
    const std::string path = std::string(directory) + std::string(name) + ".xml";
    const OrmoPtr<CLevelFileLoader> reader = CreateObject<CLevelFileLoader>(directory);
    // Shipped data: a fault in it is fatal.
    if (ParseXmlFile(*reader, path)) (void)loader.LoadLevelVariablesFile(path, "world_object");
    return reader->TakeFile();
}

}  // namespace zb_skateboarding
