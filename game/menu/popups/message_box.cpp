/*
 * Shows a warning or a goodie notice from one scene by switching its groups and buttons, and keeps
 * whether the player accepted. Setup chooses the groups and then fills in the warning or the
 * goodie half. Button presses, accept and cancel all end in Finish, which stores the result before
 * it closes the box.
 */
#include "game/menu/popups/message_box.h"

#include <algorithm>

namespace menus {
namespace {

// A press is matched by name alone, whatever the box's type, and a name in neither list does
// nothing. Note that "okBtn" refuses.
constexpr std::string_view kAcceptButtons[] = {"BTN_OK", "GENERIC_BTN_OK", "GENERIC_BTN_PLAYNOW", "smlLeftBtn"};
constexpr std::string_view kRefuseButtons[] = {"BTN_CANCEL", "GENERIC_BTN_PLAYLATER", "okBtn", "smlRightBtn"};

constexpr std::string_view kWarningGroup = "WARNING_POPUP_GROUP";
constexpr std::string_view kGoodieGroup = "GENERIC_POPUP_GROUP";
constexpr std::string_view kMovieButtons = "MOVIE_BUTTON_GROUP";
constexpr std::string_view kPlainButtons = "NON_MOVIE_BUTTON_GROUP";

}  // namespace

CMessageBox::CMessageBox() : CKelvarinModalDialog("MessageBox", "menus/PopUp_Warning/popup_WARNING.osf") {}

void CMessageBox::Setup(MessageBoxType type, std::string_view text, bool unlocked) {
    const bool isGoodie = type == kBoxGoodie || type == kBoxMovie;
    // A movie that is still locked gets the plain buttons and the "STILL LOCKED" header, like any
    // other goodie.
    const bool offersMovie = type == kBoxMovie && unlocked;
    SetGroupVisible(kWarningGroup, !isGoodie);
    SetGroupVisible(kGoodieGroup, isGoodie);
    SetGroupVisible(kMovieButtons, offersMovie);
    SetGroupVisible(kPlainButtons, isGoodie && !offersMovie);
    isGoodie ? SetupGoodie(offersMovie, text, unlocked) : SetupWarning(type, text);
}

void CMessageBox::SetupWarning(MessageBoxType type, std::string_view text) {
    SetElementCaption("POPUP_TEXTENTRY", text);
    Disable({"GENERIC_BTN_PLAYNOW", "GENERIC_BTN_PLAYLATER"});
    // A kBoxQuestion stops here: it has its text, and its "BTN_OK" and "BTN_CANCEL" are left as
    // they are.
    if (type != kBoxOneButton && type != kBoxTwoButtons) return;
    SetGroupVisible("singleBtnGroup", type == kBoxOneButton);
    SetGroupVisible("twoButtonGroup", type == kBoxTwoButtons);
    if (type == kBoxOneButton) {
        SetElementCaption("BTN_OK", "OK");
        Disable({"GENERIC_BTN_OK", "BTN_CANCEL"});
    } else {
        SetElementCaption("smlLeftBtn", "OK");
        SetElementCaption("smlRightBtn", "CANCEL");
    }
}

void CMessageBox::SetupGoodie(bool offersMovie, std::string_view text, bool unlocked) {
    SetElementCaption("GENERIC_POPUP", text);
    SetElementCaption("GENERIC_TEXT_HEADER", unlocked ? "UNLOCKED!" : "STILL LOCKED");
    // When a movie is offered, the play-now and play-later buttons give the answer instead of this
    // one.
    SetElementEnabled("GENERIC_BTN_OK", !offersMovie);
    Disable({"BTN_CANCEL"});
}

void CMessageBox::Disable(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) SetElementEnabled(name, false);
}

void CMessageBox::OnButtonPressed(std::string_view name) {
    if (std::ranges::count(kAcceptButtons, name)) Finish(true);
    if (std::ranges::count(kRefuseButtons, name)) Finish(false);
}

void CMessageBox::Finish(bool result) {
    // The first answer counts. Another press while the box is closing must not change the result
    // that the owner reads.
    if (IsClosed()) return;
    m_result = result;
    for (const std::string_view group : {kWarningGroup, kMovieButtons, kPlainButtons}) SetGroupActive(group, false);
    Close();
}

}  // namespace menus
