/*
 * Lets the player enter a name with an on-screen grid of keys or by typing. The lit key is held as
 * m_row and m_column, both counted from 1, and its element name is built from them, so stick,
 * mouse and accept all act on the same position. Text goes into m_name through AppendText and
 * Backspace, and each of them calls Refresh to show it and to update OK. ERASE lies outside the
 * grid, so m_eraseLit records when it has the light in place of the key.
 */
#include "game/menu/popups/name_popup.h"

#include <utility>

#include "engine/core/io/text.h"
#include "engine/input/input_device.h"
#include "game/menu/base/menu_effects.h"

namespace menus {
namespace {

// Tested before a character is added: a name of 9 takes one more, a name of 10 takes none.
constexpr size_t kLongestName = 10;
constexpr int32_t kKeyColumns = 9;
/// Below the keys, it holds these two buttons.
constexpr int32_t kButtonRow = 5;
constexpr int32_t kButtonColumns = 2;
constexpr std::string_view kOkButton = "BTN_OK";
constexpr std::string_view kCancelButton = "BTN_CANCEL";
/// Beside the name, and not among the keys.
constexpr std::string_view kEraseButton = "BTN_BACKSPACE";

int32_t GetColumnCount(int32_t row) {
    return row == kButtonRow ? kButtonColumns : kKeyColumns;
}

std::string GetKeyNameAt(int32_t row, int32_t column) {
    // Any column but 1 means CANCEL here, so a column such as 7, kept from the rows above, still
    // names a button. Elsewhere row 2, column 3 gives "BTN_2_3".
    if (row == kButtonRow) return std::string(column == 1 ? kOkButton : kCancelButton);
    return Format("BTN_%d_%d", row, column);
}

/// Into 1 to `count`, from one step outside.
int32_t WrapRound(int32_t place, int32_t count) {
    return place < 1 ? count : place > count ? 1 : place;
}

std::string_view TrimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    // For "  AB " the first letter is at 2 and the last at 3, so the length is 3 - 2 + 1 = 2.
    // Spaces inside the name stay. The result points into `text` and must not outlive it.
    return first == std::string_view::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

CMenuStateNamePopup::CMenuStateNamePopup()
    : CKelvarinModalDialog("NamePopupMenu", "menus/PopUp_Text_entry/popup_textentry.osf") {}

void CMenuStateNamePopup::SetText(std::string_view text) {
    m_name = TrimSpaces(text);
}

std::string CMenuStateNamePopup::GetText() const {
    return std::string(TrimSpaces(m_name));
}

void CMenuStateNamePopup::Enter(bool asScreen) {
    CKelvarinModalDialog::Enter(asScreen);
    Refresh();
    // A name that is there already is ready to be taken; else the keys wait from the first.
    if (m_name.empty()) {
        MoveTo(1, 1);
    } else {
        MoveTo(kButtonRow, 1);
    }
}

void CMenuStateNamePopup::OnElementRollover(const Rollover& rollover) {
    const std::string& name = rollover.element.GetName();
    // The mouse leaving the lit key is not passed on, so that the key stays lit for the stick and
    // the buttons.
    if (rollover.entered || name != GetKeyName()) CKelvarinModalDialog::OnElementRollover(rollover);
    // The exchange comes last in the test, so the mark is cleared only when the mouse really
    // leaves ERASE. The key at the kept position then gets its light back.
    if (rollover.entered || name != kEraseButton || !std::exchange(m_eraseLit, false)) return;
    ShowKeyLit(true);
}

void CMenuStateNamePopup::OnRolloverOn(const Rollover& rollover) {
    const std::string& name = rollover.element.GetName();
    if (SetKeyFromName(name) || name != kEraseButton) return;
    m_eraseLit = true;
    // m_row and m_column do not change, so the key that goes dark here is the one that is lit
    // again afterwards.
    ShowKeyLit(false);
}

void CMenuStateNamePopup::OnReady() {
    CKelvarinModalDialog::OnReady();
    Refresh();
}

void CMenuStateNamePopup::Refresh() {
    const bool hasName = !TrimSpaces(m_name).empty();
    if ((hasName || m_name.empty()) && hasName != IsElementActive(kOkButton)) SetElementEnabled(kOkButton, hasName);
    SetElementCaption("POPUP_TEXTENTRY", m_name);
}

bool CMenuStateNamePopup::OnKeyDown(const Event& event) {
    // While the popup is busy or closing, keys are swallowed as handled and have no effect.
    if (!IsIdle() || IsClosed()) return true;
    PlayClickSound();
    const uint32_t key = event.elementID;
    if (key == kKeyEscape) {
        ClearAndClose();
    } else if (key == kKeyBackspace) {
        Backspace();
    } else if (key == kKeyEnter) {
        OnAccepted();
    } else if (key == ' ' || (key >= '0' && key <= 'Z')) {
        // Whoever types on the keyboard finishes with Return: it goes to OK, as Return acts where the focus is.
        AppendText(std::string(1, static_cast<char>(key)));
        MoveTo(kButtonRow, 1);
    } else {
        return false;
    }
    return true;
}

void CMenuStateNamePopup::OnButtonPressed(std::string_view name) {
    if (!IsIdle() || IsClosed()) return;
    if (name == kEraseButton) {
        // ERASE does not move the position, so the player goes on from the same key.
        Backspace();
    } else if (SetKeyFromName(name)) {
        // The click has moved the position to the key by now, so OnAccepted does the same as for a
        // key chosen with the stick.
        OnAccepted();
    }
}

void CMenuStateNamePopup::OnAccepted() {
    const std::string key = GetKeyName();
    if (key == kOkButton) {
        // OK can be reached while it is disabled, and then does nothing.
        if (IsElementActive(kOkButton)) Close();
    } else if (key == kCancelButton) {
        ClearAndClose();
    } else {
        // A key types its own caption, so the layout decides which characters there are.
        AppendText(GetElementCaption(key));
    }
}

void CMenuStateNamePopup::OnCancel() {
    // The CANCEL button and the Escape key clear the name without setting this.
    m_cancelled = true;
    ClearAndClose();
}

std::string CMenuStateNamePopup::GetKeyName() const {
    return GetKeyNameAt(m_row, m_column);
}

void CMenuStateNamePopup::MoveBy(int32_t rows, int32_t columns) {
    const int32_t row = WrapRound(m_row + rows, kButtonRow);
    // Moving up or down keeps the column, even through the shorter row.
    MoveTo(row,
           columns == 0 ? m_column : WrapRound(std::min(m_column, GetColumnCount(row)) + columns, GetColumnCount(row)));
}

void CMenuStateNamePopup::MoveTo(int32_t row, int32_t column) {
    // The keys take the light back from ERASE.
    if (std::exchange(m_eraseLit, false)) SetElementFrame(kEraseButton, kGuiNormal);
    // Has to come before the position changes, because ShowKeyLit works on the key at the current
    // position.
    ShowKeyLit(false);
    m_row = row;
    m_column = column;
    ShowKeyLit(true);
}

void CMenuStateNamePopup::ShowKeyLit(bool lit) {
    const std::string key = GetKeyName();
    // An unlit key that is not active gets the disabled frame, so OK stays grey without a name
    // when the light moves on.
    SetElementFrame(key, lit ? kGuiHighlighted : IsElementActive(key) ? kGuiNormal : kGuiDisabled);
}

// Compares the name with each place of the grid and, on a match, moves the light there as well.
// ERASE and anything else outside the grid give false and leave the light alone.
bool CMenuStateNamePopup::SetKeyFromName(std::string_view name) {
    for (int32_t row = 1; row <= kButtonRow; ++row) {
        for (int32_t column = 1; column <= GetColumnCount(row); ++column) {
            if (GetKeyNameAt(row, column) != name) continue;
            MoveTo(row, column);
            return true;
        }
    }
    return false;
}

void CMenuStateNamePopup::AppendText(std::string_view text) {
    if (m_name.size() < kLongestName) m_name += text;
    Refresh();
}

void CMenuStateNamePopup::Backspace() {
    if (!m_name.empty()) m_name.pop_back();
    Refresh();
}

void CMenuStateNamePopup::ClearAndClose() {
    // Emptied before closing, so that GetText returns an empty string to whoever opened the popup.
    m_name.clear();
    Close();
}

}  // namespace menus
