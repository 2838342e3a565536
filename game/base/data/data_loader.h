/// The hub through which all the game's XML data is read. Whoever loads makes one, calls Init, binds what it needs and
/// loads; the application keeps one for its own files. Each load answers true or ends in a fatal error.
///
/// Every kind of data has its content handler and its load operation in a source file of its own, in the folder of
/// the manager that it fills.
#pragma once

#include <string_view>

#include "game/base/data/variable_loader.h"
#include "game/base/input/input_button.h"

namespace zb_skateboarding {

class CSoundLoader;
class CWorldLoader;

struct AnimationSet {
    OrmoPtr<IClump> model;
    OrmoPtr<CAnimManager> animations;
};

class CDataLoader : public virtual IObject {
public:
    /// Starts with fresh handlers and no bindings, and tells the engine how the skaters' skeleton mirrors.
    bool Init();

    /// The id of a trick's or an animation's name. An unknown name is fatal; FindNamedId forgives it.
    static int32_t GetAnimationId(std::string_view name);
    /// A key for a name of one character, else an action. An unknown name is fatal.
    static InputId GetEventId(std::string_view name);

    CVariableParser& GetVariables() { return m_variables->GetParser(); }
    CVariableParser& GetDataPathVariables() { return m_dataPathVariables->GetParser(); }
    CVariableParser& GetLevelVariables() { return m_levelVariables->GetParser(); }

    bool LoadDataPaths(std::string_view fileName) { return m_dataPathVariables->LoadFile(fileName); }
    bool LoadVariablesFile(std::string_view fileName) { return m_variables->LoadFile(fileName); }
    /// See `CVariableLoader::LoadUserFile`.
    bool LoadUserVariablesFile(std::string_view fileName) { return m_variables->LoadUserFile(fileName); }
    bool LoadVariablesBuffer(std::string_view text, std::string_view section = {}) {
        return m_variables->LoadBuffer(text, section);
    }

    /// Each of these fills the application's manager of that kind.
    bool LoadSounds(std::string_view fileName);
    bool LoadTracks(std::string_view fileName);
    bool LoadUnlockables(std::string_view fileName);
    bool LoadParticles(std::string_view fileName);
    bool LoadPickupLines(std::string_view fileName);
    bool LoadChallengeInfo(std::string_view fileName);
    bool LoadHallOfFameBuffer(std::string_view text);
    /// Adds to the bindings of that player's input manager.
    bool LoadControls(std::string_view fileName, uint32_t player = 0);
    /// Reads `directory` + `name` + ".xml": the scene, the grind edges, the ambient sound and the level's tunables.
    bool LoadLevel(std::string_view directory, std::string_view name);
    /// Builds a character's model (-1: the first player's) and reads its animations, then the default ones.
    AnimationSet LoadAnimationSet(std::string_view fileName, int32_t character);

private:
    OrmoPtr<CVariableLoader> m_variables;
    OrmoPtr<CVariableLoader> m_dataPathVariables;
    OrmoPtr<CVariableLoader> m_levelVariables;
    // These two carry state from one file to the next, and are made on first use.
    OrmoPtr<CSoundLoader> m_soundLoader;
    OrmoPtr<CWorldLoader> m_worldLoader;
};

/// A new loader, initialised.
OrmoPtr<CDataLoader> MakeDataLoader();

}  // namespace zb_skateboarding
