// The screens that dress the skater: the hub and its five editors.

#include "tools/datagen/menus/layout.h"
#include "tools/datagen/menus/menus.h"

namespace datagen::menu {
namespace {

// ButtonColumn places the entries from top to bottom in this order and calls Tab on each as it
// goes.
const ButtonEntry kHubButtons[] = {
    {"INFO_Button", "INFO", "Name, nickname, voice, birthday and theme song."},
    {"LOOKS_Button", "LOOKS", "Build, face, skin and hair."},
    {"GEAR_Button", "GEAR", "Helmet, shirt, pants and shoes."},
    {"BOARD_Button", "BOARD", "Brand, graphics, grip tape and wheels."},
    {"SKILLS_Button", "SKILLS", "Spend your skill points."},
};

// `stem` is the start of the element names that OptionRow makes: "Body" gives "BodyLeft",
// "BodyRight" and "BodySpinner". Stems must therefore differ within one screen, though two screens
// may share one, as "Graphics" does.
struct PartRow {
    std::string stem;
    std::string_view label;
    std::string_view help;
};

// An upper limit: GetRow makes the rows lower when too many of them share the area.
constexpr float kRowHeight = 40;

// Indices count from 0 and the names from 1, so index 0 is "MENU_OPTION_1".
std::string OptionName(int index) {
    return "MENU_OPTION_" + std::to_string(index + 1);
}

// `rowCount` is the number of rows the area is divided into, which sets their height; it is not
// read from `rows`.
void AddPartRows(CLayout& menu, const Box& area, int rowCount, std::span<const PartRow> rows, int firstIndex = 0) {
    for (int index = 0; index < std::ssize(rows); ++index) {
        const PartRow& part = rows[index];
        const Box box = GetRow(area, firstIndex + index, rowCount, kRowHeight);
        menu.OptionRow(OptionName(firstIndex + index), part.stem, box, part.label).button.Help(part.help);
    }
}

// Serves the editors that consist of option rows alone. The value labels get no text here, and the
// scene reaches the output only with the final Write.
void WritePartEditor(CToolkit& toolkit, std::string root, std::string path, std::span<const PartRow> rows) {
    CLayout menu(toolkit, std::move(root), std::move(path));
    AddPartRows(menu, kMediumArea, std::ssize(rows), rows);
    menu.Write();
}

void WriteHub(CToolkit& toolkit) {
    CLayout menu(toolkit, "CustomizeSkaterMenu", "menus/CustomizeSkater/customizeSkater.osf");
    menu.ButtonColumn(kNarrowArea.Inset(0, 20), kHubButtons);
    menu.Write();
}

void WriteLooks(CToolkit& toolkit) {
    const PartRow kRows[] = {
        {"Body", "BUILD", "Short, medium or tall."},         {"Face", "FACE", "Eyes and brows."},
        {"Skin", "SKIN", "The colour of the skin."},         {"HairColor", "HAIR COLOR", "The colour of the hair."},
        {"HairStyle", "HAIR STYLE", "How the hair is cut."},
    };
    WritePartEditor(toolkit, "CustomizeLooksMenu", "menus/customizeLooks/customizeLooks.osf", kRows);
}

// Each kind of clothing is followed by the row for its art or colour, and help texts such as "What
// is printed on it." refer to the row above. Moving a row alone would leave its help pointing at
// the wrong thing.
void WriteGear(CToolkit& toolkit) {
    const PartRow kRows[] = {
        {"Helmet", "HEADGEAR", "A helmet, a cap or nothing."},
        {"Graphics", "HEADGEAR ART", "What is printed on it."},
        {"Shirt", "SHIRT", "What you wear on top."},
        {"Design", "SHIRT ART", "What is printed on it."},
        {"Pants", "PANTS", "Long or short."},
        {"Color", "PANTS COLOR", "The colour of the pants."},
        {"Shoes", "SHOES", "What you skate in."},
        {"Model", "SHOE ART", "What is printed on them."},
    };
    WritePartEditor(toolkit, "CustomizeGearMenu", "menus/customizeGear/customizeGear.osf", kRows);
}

void WriteBoard(CToolkit& toolkit) {
    const PartRow kRows[] = {
        {"Brand", "BRAND", "Who made the deck."},
        {"Graphics", "GRAPHICS", "Each brand has its own."},
        {"GripTape", "GRIP TAPE", "Some brands bring their own."},
        {"Wheels", "WHEELS", "The colour of the wheels."},
    };
    WritePartEditor(toolkit, "CustomizeBoardMenu", "menus/customizeBoard/customizeBoard.osf", kRows);
}

/// A row whose value is typed in the name popup, which the button beside it opens.
void AddNameRow(CLayout& menu, const Box& box, int index, std::string_view label, const std::string& stem) {
    constexpr float kButtonWidth = 52;
    // The same as the arrow size in layout.cpp, by which OptionRow insets its values. If the two
    // differ, the names no longer line up with the values below them.
    constexpr float kArrowWidth = 30;
    // Named like an option row, so `index` must not collide with that of another row on the
    // screen.
    menu.Row(OptionName(index), box, label).Group("highlights").Help("Press Right or EDIT to type it.");
    const Box value = GetValueBox(box);
    // Where the other rows show their values, so that all line up.
    menu.Label(stem + "Box", value.Inset(kArrowWidth, 0), {}, kFontBody, Align::kCentre);
    // Fills the last 52 of the value box: in one 240 wide it starts at 188. It is added after the
    // row, which puts it above the row and lets it win the pointer there.
    menu.Button(stem + "Enter", value.Column(value.width - kButtonWidth, kButtonWidth).Inset(0, 5), "EDIT", kFontSmall)
        .Hidden();
}

void WriteInfo(CToolkit& toolkit) {
    // Two names, six choices and the talk button make nine. A further choice needs a higher count,
    // or it would land on the talk button's row.
    constexpr int kRows = 9;  // and the talk button below them
    const PartRow kChoices[] = {
        {"Nickname", "NICKNAME", "What the crew calls you."},
        {"BoyGirl", "BOY / GIRL", "Who you are."},
        {"Voice", "VOICE", "How you sound. Talk to hear it."},
        {"BirthMonth", "BIRTH MONTH", "When you were born."},
        {"BirthDay", "BIRTH DAY", "The day of the month."},
        {"ThemeSong", "THEME SONG", "Your song on the selection screen."},
    };
    CLayout menu(toolkit, "CustomizeInfoMenu", "menus/customizeInfo/customizeInfo.osf");
    AddNameRow(menu, GetRow(kMediumArea, 0, kRows), 0, "FIRST NAME", "FirstName");
    AddNameRow(menu, GetRow(kMediumArea, 1, kRows), 1, "LAST NAME", "LastName");
    // The names hold indices 0 and 1, so the choices start at 2: "Nickname" is MENU_OPTION_3 and
    // "ThemeSong" is MENU_OPTION_8.
    for (int index = 0; index < std::ssize(kChoices); ++index) {
        const PartRow& choice = kChoices[index];
        SpinnerRow row =
            menu.OptionRow(OptionName(index + 2), choice.stem, GetRow(kMediumArea, index + 2, kRows), choice.label);
        row.button.Group("highlights").Help(choice.help);
        // Fixed lists are written into the scene, and a caption's position is its number: "BOY" is
        // caption0 and "GIRL" is caption1. "Nickname" and "ThemeSong" match none of these cases
        // and keep an empty value.
        if (choice.stem == "BoyGirl") row.value.Captions({"BOY", "GIRL"});
        if (choice.stem == "Voice") row.value.Captions({"VOICE 1", "VOICE 2", "VOICE 3", "VOICE 4", "VOICE 5"});
        if (choice.stem == "BirthMonth")
            row.value.Captions({"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER",
                                "OCTOBER", "NOVEMBER", "DECEMBER"});
        // All 31 days are listed whatever the month. The captions count from 0, so day 1 is
        // caption0 and day 31 is caption30.
        if (choice.stem == "BirthDay") {
            std::vector<std::string> days;
            for (int day = 1; day <= 31; ++day) days.push_back(std::to_string(day));
            row.value.Captions(days);
        }
    }
    // The name rows' right arrow: it shows nothing.
    menu.Label("dummyArrow", GetRow(kMediumArea, 0, kRows).Column(0, 1)).Hidden();
    // Takes the last of the nine rows, pulled in by 110 on both sides to look like a button and
    // not like another row.
    menu.Button("TalkButton", GetRow(kMediumArea, kRows - 1, kRows).Inset(110, 2), "TALK")
        .Help("Hear the voice you have picked.");
    menu.Write();
}

void WriteSkills(CToolkit& toolkit) {
    constexpr int kRows = 7;  // the name, five skills and the points
    // Keeps room for an arrow at each end of the value box. The arrows sit in the middle of these
    // strips, 17 from the ends, and the meter fills what is left between them.
    constexpr float kArrowSpace = 34;
    // Both spellings are needed: the first is the caption and part of the row's name, as in
    // "OPTION_AIR", the second begins the names "AirLeft", "AirRight" and "AirSkill".
    constexpr std::pair<std::string_view, std::string_view> kSkills[] = {
        {"AIR", "Air"}, {"SPEED", "Speed"}, {"FLIP", "Flip"}, {"SPIN", "Spin"}, {"BALANCE", "Balance"}};
    CLayout menu(toolkit, "CustomizeSkillsMenu", "menus/customizeSkills/customizeSkills.osf");
    const Box area = kMediumArea.Inset(0, 6);
    menu.Label("SkaterNameBox", GetRow(area, 0, kRows, 44), {}, kFontHeading, Align::kCentre);
    for (int index = 0; index < std::ssize(kSkills); ++index) {
        const auto& [label, stem] = kSkills[index];
        const Box box = GetRow(area, index + 1, kRows, 44);
        menu.Row("OPTION_" + std::string(label), box, label).Help("Left takes a point back, Right spends one.");
        const Box value = GetValueBox(box);
        menu.Arrow(std::string(stem) + "Left", value.Column(0, kArrowSpace).GetCentre(), Direction::kLeft).Hidden();
        menu.Arrow(std::string(stem) + "Right", value.Column(value.width - kArrowSpace, kArrowSpace).GetCentre(),
                   Direction::kRight)
            .Hidden();
        menu.Meter(std::string(stem) + "Skill", value.Inset(kArrowSpace, 9));
    }
    const Box points = GetRow(area, kRows - 1, kRows, 44).Inset(60, 4);
    // The well comes first so that both texts lie on it. They share one box, the words at its left
    // and the number at its right. The empty names are replaced by numbered ones in CLayout::Add.
    menu.Well({}, points);
    menu.Label({}, points.Inset(12, 0), "POINTS LEFT", kFontBody).Tint(kSun);
    menu.Label("PointsLeftBox", points.Inset(12, 0), {}, kFontButton, Align::kRight);
    menu.Write();
}

}  // namespace

// Each call builds a layout of its own and writes one scene, so object counts and element names
// start afresh with every screen.
void WriteCustomizeScreens(CToolkit& toolkit) {
    WriteHub(toolkit);
    WriteInfo(toolkit);
    WriteLooks(toolkit);
    WriteGear(toolkit);
    WriteBoard(toolkit);
    WriteSkills(toolkit);
}

}  // namespace datagen::menu
