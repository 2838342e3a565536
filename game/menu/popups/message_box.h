/// A question or a notice. Its owner calls Setup from OnPopupShown, and reads the result in OnPopupClosed.
#pragma once

#include "game/menu/base/game_dialog.h"

namespace menus {

enum MessageBoxType : int32_t {
    kBoxOneButton = 1,
    kBoxTwoButtons,
    kBoxQuestion,  ///< With "BTN_OK" and "BTN_CANCEL".
    kBoxGoodie,
    kBoxMovie,  ///< A goodie which, when unlocked, can be played now or later.
};

class CMessageBox : public CKelvarinModalDialog {
public:
    CMessageBox();

    /// `unlocked` chooses a goodie's header.
    void Setup(MessageBoxType type, std::string_view text, bool unlocked = false);
    /// Whether it was accepted.
    [[nodiscard]] bool GetResult() const { return m_result; }

    [[nodiscard]] bool UseTransitions() const override { return false; }
    void OnButtonPressed(std::string_view name) override;

private:
    void OnRight() override { OnUp(); }
    void OnLeft() override { OnDown(); }
    void OnCancel() override { Finish(false); }
    void OnAccepted() override { Finish(true); }

    void SetupWarning(MessageBoxType type, std::string_view text);
    void SetupGoodie(bool offersMovie, std::string_view text, bool unlocked);
    void Disable(std::initializer_list<std::string_view> names);
    void Finish(bool result);

    bool m_result = false;
};

}  // namespace menus
