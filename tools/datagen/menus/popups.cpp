// The popups that several screens use, and those of a paused game.

#include "engine/core/io/text.h"
#include "tools/datagen/menus/layout.h"
#include "tools/datagen/menus/menus.h"

namespace datagen::menu {
namespace {

// The left and right buttons are 12 pixels apart and centred together on the dialog's middle at
// 320, as is the single one, which therefore overlaps both. Buttons that share a place have to be
// in different groups, of which one shows at a time.
constexpr Box kDialog{100, 130, 440, 230};
constexpr Box kDialogText{128, 170, 384, 112};
constexpr Box kLeftButton{146, 292, 168, 46};
constexpr Box kRightButton{326, 292, 168, 46};
constexpr Box kOnlyButton{236, 292, 168, 46};

// From top to bottom as they show on the screen; WritePause works out the tab order itself. The
// help is left empty.
const ButtonEntry kPauseButtons[] = {
    {"ContinueButton", "KEEP SKATING"},      {"RestartChallengeButton", "RESTART CHALLENGE"},
    {"EndChallengeButton", "END CHALLENGE"}, {"ViewTourBookButton", "CHALLENGES"},
    {"ViewTricksButton", "TRICK BOOK"},      {"QuitButton", "LEAVE THIS SPOT"},
};

/// No challenge runs in a two-player game.
const ButtonEntry kTwoPlayerPauseButtons[] = {
    {"ContinueButton", "KEEP SKATING"},
    {"ViewTourBookButton", "CHALLENGES"},
    {"ViewTricksButton", "TRICK BOOK"},
    {"QuitButton", "LEAVE THIS SPOT"},
};

const ButtonEntry kTutorialPauseButtons[] = {
    {"PAUSEBTN_CONTINUE", "KEEP SKATING"},
    {"PAUSEBTN_TRICKLIST", "TRICK BOOK"},
    {"_BTN_EXIT_MAIN", "MAIN MENU"},
};

// The middle of the panel's top edge, four pixels down, so that the title straddles the edge.
Vec2 GetTitlePlace(const Box& panel) {
    return {panel.GetCentre().x, panel.y + 4};
}

// One scene for several kinds of message. Apart from the scrim and the panel everything starts
// hidden, and a kind of message appears when its groups are shown. That is why four buttons can
// share kRightButton.
void WriteMessageBox(CToolkit& toolkit) {
    const std::string warning = "WARNING_POPUP_GROUP";
    const std::string goodie = "GENERIC_POPUP_GROUP";
    const std::string movie = "MOVIE_BUTTON_GROUP";
    CLayout menu(toolkit, "MessageBox", "menus/PopUp_Warning/popup_WARNING.osf");
    menu.Scrim();
    menu.Panel({}, kDialog);
    menu.Title({}, GetTitlePlace(kDialog), "HEADS UP!").Group(warning).Hidden();
    menu.Label("POPUP_TEXTENTRY", kDialogText, {}, kFontButton, Align::kCentre).Group(warning).Hidden();
    menu.Label("GENERIC_TEXT_HEADER", {128, 144, 384, 36}, {}, kFontHeading, Align::kCentre).Group(goodie).Hidden();
    // Starts at 180, just where the header above it ends, and stops at 284, eight pixels above the
    // buttons.
    menu.Label("GENERIC_POPUP", kDialogText.Inset(0, 4).Moved(0, 6), {}, kFontBody, Align::kCentre)
        .Group(goodie)
        .Hidden();

    // In this box Left moves forward through the tab order, passing over the first at first, so OK comes last.
    menu.Button("BTN_CANCEL", kRightButton, "CANCEL").Group(warning).Hidden().Tab();
    // In a group apart from the goodie's texts, so that the same texts can go with either this
    // button or the LATER and PLAY NOW pair.
    menu.Button("GENERIC_BTN_OK", kOnlyButton, "OK").Group("NON_MOVIE_BUTTON_GROUP").Hidden().Tab();
    menu.Button("GENERIC_BTN_PLAYLATER", kRightButton, "LATER").Group(movie).Hidden().Tab();
    menu.Button("GENERIC_BTN_PLAYNOW", kLeftButton, "PLAY NOW").Group(movie).Hidden().Tab();
    menu.Button("BTN_OK", kLeftButton, "OK").Group(warning).Hidden().Tab();
    // This button and the next two get no place in the tab order.
    menu.Button("okBtn", kRightButton, "CLOSE").Group("singleBtnGroup").Hidden();
    menu.Button("smlLeftBtn", kLeftButton, {}).Group("twoButtonGroup").Hidden();
    menu.Button("smlRightBtn", kRightButton, {}).Group("twoButtonGroup").Hidden();
    menu.Write();
}

void WriteNameEntry(CToolkit& toolkit) {
    constexpr std::string_view kKeys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr int kColumns = 9;
    constexpr Box kPanel{80, 70, 480, 344};
    constexpr Box kName{112, 110, 296, 46};
    // Nine keys of 46 pixels run from 113 to 527, which leaves 33 pixels to the panel's edge on
    // both sides.
    constexpr Box kFirstKey{113, 168, 46, 42};

    CLayout menu(toolkit, "NamePopupMenu", "menus/PopUp_Text_entry/popup_textentry.osf");
    menu.Scrim();
    menu.Panel({}, kPanel);
    menu.Title({}, GetTitlePlace(kPanel), "TYPE A NAME");
    menu.Well({}, kName);
    menu.Label("POPUP_TEXTENTRY", kName, {}, kFontHeading, Align::kCentre);
    menu.Button("BTN_BACKSPACE", kName.Column(kName.width + 6, 116), "ERASE");
    for (int key = 0; key < std::ssize(kKeys); ++key) {
        // The 36 keys make four rows of nine, and the names count from 1: K is key 10, so row 1
        // and column 1, and becomes BTN_2_2.
        const int row = key / kColumns;
        const int column = key % kColumns;
        menu.Button(ormo::Format("BTN_%d_%d", row + 1, column + 1),
                    kFirstKey.Moved(column * kFirstKey.width, row * kFirstKey.height), kKeys.substr(key, 1));
    }
    // Moved down to 348, because the last row of keys ends at 336.
    menu.Button("BTN_OK", kLeftButton.Moved(0, 56), "OK");
    menu.Button("BTN_CANCEL", kRightButton.Moved(0, 56), "CANCEL");
    menu.Write();
}

/// `leaving` takes the buttons' place once the player has said yes to leaving.
void WritePause(CLayout&& menu, std::span<const ButtonEntry> entries, std::string_view leaving) {
    constexpr float kButtonHeight = 46;
    // The height follows the number of buttons, and the panel follows the area. Six buttons take
    // 276 pixels, from 116 to 392. The negative inset grows that to the panel, and the shift up by
    // 8 leaves 38 pixels above the buttons, for the title, and 22 below.
    const Box area = Box::Around(kScreen.GetCentre() + Vec2(0, 14), {280, kButtonHeight * entries.size()});
    const Box panel = area.Inset(-28, -30).Moved(0, -8);
    // The ground, the buttons and the leaving text are in three groups, so that the last two can
    // change places while the panel and title stay.
    menu.Scrim().Group("BG");
    menu.Panel({}, panel).Group("BG");
    menu.Title({}, GetTitlePlace(panel), "PAUSED", 32).Group("BG");
    // A popup's first Down goes to the second in the order, so the order begins with the bottom button.
    const int count = static_cast<int>(entries.size());
    for (int i = 0; i < count; ++i) {
        // With six entries this gives rows 5, 0, 1, 2, 3, 4. Only the tab order is turned round;
        // each button still stands in its own row.
        const int row = (i + count - 1) % count;
        menu.Button(entries[row].name, GetRow(area, row, count, kButtonHeight), entries[row].caption)
            .Group("buttons")
            .Tab();
    }
    menu.Label("LeavingText", Box::Around(area.GetCentre(), {area.width, kButtonHeight}), leaving, kFontHeading,
               Align::kCentre)
        .Group("leaving")
        .Hidden();
    menu.Write();
}

// The texts and captions are left empty. The two button groups are alternatives, as the single
// button lies across the other two.
void WriteSaveDialog(CToolkit& toolkit) {
    CLayout menu(toolkit, "SBDSDialog", "menus/SB_DSDialog/SB_DSDialog.osf");
    menu.Scrim();
    menu.Panel({}, kDialog);
    menu.Label("caption", {128, 144, 384, 36}, {}, kFontHeading, Align::kCentre);
    menu.Label("textArea", kDialogText.Moved(0, 4), {}, kFontButton, Align::kCentre);
    menu.Button("button1of1", kOnlyButton, {}).Group("oneButtonGroup");
    menu.Button("button1of2", kLeftButton, {}).Group("twoButtonGroup");
    menu.Button("button2of2", kRightButton, {}).Group("twoButtonGroup");
    menu.Write();
}

}  // namespace

void WritePopups(CToolkit& toolkit) {
    WriteMessageBox(toolkit);
    WriteNameEntry(toolkit);
    WritePause(CLayout(toolkit, "PauseMenu", "menus/Pause/pause.osf"), kPauseButtons, "LEAVING THIS SPOT...");
    WritePause(CLayout(toolkit, "PauseTwoPlayersMenu", "menus/Pause_TwoPlayers/pause_two_players.osf"),
               kTwoPlayerPauseButtons, "LEAVING THIS SPOT...");
    WritePause(CLayout(toolkit, "PauseTutorialMenu", "menus/Pause_Tutorial/menu_pause_tutorial.osf"),
               kTutorialPauseButtons, "LEAVING THE PARK...");
    WriteSaveDialog(toolkit);
}

}  // namespace datagen::menu
