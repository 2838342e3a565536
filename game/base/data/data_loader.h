/// The reading of the game's variables files, and the names that every data file uses. Whoever loads makes one, calls
/// Init, binds what it needs and loads; the application keeps one for its own files and the level's tunables. Each
/// load answers true or ends in a fatal error.
///
/// The other kinds of data are read by the manager that they fill, each with its content handler in a source file of
/// its own in that manager's folder: the sounds and the tracks, the unlockables, the bindings, the particles, the
/// level's file, a character's animations, the HUD's pickup lines.
#pragma once

#include <string_view>

#include "game/base/data/variable_loader.h"
#include "game/base/input/input_button.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {

class CDataLoader : public virtual IObject {
public:
    /// Starts with fresh handlers and no bindings, and tells the engine how the skaters' skeleton mirrors.
    [[nodiscard]] bool Init();

    /// The id of a trick's or an animation's name. An unknown name is fatal; FindNamedId forgives it.
    static int32_t GetAnimationId(std::string_view name);
    /// A key for a name of one character, else an action. An unknown name is fatal.
    static InputId GetEventId(std::string_view name);

    /// These and the loads below only after Init.
    CVariableParser& GetVariables() {
        ORMO_CHECK_MSG(m_variables, "call Init before binding");
        return m_variables->GetParser();
    }
    CVariableParser& GetDataPathVariables() {
        ORMO_CHECK_MSG(m_dataPathVariables, "call Init before binding");
        return m_dataPathVariables->GetParser();
    }
    CVariableParser& GetLevelVariables() {
        ORMO_CHECK_MSG(m_levelVariables, "call Init before binding");
        return m_levelVariables->GetParser();
    }

    [[nodiscard]] bool LoadDataPaths(std::string_view fileName) {
        ORMO_CHECK_MSG(m_dataPathVariables, "call Init before loading");
        return m_dataPathVariables->LoadFile(fileName);
    }
    [[nodiscard]] bool LoadVariablesFile(std::string_view fileName) {
        ORMO_CHECK_MSG(m_variables, "call Init before loading");
        return m_variables->LoadFile(fileName);
    }
    /// See `CVariableLoader::LoadUserFile`.
    [[nodiscard]] bool LoadUserVariablesFile(std::string_view fileName) {
        ORMO_CHECK_MSG(m_variables, "call Init before loading");
        return m_variables->LoadUserFile(fileName);
    }
    [[nodiscard]] bool LoadVariablesBuffer(std::string_view text, std::string_view section = {}) {
        ORMO_CHECK_MSG(m_variables, "call Init before loading");
        return m_variables->LoadBuffer(text, section);
    }

    /// Only the elements of `section`, such as a level file's "world_object".
    [[nodiscard]] bool LoadLevelVariablesFile(std::string_view fileName, std::string_view section) {
        ORMO_CHECK_MSG(m_levelVariables, "call Init before loading");
        return m_levelVariables->LoadFile(fileName, section);
    }

private:
    OrmoPtr<CVariableLoader> m_variables;
    OrmoPtr<CVariableLoader> m_dataPathVariables;
    OrmoPtr<CVariableLoader> m_levelVariables;
};

/// A new loader, initialised.
OrmoPtr<CDataLoader> MakeDataLoader();

}  // namespace zb_skateboarding
