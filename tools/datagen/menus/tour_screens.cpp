// The screens on the way from the start into a level.

#include <cmath>

#include "engine/core/io/text.h"
#include "game/menu/screens/control_pictures.h"
#include "tools/datagen/menus/control_pictures.h"
#include "tools/datagen/menus/layout.h"
#include "tools/datagen/menus/menus.h"

namespace datagen::menu {
namespace {

const ButtonEntry kMainButtons[] = {
    {"NewGameButton", "NEW TOUR", "Name a tour and hit the streets."},
    {"ContinueGameButton", "CONTINUE TOUR", "Pick up where you left off."},
    {"DeleteButton", "DELETE TOUR", "Make room for another."},
    {"TutorialButton", "TUTORIAL", "Learn the moves in the plywood park."},
    {"HallOfFameButton", "HALL OF FAME", "The best scores and the best times."},
    {"OptionsButton", "SETTINGS", "Controls, display and sound."},
    {"QuitButton", "QUIT", "Hang up your board for today."},
};

const ButtonEntry kHomeButtons[] = {
    {"TourPlayGameButton", "SKATE!", "Drop in at the spot you have picked."},
    {"TourSelectLevelButton", "PICK A SPOT", "Where to skate next."},
    {"TourSelectSkaterButton", "PICK A SKATER", "Meet the crew."},
    {"TourCustomizeSkaterButton", "CUSTOMIZE", "Gear, board, looks and skills."},
    {"TourSummaryButton", "TOUR BOOK", "Challenges, tricks, sponsors and goodies."},
    {"TourSettingsButton", "SETTINGS", "Controls, display and sound."},
    {"TourExitMainMenuButton", "MAIN MENU", "Your tour saves itself."},
};

const ButtonEntry kSummaryButtons[] = {
    {"TourChallengesButton", "CHALLENGES", "What you have beaten, and what is left."},
    {"TourTrickListButton", "TRICK BOOK", "Every trick and how to do it."},
    {"TourSponsorsButton", "SPONSORS", "Who has signed you."},
    {"TourGoodiesButton", "GOODIES", "Extras, and how to earn them."},
    {"TourCreditsButton", "CREDITS", "What went into this game."},
};

const ButtonEntry kSettingsButtons[] = {
    {"ControlsButton", "CONTROLS", "Choose a keyboard layout or the game pad."},
    {"DisplayButton", "DISPLAY", "Detail, effects and resolution."},
    {"SoundButton", "SOUND", "Music, voices and effects."},
};

// The star goes down first, then the board, then the slab and the strip with their words, because
// each is laid over what came before. With the centre at (150, 145), the slab spans x from 6 to
// 294 and y from 132 to 194, and the strip begins at 198, four below it. The slab thus leaves only
// 6 on either side of the 300 wide picture.
Picture PaintLogo(CToolkit& toolkit) {
    return toolkit.Paint("logo", {300, 290}, 1, [](CArt& art, int) {
        const Vec2 centre = art.GetBox().GetCentre();
        art.Sticker(Star(centre, 138, 114, 14), Halftone(kSun, kOrange, {0, 110}, {0, 330}));
        PaintBoard(art, centre + Vec2(8, -30), 150, 14, kPink);
        const Box slab = Box::Around(centre + Vec2(0, 18), {288, 62});
        art.Sticker(Plate(slab, 8, 0.2f), Gloss(slab, kNight));
        // The gradient is given in the picture's coordinates, here from y 152 to 194, and hangs on
        // the slab so that it follows when the slab is moved.
        art.Text("ZELBRINK", slab.GetCentre(),
                 Headline(48, LinearGradient({0, slab.y + 20}, kSun, {0, slab.GetBottom()}, kOrange)));
        const Box strip = Box::Around(centre + Vec2(0, 67), {220, 28});
        art.Sticker(Plate(strip, 5, 0.2f), kPink);
        art.Text("SKATEBOARDING", strip.GetCentre(), Headline(22, kPaper));
    });
}

// Three menus call this, but the picture is painted only for the first: its name stays the same,
// so the later calls just get its path and size.
void AddLogo(CLayout& menu) {
    menu.Image({}, kSkaterPlace + Vec2(4, -6), PaintLogo(menu.GetToolkit()), 5);
}

void WriteMainMenu(CToolkit& toolkit) {
    // Under the logo, last in the order: the column keeps its seven.
    constexpr Box kHeadToHeadButton{396, 382, 168, 38};
    CLayout menu(toolkit, "MainMenu", "menus/mainmenu/mainmenu.osf");
    // The button added below is not part of the column, so it has to be put in the same group
    // separately.
    for (CElement& button : menu.ButtonColumn(kNarrowArea, kMainButtons)) button.Group("mainMenuButtons");
    AddLogo(menu);
    menu.Button("HeadToHeadButton", kHeadToHeadButton, "TWO PLAYERS")
        .Tab()
        .Help("Two skaters, one screen: whoever collects more stars wins.")
        .Group("mainMenuButtons");
    menu.Write();
}

void WriteHubs(CToolkit& toolkit) {
    CLayout home(toolkit, "TourHomeMenu", "menus/Tourhome/Tourhome.osf");
    home.ButtonColumn(kNarrowArea, kHomeButtons);
    home.Write();

    CLayout summary(toolkit, "TourSummaryMenu", "menus/Toursummary/Toursummary.osf");
    summary.ButtonColumn(kNarrowArea, kSummaryButtons);
    AddLogo(summary);
    summary.Write();

    CLayout settings(toolkit, "SettingsMenu", "menus/Settings/Settings.osf");
    settings.ButtonColumn(kNarrowArea, kSettingsButtons);
    AddLogo(settings);
    settings.Write();
}

// The list is cut into kRows + 1 strips: strip 0 bears the headings and strips 1 to 7 the tours.
// Headings and cells take their left edge, width and alignment from the same table, which keeps
// them in line.
void WriteTourList(CToolkit& toolkit) {
    constexpr int kRows = 7;
    struct Column {
        const char* name;
        std::string_view heading;
        float left;
        float width;
        Align align;
    };
    // Each column starts where the one before ends: 16 + 230 = 246 and 246 + 140 = 386. The last
    // ends at 512, which leaves 16 free on the right of the 528 wide list, as on the left.
    constexpr Column kColumns[] = {{"TEAM_NAME", "TOUR", 16, 230, Align::kLeft},
                                   {"CHALLENGES", "CHALLENGES", 246, 140, Align::kCentre},
                                   {"DATE", "SAVED", 386, 126, Align::kRight}};
    const Box list = kWideArea.Column(0, 528);

    CLayout menu(toolkit, "TourContinueMenu", "menus/Tourcontinue/Tourcontinue.osf");
    for (const Column& column : kColumns) {
        const Box box = GetRow(list, 0, kRows + 1).Column(column.left, column.width);
        menu.Label({}, box, column.heading, kFontBody, column.align).Tint(kSun);
    }
    // Counting from 1 skips the heading strip and also gives the element names their numbers, from
    // TEAM_NAME1 and TEAM_NAME1_BUTTON up to 7.
    for (int row = 1; row <= kRows; ++row) {
        const Box bar = GetRow(list, row, kRows + 1).Moved(0, -6);
        menu.Row(ormo::Format("TEAM_NAME%d_BUTTON", row), bar);
        // The cells are cut from the moved bar and not from the strip, so they shift together with
        // it.
        for (const Column& column : kColumns)
            menu.Label(column.name + std::to_string(row), bar.Column(column.left, column.width), {}, kFontButton,
                       column.align);
    }
    const float arrowX = list.GetRight() + 24;
    menu.Arrow("BTN_SCROLL_U", {arrowX, list.y + 54}, Direction::kUp);
    menu.Arrow("BTN_SCROLL_D", {arrowX, list.GetBottom() - 26}, Direction::kDown);
    menu.Write();
}

Picture PaintSunburst(CToolkit& toolkit) {
    return toolkit.Paint("sunburst", kScreen.GetSize(), 1, [](CArt& art, int) {
        // The plate reaches 8 beyond the screen on every side, which keeps its own edge out of the
        // picture.
        art.Fill(Plate(kScreen.Inset(-8, -8), 0), [](Vec2 point) {
            const Vec2 ray = point - kScreen.GetCentre();
            // The sine goes through 14 waves in a full turn, which makes 14 rays of each tone.
            // Near a ray's side the value is about 14 * angle * distance / 7, twice the length
            // along the arc, so the blend takes about half a pixel at any distance. Without the
            // factor of distance the sides would blur more and more outwards. Mix clamps the
            // weight, so the rest of a ray is one flat tone.
            const float edge = std::sin(14 * std::atan2(ray.x, ray.y)) * std::hypot(ray.x, ray.y) / 7;
            return Mix(kSun, Mix(kSun, kOrange, 0.45f), 0.5f + edge);
        });
    });
}

void WriteLoadingScreen(CToolkit& toolkit) {
    CLayout menu(toolkit, "LoadGameScreen", "menus/loading/loading.osf");
    menu.Image({}, kScreen.GetCentre(), PaintSunburst(toolkit));
    const Box panel{30, 62, 580, 296};
    menu.Panel({}, panel);
    menu.Title({}, {180, 58}, "HOW TO SKATE", 28);

    std::vector<Picture> layouts;
    // The second player's rows are the same whichever set the first player uses, so they are read
    // once before the loop.
    const std::vector<ControlRow> second = ReadSecondPlayerRows(toolkit.GetOutput());
    // Every set gets two pictures at paths that the game knows, one for a single player and one
    // for two. Only the first set's single picture is placed in this layout; the others are
    // painted for their files alone. The painters hold `rows` by reference, and it lasts for one
    // turn of the loop, so they must not be kept beyond the call.
    for (int set = 0; set < static_cast<int>(zb_skateboarding::kControlSetCount); ++set) {
        const std::vector<ControlRow> rows = ReadControlRows(toolkit.GetOutput(), set);
        layouts.push_back(toolkit.PaintAt(std::string(menus::kControlPictures[set]), ormo::Format("controls_%d", set),
                                          kControlPictureSize, 1,
                                          [&](CArt& art, int) { PaintControlSet(art, rows, GetPauseCaption(0)); }));
        toolkit.PaintAt(std::string(menus::kTwoPlayerControlPictures[set]), ormo::Format("two_players_%d", set),
                        kControlPictureSize, 1, [&](CArt& art, int) { PaintTwoPlayerSets(art, rows, second); });
    }
    // This needs at least one control set, as front() of an empty vector is undefined.
    menu.Image("LOADING_FLAT", panel.GetCentre() + Vec2(0, 10), layouts.front());

    menu.Title({}, {390, 416}, "LOADING...");
    menu.Image("ICON_LOADING", {552, 410}, toolkit.Paint("loading_board", {130, 90}, 4, [](CArt& art, int frame) {
        // From frame 0 to 3 the nose rises through 0, 9, 18 and 27 degrees while the ground goes
        // from y 78 through 70 and 62 to 54, so the board climbs as it tilts.
        PaintBoard(art, {70, 78.0f - 8 * frame}, 100, 9.0f * frame, kTeal);
    }));
    menu.Write();
}

}  // namespace

// The toolkit is shared by all the writers, so a picture painted for one menu is reused by the
// next. Each writer fills a layout and calls Write() on it last.
void WriteTourScreens(CToolkit& toolkit) {
    WriteMainMenu(toolkit);
    WriteHubs(toolkit);
    WriteTourList(toolkit);
    WriteLoadingScreen(toolkit);
    // No elements are added to this layout before it is written.
    CLayout(toolkit, "InGameMenu", "HUD/InGameMenu.osf").Write();
}

}  // namespace datagen::menu
