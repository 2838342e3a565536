// The pages of the tour book, the hall of fame, the credits and the popup that offers the next level.

#include "engine/core/io/text.h"
#include "tools/datagen/fonts/game_fonts.h"
#include "tools/datagen/menus/layout.h"
#include "tools/datagen/menus/menus.h"
#include "tools/datagen/skater/model/cast.h"
#include "tools/datagen/skater/model/portrait.h"

namespace datagen::menu {
namespace {

using ormo::Format;

// A page has a spinner at the top, a list below it with arrows at its right, and a line of totals at the bottom.
constexpr Box kSpinner{138, 92, 352, 34};
// Exactly five rows of 40 pixels, the height at which GetRow stops by default. A sixth row would
// make all of them lower.
constexpr Box kList{40, 172, 512, 200};
constexpr Box kTotals{40, 378, 512, 26};
constexpr int kListRows = 5;
constexpr float kArrowsX = 574;
// Each row keeps this much at its left for the icon, and the texts start after it.
constexpr float kIconColumn = 44;
constexpr Vec2 kIconSize{34, 34};
// As wide as the list. Around kDividerPlace it covers 40 to 552 across and 131 to 169 down, which
// fits between the spinner and the list.
constexpr Vec2 kDividerSize{512, 38};
constexpr Vec2 kDividerPlace{296, 150};

// WriteSponsors leaves out the last entry, so SKATEPARK has to stay at the end.
const std::vector<std::string> kLevelNames = {"NEIGHBORHOOD", "BOARDWALK", "ROOFTOPS", "CASTLE", "SKATEPARK"};

void PaintTick(CArt& art) {
    art.Sticker(Union(Stroke({8, 17}, {14, 24}, 5), Stroke({14, 24}, {26, 9}, 5)), kLime);
}

void PaintOpenCircle(CArt& art) {
    art.Sticker(Circle(art.GetBox().GetCentre(), 8), kNight);
}

// The ink circle makes a ring of the first one, and the body then covers the ring's lower part.
void PaintPadlock(CArt& art) {
    art.Fill(Circle({17, 13}, 7), kSlate).Fill(Circle({17, 13}, 4), kInk).Fill(Plate({8, 14, 18, 14}, 3), kSlate);
}

/// Open, locked, and the stars of a won rookie, pro and boss challenge.
Picture PaintChallengeIcons(CToolkit& toolkit) {
    // The first two frames return early. The others take their colour at frame - 2, so that frame
    // 3, a won pro challenge, is teal.
    return toolkit.Paint("challenge_status", kIconSize, 5, [](CArt& art, int frame) {
        constexpr Color kStars[] = {kLime, kTeal, kPink};
        if (frame == 0) return PaintOpenCircle(art);
        if (frame == 1) return PaintPadlock(art);
        art.Sticker(Star({17, 17}, 12, 6, 5), kStars[frame - 2]);
    });
}

/// A tick, and then `paintMissing`.
Picture PaintMarks(CToolkit& toolkit, const std::string& name, void (*paintMissing)(CArt&)) {
    return toolkit.Paint(name, kIconSize, 2,
                         [&](CArt& art, int frame) { frame == 0 ? PaintTick(art) : paintMissing(art); });
}

/// Tab `index` of a row of `count`, within the row's picture.
Box GetTabBox(int index, int count) {
    // The sticker margin is kept free at both ends, since the lit tab is a sticker and needs room
    // for its rim. The inset leaves eight pixels between neighbours and makes each tab 24 high.
    const float width = (kDividerSize.x - 2 * CArt::kStickerMargin) / count;
    return Box{0, 0, kDividerSize.x, kDividerSize.y}.Column(CArt::kStickerMargin + index * width, width).Inset(4, 7);
}

/// A row of tabs, of which frame n has the nth lit.
Picture PaintDividers(CToolkit& toolkit, const std::string& path, const std::string& name,
                      const std::vector<std::string_view>& labels, Color lit) {
    // There is a frame for each label, and every frame paints the whole row, so changing the frame
    // is enough to move the light.
    const int count = static_cast<int>(labels.size());
    return toolkit.PaintAt(path, name, kDividerSize, count, [&](CArt& art, int frame) {
        for (int i = 0; i < count; ++i) {
            const Box tab = GetTabBox(i, count);
            i == frame ? art.Sticker(Plate(tab, 6), Gloss(tab, lit)) : art.Fill(Plate(tab, 6), kDusk);
            TextStyle style = Headline(15, i == frame ? kPaper : kFontGrey);
            // Keeps four pixels free on either side of the label.
            style.maxWidth = tab.width - 8;
            art.Text(labels[i], tab.GetCentre(), style);
        }
    });
}

/// The row of tabs `image`, which shows the current one, and over each tab a control `stem`1, `stem`2, ... that the
/// pointer lights and a click turns to. They follow the controls before them in the tab order.
void AddTabs(CLayout& menu, std::string image, const Picture& tabs, const std::string& stem,
             const std::vector<std::string_view>& labels, const std::string& group) {
    menu.Image(std::move(image), kDividerPlace, tabs).Group(group);
    // GetTabBox answers places within the picture, so the picture's top left corner, here (40,
    // 131), has to be added to get places on the screen. The painted tabs and the controls both
    // come from GetTabBox and thus stay in line when the number of labels changes.
    const Vec2 corner = kDividerPlace - kDividerSize / 2.0f;
    const Vec2 rim(CArt::kStickerMargin, CArt::kStickerMargin);
    for (int i = 0; i < std::ssize(labels); ++i) {
        const Box tab = GetTabBox(i, std::ssize(labels));
        // One sticker margin larger than the tab on every side, so that the rim fits and the tab
        // itself keeps the painted size.
        const Picture control = menu.GetToolkit().Tab(labels[i], tab.GetSize() + 2.0f * rim);
        menu.Control(Format("%s%d", stem.c_str(), i + 1), corner + tab.GetCentre(), control)
            .Group(group)
            .Tab()
            .Help("Or press Left and Right.");
    }
}

// Adds the row's well and answers its box. The caller puts the icon and texts in that box
// afterwards, because what is added later lies on top.
Box AddListRow(CLayout& menu, const Box& area, int row, int count) {
    const Box box = GetRow(area, row, count);
    menu.Well({}, box);
    return box;
}

Vec2 GetIconPlace(const Box& row) {
    return row.Column(0, kIconColumn).GetCentre();
}

// `stem` gets "Up" and "Down" added. The centres are 18 pixels inside the list's ends, so the
// arrows, 30 across, stay within its height.
void AddScrollArrows(CLayout& menu, const std::string& stem, const Box& list, const std::string& group) {
    menu.Arrow(stem + "Up", {kArrowsX, list.y + 18}, Direction::kUp).Group(group);
    menu.Arrow(stem + "Down", {kArrowsX, list.GetBottom() - 18}, Direction::kDown).Group(group);
}

/// `side` is 0 for the left half of the line and 1 for the right.
void AddTotal(CLayout& menu, int side, std::string_view label, std::string valueName) {
    // Each half is 256 pixels wide. The label ends at 168, and the value starts 8 pixels later and
    // fills the other 80, so the two meet in the middle whatever their lengths.
    const Box half = kTotals.Column(side * kTotals.width / 2, kTotals.width / 2);
    menu.Label({}, half.Column(0, 168), label, kFontBody, Align::kRight).Tint(kSun).Group("otherText");
    menu.Label(std::move(valueName), half.Column(176, 80)).Group("otherText");
}

/// What a page has when it is a popup, where no layers are behind it, and the spinner, which it answers.
CElement BeginSharedPage(CLayout& menu, std::string_view title, const std::string& spinner,
                         const std::string& arrowStem, const std::string& spinnerGroup) {
    // This has to be called before the page adds its own elements, or the panel would cover them.
    constexpr Box kPanel{20, 56, 592, 384};
    menu.Scrim().Group("inGame_inactive");
    menu.Panel({}, kPanel).Group("inGame_inactive");
    menu.Title({}, {kPanel.GetCentre().x, kPanel.y + 4}, title).Group("inGame_inactive");
    // These lie in the same places as the arrows that the page adds for itself, and are kept apart
    // from them by name and group.
    AddScrollArrows(menu, "InGameScroll", kList, "inGame_active");
    // Added before the tabs, so it has the first place in the tab order.
    menu.Button("InGameBack", {230, 378, 168, 44}, "BACK").Group("inGame_active").Tab();

    // The inset of 32 leaves room at each end for an arrow of 30 and a gap of 2.
    const Box value = kSpinner.Inset(32, 0);
    menu.Well({}, value).Group(spinnerGroup);
    menu.Arrow(arrowStem + "Left", kSpinner.Column(0, 30).GetCentre(), Direction::kLeft).Group("arrows");
    menu.Arrow(arrowStem + "Right", {kSpinner.GetRight() - 15, value.GetCentre().y}, Direction::kRight).Group("arrows");
    return menu.Label(spinner, value, {}, kFontButton, Align::kCentre).Group(spinnerGroup);
}

// The challenges of one level, five at a time. The spinner's captions are set here, whereas the
// trick book leaves its own empty.
void WriteChallenges(CToolkit& toolkit) {
    CLayout menu(toolkit, "ChallengesMenu", "menus/challenges/challenges.osf");
    BeginSharedPage(menu, "CHALLENGES", "LevelNameSpinner", "LevelName", "titles").Captions(kLevelNames);
    AddScrollArrows(menu, "ChallengeScroll", kList, "arrows");
    const std::vector<std::string_view> types = {"ROOKIE", "PRO", "BOSS"};
    AddTabs(menu, "ChallengeType",
            PaintDividers(toolkit, "menus/challenges/challenge_types.txa", "challenge_types", types, kTeal),
            "ChallengeTab", types, "titles");
    for (int row = 0; row < kListRows; ++row) {
        const Box box = AddListRow(menu, kList, row, kListRows);
        menu.Image(Format("STATUS_%d", row + 1), GetIconPlace(box), PaintChallengeIcons(toolkit)).Group("statusIcons");
        // Takes all that the icon column leaves of the row.
        menu.Label(Format("CHALLENGE_%d", row + 1), box.Column(kIconColumn, box.width - kIconColumn), {}, kFontButton)
            .Group("highlights");
    }
    menu.Label({}, kTotals, "Win challenges to open more of them.", kFontBody, Align::kCentre).Group("tokenWords");
    menu.Write();
}

void WriteTrickBook(CToolkit& toolkit) {
    const std::vector<std::string_view> categories = {"MANUALS", "FLIPS", "GRABS", "GRINDS", "LIPS", "DOUBLES"};
    CLayout menu(toolkit, "TrickBookMenu", "menus/trickbook/trickbook.osf");
    BeginSharedPage(menu, "TRICK BOOK", "SkaterSpinner", "SkaterName", "spinner");
    AddScrollArrows(menu, "TrickScroll", kList, "arrows");
    // The answer isn't used, as the scene is built with the next picture. Both come from the same
    // labels and differ in the lit colour, so their tabs and frames match and the controls of
    // AddTabs fit either.
    PaintDividers(toolkit, "menus/trickbook/trickBook_text_dividers_sig.txa", "own_trick_types", categories, kPink);
    AddTabs(menu, "TrickType",
            PaintDividers(toolkit, "menus/trickbook/trickBook_text_dividers.txa", "trick_types", categories, kTeal),
            "TrickTab", categories, "trickText");
    for (int row = 0; row < kListRows; ++row) {
        const Box box = AddListRow(menu, kList, row, kListRows);
        menu.Image(Format("STATUS_%d", row + 1), GetIconPlace(box), PaintMarks(toolkit, "trick_marks", PaintOpenCircle))
            .Group("checkMarks");
        menu.Label(Format("TRICKTEXT_%d", row + 1), box.Column(kIconColumn, 290), {}, kFontButton).Group("trickText");
        menu.Label(Format("KEYBOARD_%d", row + 1), box.Column(300, 200), {}, kKeyboardFont, Align::kRight)
            .Group("trickText");
    }
    AddTotal(menu, 0, "STANDARD TRICKS", "WORDS_GENERIC_TRICKS_SCORED");
    AddTotal(menu, 1, "SIGNATURE TRICKS", "WORDS_SIGNATURE_TRICKS_COMPLETED");
    menu.Write();
}

void WriteSponsors(CToolkit& toolkit) {
    CLayout menu(toolkit, "SponsorsMenu", "menus/Sponsors/menu_sponsors.osf");
    // Leaves out the last level, SKATEPARK.
    menu.SpinnerOnBar("LevelBar", "LevelSpinner", "BTN_SCROLL_L", "BTN_SCROLL_R", kSpinner)
        .value.Captions({kLevelNames.begin(), kLevelNames.end() - 1});
    for (int row = 0; row < kListRows; ++row) {
        // With no row of tabs above it and no scroll arrows at its right, the list can move up by
        // 20 and right by 18.
        const Box box = AddListRow(menu, kList.Moved(18, -20), row, kListRows);
        menu.Image(Format("icon_square%d", row + 1), GetIconPlace(box),
                   PaintMarks(toolkit, "sponsor_marks", PaintPadlock));
        menu.Label(Format("Sponsor_Name_%03d", row + 1), box.Column(kIconColumn, 330), {}, kFontButton);
        menu.Label(Format("Unlocked_Items_%03d", row + 1), box.Column(380, 118), {}, kFontButton, Align::kRight);
    }
    AddTotal(menu, 0, "SPONSORS SIGNED", "Total_Sponsors_Signed:_#'s");
    AddTotal(menu, 1, "ULTIMATE SPONSORS", "Ultimate_Skate_Park_Sponsors_#'s");
    menu.Write();
}

// Eight rows of 34 pixels. Each is a bar that takes the pointer and has the help, with two labels
// on it for the name and the state. Labels don't take the pointer, so they don't get in the way of
// the bar.
void WriteGoodies(CToolkit& toolkit) {
    constexpr int kRows = 8;
    constexpr Box kGoodies{40, 96, 512, 272};
    CLayout menu(toolkit, "GoodiesMenu", "menus/Goodies/goodies.osf");
    for (int row = 0; row < kRows; ++row) {
        const Box box = GetRow(kGoodies, row, kRows);
        menu.Row(Format("select_button%d", row + 1), box).Help("See what it is, and how to win it.");
        menu.Label(Format("ITEM_Goodies_Text_%03d", row + 1), box.Column(16, 350), {}, kFontButton);
        menu.Label(Format("STATUS_Goodies_Text_%03d", row + 1), box.Column(366, 130), {}, kFontButton, Align::kRight);
    }
    AddScrollArrows(menu, "scrollGoodies", kGoodies, "arrows");
    // Only the right half of the totals line is used.
    AddTotal(menu, 1, "GOODIES UNLOCKED", "NUMBERS_total_goodies_unlocked");
    menu.Write();
}

void WriteHallOfFame(CToolkit& toolkit) {
    // One table places both the headings and the cells below them, so a column is moved or resized
    // in one place. `left` is counted from the row's left edge.
    struct Column {
        const char* stem;
        std::string_view heading;
        float left;
        float width;
        Align align;
    };
    constexpr Column kColumns[] = {{"Player_text", "TOUR", kIconColumn, 250, Align::kLeft},
                                   {"Amount_Text", "RECORD", 290, 130, Align::kRight},
                                   {"Date_Text", "DATE", 424, 110, Align::kRight}};
    constexpr int kRows = 7;
    constexpr Box kRecords{40, 162, 548, 238};

    CLayout menu(toolkit, "HallOfFameMenu", "menus/Hall_of_Fame/Hall_of_Fame.osf");
    // The negative inset widens the bar by 70 on each side, from 352 to 492, for the long
    // captions.
    menu.SpinnerOnBar("CategoryBar", "CategorySpinner", "ScrollLeftHOF", "ScrollRightHOF", kSpinner.Inset(-70, 0))
        .value.Captions({"Longest combo", "Best combo score", "Every token collected", "Combos over 10,000",
                         "Combos over 50,000", "Combos over 100,000", "Combos over 250,000", "Combos over 500,000",
                         "Combos over 1,000,000"});
    // A strip of 24 pixels that ends 2 above the first row. It starts at the same x as the
    // records, so the columns' offsets hold for both.
    const Box headings{kRecords.x, kRecords.y - 26, kRecords.width, 24};
    for (const Column& column : kColumns)
        menu.Label({}, headings.Column(column.left, column.width), column.heading, kFontBody, column.align).Tint(kSun);
    for (int row = 0; row < kRows; ++row) {
        const Box box = AddListRow(menu, kRecords, row, kRows);
        // The rank is fixed text without a name of its own; the named cells beside it start empty.
        menu.Label({}, box.Column(0, kIconColumn), std::to_string(row + 1), kFontButton, Align::kCentre).Tint(kSun);
        for (const Column& column : kColumns) {
            // Gives names such as Player_text_001, counted from 1.
            menu.Label(Format("%s_%03d", column.stem, row + 1), box.Column(column.left, column.width), {}, kFontButton,
                       column.align);
        }
    }
    menu.Write();
}

/// A snapshot of each of the tour's skaters.
Picture PaintSlides(CToolkit& toolkit) {
    constexpr Box kPhoto{16, 16, 112, 112};
    // The custom kid is left out along with those who can't be played. A skater's place in this
    // list is also the number of their frame.
    std::vector<const skater::Character*> cast;
    for (const skater::Character& character : skater::GetCast()) {
        if (character.IsPlayable() && character.index != skater::kCustomKid) cast.push_back(&character);
    }
    return toolkit.Paint("credit_slides", {144, 170}, std::ssize(cast), [&](CArt& art, int frame) {
        constexpr Color kGrounds[] = {kTeal, kPink, kLime};
        constexpr int kScale = CArt::kTexelsPerPixel;
        // The three grounds repeat, so frame 3 is teal again.
        art.Sticker(Plate(art.GetBox().Inset(7, 7), 4), kPaper)
            .Fill(Plate(kPhoto, 0), kGrounds[frame % std::size(kGrounds)]);
        // The portrait is painted straight on the canvas, which counts in texels, while the art's
        // shapes count in pixels; hence the scale. It has to come after the photo's ground, which
        // would cover it.
        skater::PaintPortrait(art.GetCanvas(), cast[frame]->index, kPhoto.x * kScale, kPhoto.y * kScale,
                              kPhoto.width * kScale);
        art.Text(ormo::ToUpper(cast[frame]->name), {72, 146}, {.size = 18, .color = kInk});
    });
}

void WriteCredits(CToolkit& toolkit) {
    constexpr int kLineCount = 18;
    constexpr Box kBand{0, 0, 640, 88};
    CLayout menu(toolkit, "CreditsMenu", "menus/Credits/credits.osf");
    // The order of what follows is the depth: the ground, the lines, the two bands that cover
    // them, and then the title on its band.
    menu.Image("CreditsGround", kScreen.GetCentre(),
               toolkit.Paint("credits_ground", kScreen.GetSize(), 1, [](CArt& art, int) {
                   art.GetCanvas().Fill(kNight);
                   // A box 340 wide around each edge of the screen lies half outside, so 170
                   // pixels show. The dots run from the night colour at the inner end, 170 or 470,
                   // to dusk at the edge.
                   for (const float edge : {0.0f, 640.0f})
                       art.Fill(Plate(Box::Around({edge, 240}, {340, 480}), 0),
                                Halftone(kNight, kDusk, {edge ? 470 : 170, 0}, {edge, 0}));
                   PaintBoard(art, {548, 290}, 130, 24, kPink);
               }));
    // All the lines start in the same place, within the lower band and so out of sight, until they
    // are moved. Unlike the rows of the other pages they count from 0: Line0000 to Line0017.
    for (int line = 0; line < kLineCount; ++line)
        menu.Label(Format("Line%04d", line), {150, 428, 340, 32}, {}, kFontButton, Align::kCentre);
    // The lines appear and vanish behind these.
    const Picture band =
        toolkit.Paint("credits_band", kBand.GetSize(), 1, [](CArt& art, int) { art.GetCanvas().Fill(kInk); });
    menu.Image({}, kBand.GetCentre(), band);
    // Starts at 420 and runs 28 pixels past the bottom of the screen.
    menu.Image({}, kBand.Moved(0, 420).GetCentre(), band);
    menu.Title({}, kBand.GetCentre(), "CREDITS", 32);
    // Turned by five degrees, and hidden until it is asked for.
    menu.Image("SLIDESHOW", {92, 250}, PaintSlides(toolkit), 5).Hidden();
    menu.Write();
}

void WriteContinuePopup(CToolkit& toolkit) {
    constexpr Box kPanel{130, 120, 380, 250};
    constexpr Box kButton{180, 240, 280, 46};
    CLayout menu(toolkit, "ContinuePopupMenu", "menus/PopUp_Unlocked/popup_UNLOCKED.osf");
    menu.Scrim();
    menu.Panel({}, kPanel);
    menu.Title({}, {kPanel.GetCentre().x, kPanel.y + 4}, "NEW SPOT!", 32);
    menu.Label({}, {160, 160, 320, 70}, "You have unlocked the next stop on your tour.", kFontButton, Align::kCentre);
    // A popup's first Down goes to the second in the order.
    menu.Button("btn_continue", kButton.Moved(0, 50), "KEEP SKATING HERE").Tab();
    menu.Button("btn_next_level", kButton, "GO THERE NOW").Tab();
    menu.Write();
}

}  // namespace

void WriteProgressScreens(CToolkit& toolkit) {
    WriteChallenges(toolkit);
    WriteTrickBook(toolkit);
    WriteSponsors(toolkit);
    WriteGoodies(toolkit);
    WriteHallOfFame(toolkit);
    WriteCredits(toolkit);
    WriteContinuePopup(toolkit);
}

}  // namespace datagen::menu
