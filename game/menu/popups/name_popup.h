/// Takes a name of up to ten characters, from the keyboard or from keys on the screen. Return acts on the lit key, and
/// a key typed on the keyboard lights OK. Its owner may call SetText from OnPopupShown, and reads the name in
/// OnPopupClosed: empty when the player backed out.
#pragma once

#include "game/menu/base/game_dialog.h"

namespace menus {

class CMenuStateNamePopup : public CKelvarinModalDialog {
public:
    CMenuStateNamePopup();

    /// Both without blanks at either end.
    void SetText(std::string_view text);
    std::string GetText() const;
    [[nodiscard]] bool IsCancelled() const { return m_cancelled; }

    void Enter(bool asScreen) override;
    void OnReady() override;
    bool OnKeyDown(const Event& event) override;
    void OnButtonPressed(std::string_view name) override;
    /// The key under the pointer is the one that the controller's accept types; it stays lit when the pointer leaves.
    /// ERASE, which is not among the keys, takes the light from the lit key while the pointer is on it, so that one
    /// button is lit at a time.
    void OnElementRollover(const Rollover& rollover) override;
    void OnRolloverOn(const Rollover& rollover) override;

private:
    void OnUp() override { MoveBy(-1, 0); }
    void OnDown() override { MoveBy(1, 0); }
    void OnRight() override { MoveBy(0, 1); }
    void OnLeft() override { MoveBy(0, -1); }
    void OnCancel() override;
    void OnAccepted() override;

    std::string GetKeyName() const;
    void MoveBy(int32_t rows, int32_t columns);
    void MoveTo(int32_t row, int32_t column);
    [[nodiscard]] bool SetKeyFromName(std::string_view name);
    void ShowKeyLit(bool lit);
    void AppendText(std::string_view text);
    void Backspace();
    void ClearAndClose();
    void Refresh();

    bool m_cancelled = false;
    std::string m_name;
    int32_t m_row = 1;
    int32_t m_column = 1;
    bool m_eraseLit = false;  ///< By the pointer, in place of the key.
};

}  // namespace menus
