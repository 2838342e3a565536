/// Puts the data saver's questions to the player as a modal dialog, in the menus or in the game.
#pragma once

#include <functional>
#include <string>

#include "game/menu/sbmenu/fwd.h"
#include "game/save/storage/ids_dialog_system.h"

namespace sbmenu {

class CSB_DSDialogSystem : public IDSDialogSystem {
public:
    /// While `canAsk` answers false nobody would see a dialog, so every question is refused or given up, and that is
    /// reported (see `ReportProblem`).
    CSB_DSDialogSystem(CMenuSubsys& menus, std::string scenePath, std::function<bool()> canAsk);

    [[nodiscard]] bool Show(std::string_view message, std::span<const DSAnswer> answers,
                            int32_t selectedButton) override;
    int32_t GetAnswer() override;
    void Close() override;

    /// For the dialog.
    void SetAnswer(int32_t button) { m_answer = button; }
    /// The answer that does no harm, as Escape gives it: NO to a question, GIVE UP after a failure, or the only OK.
    void Refuse();

private:
    void AnswerForNobody();

    CMenuSubsys& m_menus;
    std::string m_scenePath;
    std::function<bool()> m_canAsk;
    std::string m_message;
    std::span<const DSAnswer> m_answers;
    int32_t m_answer = kNoButton;
    int32_t m_harmlessAnswer = 0;
    bool m_isOpen = false;
};

}  // namespace sbmenu
