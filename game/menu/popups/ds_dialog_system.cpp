/*
 * Puts a saved-games question on screen as a modal dialog and lets the caller poll for the answer.
 * Show stores the question and opens the dialog, which writes the chosen button back through
 * SetAnswer or Refuse but does not close itself. GetAnswer returns kNoButton until then, and
 * closes the dialog once it finds an answer. The answer is an index into the answers given to
 * Show, not a DSAnswer. When `canAsk` says that nobody can see a dialog, the harmless answer is
 * filled in instead.
 */
#include "game/menu/popups/ds_dialog_system.h"

#include <algorithm>

#include "engine/core/io/text.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/menu/sbmenu/menu_subsys.h"
#include "game/menu/sbmenu/popup_layer.h"

namespace sbmenu {
namespace {

// Indexed by the DSAnswer value, so the order has to follow that enum.
constexpr std::string_view kLabels[] = {"OK", "YES", "NO", "GIVE UP", "TRY AGAIN"};
constexpr std::string_view kSingleButton[] = {"button1of1"};
constexpr std::string_view kButtonPair[] = {"button1of2", "button2of2"};

class CSB_DSModalDialog : public CModalDialog {
public:
    CSB_DSModalDialog(CSB_DSDialogSystem& system, std::string scenePath, std::string_view message,
                      std::span<const DSAnswer> answers, int32_t selected)
        : CModalDialog("SBDSDialog", std::move(scenePath)), m_system(system), m_message(message), m_answers(answers) {
        // The layout has places for one or two buttons, so `answers` must hold one or two entries.
        m_buttons = answers.size() == 1 ? std::span<const std::string_view>(kSingleButton) : kButtonPair;
        // A preselection outside the buttons is pulled in: 1 with a single button becomes 0, and
        // so does -1.
        m_selected = std::clamp(selected, 0, GetButtonCount() - 1);
    }

    bool UseTransitions() const override { return false; }

    void Enter(bool asScreen) override {
        CModalDialog::Enter(asScreen);
        SkipTransition();
        SetElementCaption("caption", "SAVED GAMES");
        SetElementCaption("textArea", m_message);
        SetGroupVisible("oneButtonGroup", GetButtonCount() == 1);
        SetGroupVisible("twoButtonGroup", GetButtonCount() == 2);
        for (int32_t button = 0; button < GetButtonCount(); ++button) {
            SetElementCaption(m_buttons[button], kLabels[m_answers[button]]);
        }
        // Selecting the button that is selected already still sets its frame, which lights it when
        // the dialog opens.
        Select(m_selected);
    }

    void Exit() override {
        CModalDialog::Exit();
        SkipTransition();
    }

    void OnMenuAction(MenuAction action, uint32_t) override {
        // Accept confirms too, since it does so everywhere else.
        if (action == kActionCancel || action == kActionAccept) m_system.SetAnswer(m_selected);
        // Escape backs out of a question, as it does of every popup: with the answer that does no harm.
        if (action == kActionPause) m_system.Refuse();
        // Adding the count less one steps back without going below zero: from button 0 of two, 0 +
        // 2 - 1 = 1. With a single button it stays at 0.
        if (action == kActionUp || action == kActionLeft) Select(m_selected + GetButtonCount() - 1);
        if (action == kActionDown || action == kActionRight) Select(m_selected + 1);
    }

    /// The highlight always shows what a key would answer.
    void OnElementRollover(const Rollover& rollover) override {
        CModalDialog::OnElementRollover(rollover);
        // Over an element that is no button the current one is selected again, so the highlight
        // stays where a key would answer.
        Select(FindButton(rollover.element.GetName()).value_or(m_selected));
    }

    void OnButtonPressed(std::string_view name) override {
        if (const auto button = FindButton(name)) m_system.SetAnswer(*button);
    }

private:
    int32_t GetButtonCount() const { return static_cast<int32_t>(m_buttons.size()); }

    std::optional<int32_t> FindButton(std::string_view name) const {
        const auto found = std::ranges::find(m_buttons, name);
        return found == m_buttons.end() ? std::nullopt : std::optional<int32_t>(found - m_buttons.begin());
    }

    void Select(int32_t button) {
        // The old button is dimmed before m_selected changes, as afterwards its index is lost.
        SetElementFrame(m_buttons[m_selected], kGuiNormal);
        m_selected = button % GetButtonCount();
        SetElementFrame(m_buttons[m_selected], kGuiHighlighted);
    }

    CSB_DSDialogSystem& m_system;
    std::string m_message;
    // A view and not a copy, unlike the message: the caller's array has to stay alive while the
    // question is open.
    std::span<const DSAnswer> m_answers;
    std::span<const std::string_view> m_buttons;
    int32_t m_selected = 0;
};

}  // namespace

CSB_DSDialogSystem::CSB_DSDialogSystem(CMenuSubsys& menus, std::string scenePath, std::function<bool()> canAsk)
    : m_menus(menus), m_scenePath(std::move(scenePath)), m_canAsk(std::move(canAsk)) {}

bool CSB_DSDialogSystem::Show(std::string_view message, std::span<const DSAnswer> answers, int32_t selectedButton) {
    // Cleared before anything can return, so that GetAnswer cannot give the last question's answer
    // to this one.
    m_answer = kNoButton;
    if (answers.empty()) return false;
    const bool isFirstHarmless = answers.front() != kAnswerConfirm && answers.front() != kAnswerTryAgain;
    // With TRY AGAIN first of two answers, the harmless one is the last, index 2 - 1 = 1. With any
    // other first answer but kAnswerConfirm it is index 0.
    m_harmlessAnswer = isFirstHarmless ? 0 : static_cast<int32_t>(answers.size()) - 1;
    m_message = message;
    m_answers = answers;
    if (!m_canAsk()) {
        AnswerForNobody();
        // True although no dialog opened: the question is answered, and GetAnswer returns the
        // answer at once.
        return true;
    }
    m_isOpen =
        m_menus.ShowModalDialog(CreateObject<CSB_DSModalDialog>(*this, m_scenePath, message, answers, selectedButton));
    return m_isOpen;
}

int32_t CSB_DSDialogSystem::GetAnswer() {
    // Asked again on each poll, because a dialog that could be seen when it opened may no longer
    // be visible. Without this the caller could wait for ever.
    if (m_isOpen && m_answer == kNoButton && !m_canAsk()) AnswerForNobody();
    if (m_answer != kNoButton) Close();
    // The answer survives the closing, so later calls return it again until the next Show.
    return m_answer;
}

void CSB_DSDialogSystem::Refuse() {
    if (m_isOpen) m_answer = m_harmlessAnswer;
}

void CSB_DSDialogSystem::AnswerForNobody() {
    // Set before the report, which uses it as an index into m_answers. Show has turned away an
    // empty list by then.
    m_answer = m_harmlessAnswer;
    // Giving up on a save turns saving off until the game starts again, which must not pass unnoticed.
    zb_skateboarding::ReportProblem(Format("Saved games: %s Nobody can answer now, so the answer is %s.",
                                           m_message.c_str(), std::string(kLabels[m_answers[m_answer]]).c_str()));
}

void CSB_DSDialogSystem::Close() {
    // Left in its transition, it closes when the transition ends.
    if (std::exchange(m_isOpen, false)) (void)m_menus.CloseModalNow();
}

}  // namespace sbmenu
