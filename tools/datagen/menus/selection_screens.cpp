// The screens that choose the skater, the level and the two-player game.

#include <algorithm>

#include "engine/core/io/text.h"
#include "game/base/options/levels.h"
#include "tools/datagen/menus/layout.h"
#include "tools/datagen/menus/level_pictures.h"
#include "tools/datagen/menus/menus.h"
#include "tools/datagen/skater/model/portrait.h"

namespace datagen::menu {
namespace {

using ormo::Format;

constexpr int kSkaterCount = 14;
constexpr int kThumbnailCount = 5;
// The index of the tutorial doubles as the number of levels before it, so the tour levels have to
// be numbered from 0 with the tutorial directly after them.
constexpr int kTourLevelCount = zb_skateboarding::kTutorialLevel;

/// The same frames in colour and, for what is locked, in grey.
struct LockablePicture {
    Picture colour;
    Picture grey;
};

// Runs the painter twice for each frame, into two sheets, the second under the name with "_grey"
// added. Frame n therefore shows the same subject in both, and a locked item needs no frame number
// of its own.
LockablePicture PaintLockable(CToolkit& toolkit, const std::string& name, Vec2 size, int frameCount,
                              const CToolkit::Painter& painter) {
    return {toolkit.Paint(name, size, frameCount, painter),
            toolkit.Paint(name + "_grey", size, frameCount, [&](CArt& art, int frame) {
                painter(art, frame);
                // Has to follow the painter, since it greys what is already on the art.
                art.Grey();
            })};
}

// Puts both pictures at the same spot with the grey one hidden, so an item looks unlocked until
// the two are swapped. "THUMB" with "_3" gives THUMB_COLOR_3 and THUMB_GREY_3.
void AddLockable(CLayout& menu, const char* stem, const std::string& suffix, Vec2 centre,
                 const LockablePicture& picture) {
    // The parentheses join the literal to the std::string first; stem + "_COLOR" would add two
    // plain character pointers, which doesn't compile.
    menu.Image(stem + ("_COLOR" + suffix), centre, picture.colour);
    menu.Image(stem + ("_GREY" + suffix), centre, picture.grey).Hidden();
}

/// The frame after the last skater stands for a secret one.
void PaintThumbnail(CArt& art, int frame) {
    const Box box = art.GetBox();
    // Frames 0 to 13 are portraits and frame 14 is the question mark, which is why the sheet is
    // painted with kSkaterCount + 1 frames.
    if (frame < kSkaterCount) {
        // The portrait goes straight onto the canvas, which counts in texels, so the width in
        // pixels has to be scaled here.
        skater::PaintPortrait(art.GetCanvas(), frame, 0, 0, static_cast<int>(box.width) * CArt::kTexelsPerPixel);
    } else {
        art.Text("?", box.GetCentre(), Headline(30, kPaper));
    }
}

/// Open in frame 0, shut in frame 1.
void PaintPadlock(CArt& art, int frame) {
    // The radius is half the width of 80, which rounds the top into a half circle. The shut bow
    // sits 26 pixels lower than the open one.
    const Outline bow = Plate({40, frame == 0 ? 8.0f : 34.0f, 80, 130}, 40);
    // Adding 8, taking the absolute value and subtracting 8 keeps only a band 16 wide along the
    // inside of the outline. The max cuts it off below y = 110, and the body, painted afterwards
    // from y = 96, hides the cut ends.
    art.Sticker([&](Vec2 point) { return std::max(std::abs(bow(point) + 8) - 8, point.y - 110); }, Shade(kSlate, 1.6f));
    const Box body{18, 96, 124, 96};
    art.Sticker(Plate(body, 14), Gloss(body, kSun));
    art.Fill(Union(Circle({80, 134}, 12), Stroke({80, 134}, {80, 164}, 10)), kInk);
}

void AddCarousel(CLayout& menu, const Box& strip) {
    constexpr float kPitch = 42;
    const auto portraits = PaintLockable(menu.GetToolkit(), "portraits", {36, 36}, kSkaterCount + 1, PaintThumbnail);
    for (int place = 0; place < kThumbnailCount; ++place) {
        // The integer division makes place 2 the middle one: the five offsets are -84, -42, 0, 42
        // and 84. An even count would sit off centre.
        const Vec2 centre = strip.GetCentre() + Vec2((place - kThumbnailCount / 2) * kPitch, 0);
        menu.Row(Format("SELECT_PLAYER_%d", place + 1), Box::Around(centre, {kPitch, kPitch}))
            .Help("Click a face to turn to that skater.");
        AddLockable(menu, "THUMB", Format("_%d", place + 1), centre, portraits);
    }
    // Half the row is 105 pixels, and 15 more is half of the toolkit's 30 pixel arrow, so the
    // arrow's picture starts where the last thumbnail's row ends.
    const Vec2 toArrow(kThumbnailCount * kPitch / 2 + 15, 0);
    menu.Arrow("PLAYER_LEFT", strip.GetCentre() - toArrow, Direction::kLeft).Help("Or press Left.");
    menu.Arrow("PLAYER_RIGHT", strip.GetCentre() + toArrow, Direction::kRight).Help("Or press Right.");
}

void AddSkills(CLayout& menu, const Box& page) {
    constexpr std::string_view kSkills[] = {"AIR", "SPEED", "FLIP", "SPIN", "BALANCE"};
    for (int skill = 0; skill < std::ssize(kSkills); ++skill) {
        const Box row = GetRow(page, skill, std::ssize(kSkills));
        menu.Label({}, row.Column(0, 90), kSkills[skill]).Group("skillTicks");
        // The numbers in the names start at 1 and are padded to three digits: skill_ticks_001 to
        // skill_ticks_005, in the order of kSkills.
        menu.Meter(Format("skill_ticks_%03d", skill + 1), row.Column(90, row.width - 90).Inset(0, 4))
            .Group("skillTicks");
    }
}

/// In place of a locked skater's skills: that he is locked, and what wins him.
void AddLockNote(CLayout& menu, const Box& page) {
    constexpr float kHeadingHeight = 36;
    constexpr float kGap = 6;
    const Box heading{page.x, page.y + 8, page.width, kHeadingHeight};
    menu.Label("WORDS_LOCKED", heading, "LOCKED", kFontHeading, Align::kCentre).Group("lockWords").Hidden();
    // Starts 8 + 36 + 6 = 50 pixels below the top of the page and takes all the height that is
    // left, so the page must be taller than that.
    const Box words{page.x + 8, heading.GetBottom() + kGap, page.width - 16,
                    page.GetBottom() - heading.GetBottom() - kGap};
    menu.Text("WORDS_UNLOCK", words, {}, kFontBody, Align::kCentre).Group("lockWords").Hidden();
}

void AddBiography(CLayout& menu, const Box& page) {
    constexpr float kLineHeight = 16;
    Box line{page.x, page.y, page.width, kLineHeight};
    for (const char* name : {"WORDS_BIO_NICKNAME", "WORDS_BIO_STANCE", "WORDS_BIO_BIRTHDAY"}) {
        menu.Label(name, line, {}, kFontSmall).Tint(kSun).Group("bioWords").Hidden();
        line = line.Moved(0, kLineHeight);
    }
    // The loop has moved line past the last label, so line.y is the first free height, 48 pixels
    // down the page.
    const Box story{page.x, line.y + 4, page.width - 24, page.GetBottom() - line.y - 4};
    menu.Text("WORDS_BIO_TEXT", story, {}, kFontSmall).Group("bioWords").Hidden();
    // The story gives up 24 pixels on its right for the arrows. With the centre 14 pixels in, an
    // arrow's disc of radius 10 covers pixels 4 to 24 of that strip.
    const float arrowX = story.GetRight() + 14;
    menu.Arrow("TEXT_UP", {arrowX, story.y + 14}, Direction::kUp).Group("bioArrows").Hidden();
    menu.Arrow("TEXT_DOWN", {arrowX, story.GetBottom() - 12}, Direction::kDown).Group("bioArrows").Hidden();
}

void WriteSkaterSelection(CToolkit& toolkit) {
    // The bands are stacked by hand: 90 to 134, 136 to 172, 174 to 204, 208 to 366 and 368 to 408.
    // Making one taller means moving those below it.
    const auto band = [](float top, float height) { return Box{kNarrowArea.x, top, kNarrowArea.width, height}; };
    CLayout menu(toolkit, "SelectPlayerMenu", "menus/selectPlayer/selectPlayer.osf");
    AddCarousel(menu, band(90, 44));
    menu.Label("SkaterName", band(136, 36), {}, kFontHeading, Align::kCentre);
    menu.Spinner("SkillsSpinner", "BIO_LEFT", "BIO_RIGHT", band(174, 30).Inset(24, 0), kFontBody)
        .Captions({"SKILLS", "STORY"});
    const Box page = band(208, 158);
    menu.Well({}, page);
    // Skills, lock note and biography fill the same rectangle. Only the skills start visible;
    // showing another group without hiding them would draw one over the other.
    AddSkills(menu, page.Inset(12, 8));
    AddLockNote(menu, page.Inset(12, 8));
    AddBiography(menu, page.Inset(12, 8));
    menu.Button("TALK_BUTTON", band(368, 40).Inset(62, 0), "TALK").Help("Or press Alt. Space turns the page.");
    menu.Image("padlock", kSkaterPlace, toolkit.Paint("padlock", {160, 200}, 2, PaintPadlock), 6).Hidden();
    menu.Write();
}

void AddLevelList(CLayout& menu) {
    // More names than tour levels won't compile, but fewer will, and leave the last rows without a
    // name.
    constexpr std::string_view kNames[kTourLevelCount] = {"NEIGHBORHOOD", "BOARDWALK", "ROOFTOPS", "CASTLE",
                                                          "SKATEPARK"};
    const auto thumbnails =
        PaintLockable(menu.GetToolkit(), "level_thumbs", {96, 48}, kTourLevelCount, PaintLevelPostcard);
    for (int level = 0; level < kTourLevelCount; ++level) {
        const Box row = GetRow(kNarrowArea, level, kTourLevelCount, 64);
        menu.Row(Format("LEVEL_%d", level + 1), row, kNames[level]);
        // The thumbnail is 96 wide and starts 106 from the right edge of the row, which leaves a
        // margin of 10.
        AddLockable(menu, "THUMB", Format("_%d", level + 1), row.Column(row.width - 106, 96).GetCentre(), thumbnails);
    }
}

void WriteLevelSelection(CToolkit& toolkit) {
    constexpr Box kPanel{322, 70, 310, 350};
    // The panel is 310 wide, so a band of 272 leaves 19 on either side.
    const auto band = [&](float top, float height) { return Box{kPanel.x + 19, top, 272, height}; };
    CLayout menu(toolkit, "SelectLevelMenu", "menus/selectLevel/selectLevel.osf");
    AddLevelList(menu);

    menu.Panel({}, kPanel);
    const Box pose = band(88, 136);
    // The empty suffix gives plain POSE_COLOR and POSE_GREY. At 272 by 136 the pose has the 2:1
    // shape of the 96 by 48 thumbnails, which come from the same painter.
    AddLockable(menu, "POSE", {}, pose.GetCentre(),
                PaintLockable(toolkit, "level_poses", pose.GetSize(), kTourLevelCount, PaintLevelPostcard));
    menu.Label("WordsLevelName", band(226, 34).Inset(-10, 0), {}, kFontHeading, Align::kCentre);
    menu.Text("WordsLevelDesc", band(262, 88), {}, kFontSmall, Align::kCentre);

    // Three columns of 90 make 270, so starting 1 pixel in centres them in the band of 272.
    Box score = band(354, 50).Column(1, 90);
    for (const std::string rank : {"Rookie", "Pro", "Boss"}) {
        menu.Well({}, score);
        menu.Label({}, score.Moved(0, -11), ormo::ToUpper(rank), kFontSmall, Align::kCentre).Tint(kSun);
        // The rank is part of the control's name, as in ScoreRookie, while the caption above shows
        // it in capitals. Rewording a rank here renames its control too.
        menu.Label("Score" + rank, score.Moved(0, 8), {}, kFontButton, Align::kCentre);
        score = score.Moved(score.width, 0);
    }
    menu.Write();
}

void WriteHeadToHead(CToolkit& toolkit) {
    CLayout menu(toolkit, "H2HOptionsMenu", "menus/H2HOptions/H2HOptions.osf");
    menu.Label({}, GetRow(kNarrowArea, 0, 8), "GAME", kFontHeading, Align::kCentre);
    menu.SpinnerOnBar("ModeBar", "ModeSpinner", "ModeLeft", "ModeRight", GetRow(kNarrowArea, 1, 8))
        .value.Captions({"STARS"});
    menu.Text({}, kNarrowArea.Inset(10, 96), "Two skaters, one screen. Grab more stars than your rival.", kFontBody,
              Align::kCentre);
    menu.Write();
}

}  // namespace

// The screens share one toolkit, so a control picture that an earlier screen has already written
// is reused by the later ones.
void WriteSelectionScreens(CToolkit& toolkit) {
    WriteSkaterSelection(toolkit);
    WriteLevelSelection(toolkit);
    WriteHeadToHead(toolkit);
}

}  // namespace datagen::menu
