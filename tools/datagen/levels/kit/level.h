/// A level in the making. Add pieces (pieces.h, props.h) and objects (level_objects.h), then finish it:
///
///     CLevel level(output, {.name = "yard", .title = "The Yard", .size = {4000, 3000}});
///     level.Add(Ground({{{-2000, -1500}, {2000, 1500}, kPaving}}));
///     level.Add(QuarterPipe(kWood, 800), {{0, 0, 1200}});
///     level.Add(Rail(kRed, Straight(900)), {{500, 0, 0}, 90}, "long_rail");
///     AddPowerUp(level, "rocket", {-500, 0, 0});
///     level.Finish();
///
/// Everything goes into "worlds/<name>/". Keep coordinates within 20,000.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "tools/datagen/levels/kit/light_probe.h"
#include "tools/datagen/levels/kit/piece.h"
#include "tools/datagen/levels/kit/sky.h"
#include "tools/datagen/modelling/scene.h"

namespace datagen::levels {

struct LevelInfo {
    std::string name;
    std::string title;
    std::string description;
    std::string lockedDescription;
    /// Of the part that is skated, in x and z, centred on the origin. It gets a barrier round it, and fine shadows.
    Vec2 size;
    Place start;
    float resetHeight = -1000;  ///< A skater who falls below it starts again.
    Lighting lighting;
    Sky sky;
    float fogDistance = 5000;  ///< Where fog begins; it is complete at the sight distance, 11,000 or more.
    /// The lowest ground round the level, past which the sky shows: its height, and how far past the barrier it
    /// reaches at the least. The defaults are those of `Outskirts` round the barrier.
    float groundHeight = 0;
    float groundReach = kOutskirtsReach;
    size_t triangleBudget = 36000;  ///< What the pieces leave of it goes into shadows.
};

/// A level has a scene for each.
enum class Game { kOnePlayer, kTwoPlayers };

class CLevel {
public:
    CLevel(COutput& output, LevelInfo info);

    /// Challenges know an edge as "grind_<name>" or "coping_<name>", with "_2" and so on after the first of that name.
    void Add(const Piece& piece, const Place& place = {}, std::string_view name = "edge");

    const LevelInfo& GetInfo() const { return m_info; }
    /// The parent of "objects", and the place for challenges and cut scenes.
    CSceneObject& GetRoot(Game game) { return *GetScene(game).root; }
    /// The group whose children the game turns into level objects by their names.
    CSceneObject& GetObjects(Game game) { return *GetScene(game).objects; }
    /// "<prefix>_01", then "<prefix>_02", and so on.
    std::string MakeName(std::string_view prefix);
    /// How many names MakeName has made of it.
    int CountNames(const std::string& prefix) const {
        return m_nameCounts.contains(prefix) ? m_nameCounts.at(prefix) : 0;
    }

    /// From the data folder, ending in '/'.
    std::string GetFolder() const { return "worlds/" + m_info.name + "/"; }
    /// Into the level's folder.
    void Write(const std::string& fileName, const Bytes& bytes) { m_output.Write(GetFolder() + fileName, bytes); }
    /// Answers the file's name, which gives the game the edge's name and kind.
    std::string WriteEdge(const Edge& edge, std::string_view name);

    /// Bakes the light and writes everything.
    void Finish();
    /// After Finish: another level in the same folder and on the same ground, with the objects added since.
    void WriteVariant(const std::string& name);

private:
    struct Scene {
        CScene file;
        CSceneObject* root = nullptr;
        CSceneObject* objects = nullptr;
    };

    Scene& GetScene(Game game) { return m_scenes[static_cast<size_t>(game)]; }
    void StartScene(Scene& scene) const;
    void WriteWorlds();
    void WriteTextures(const Mesh& mesh);
    void WriteLevelFile(const std::string& name);
    /// In degrees below the horizon.
    float FindLowestSkyShown() const;

    COutput& m_output;
    LevelInfo m_info;
    Piece m_whole;
    float m_highestEdge = 0;
    XmlElement m_splines{"splines"};
    std::array<Scene, 2> m_scenes;
    std::map<std::string, int> m_nameCounts;
};

}  // namespace datagen::levels
