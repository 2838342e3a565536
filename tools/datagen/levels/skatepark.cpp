// The final's arena, under floodlights: one great bowl with grandstands all round, a race track inside its wall, and
// a pool, a street course and a half pipe in the infield. The skater starts on the -z side and looks across.

#include "tools/datagen/levels/kit/challenges.h"
#include "tools/datagen/levels/kit/level_objects.h"
#include "tools/datagen/levels/kit/pieces.h"
#include "tools/datagen/levels/kit/props.h"
#include "tools/datagen/levels/levels.h"

namespace datagen {
namespace {

using namespace levels;

// The second number is the extent in z, not a height: centred on the origin, the level runs from
// -5500 to 5500 in x and from -3900 to 3900 in z.
constexpr Vec2 kSize{11000, 7800};
constexpr Place kStart{{0, 0, -2500}};
constexpr Vert kBowl{.height = 280};
constexpr Vec3 kPool{-2600, 0, 0};
// AddBowl marks this rectangle in the ground and AddVert builds the pool to the same numbers, so
// both have to go on reading these constants. With kPool as its centre it covers x from -3450 to
// -1750 and z from -1200 to 1200.
constexpr Vec2 kPoolSize{1700, 2400};
constexpr Vec3 kHalfPipe{2900, 0, 0};
constexpr Place kSpine{{-3300, 0, -1750}, 90};

constexpr Color kMagenta = Rgb(0xF040A0);
constexpr Color kLime = Rgb(0xB0F040);
constexpr Color kCyan = Rgb(0x30D0F8);
constexpr Color kAmber = Rgb(0xFFC030);
constexpr Color kViolet = Rgb(0x7850E0);
constexpr Color kMidnight = Rgb(0x202858);
constexpr Color kSnow = Rgb(0xF8F8FF);
// Fans draw from the whole list, while the hoardings in Grandstand index it by slogan, so it must
// stay at least as long as kSlogans.
constexpr Color kTeamColors[] = {kMagenta, kLime, kCyan, kAmber, kSnow};

constexpr Paint kFloor{Pattern::kConcrete, Rgb(0xC8D0E8)};

constexpr Style Livery(Color side, Color trim) {
    return {{Pattern::kPlywood, Rgb(0xF8E0B8)}, {Pattern::kSheetMetal, side}, trim};
}

// The deck comes off twice because the size counts both sides, which leaves one deck's depth
// between the path and the level's edge all round. The wall and the tokens above it both use this
// path, so they move together.
Path GetCoping() {
    return Rounded(Rectangle(kSize - 2 * kBowl.deck), 1700);
}

// The loop is closed, and its first point lies partway along the -z straight instead of at a
// corner: with corners rounded by 1400 that straight begins at x = -2900, and the path starts at
// -1600. The asphalt, its lines, the tokens, the race and the two-player stars all follow this
// path, so a change here moves them all.
Path GetTrack() {
    return Rounded({{{-1600, 0, -2700}, {4300, 0, -2700}, {4300, 0, 2700}, {-4300, 0, 2700}, {-4300, 0, -2700}}, true},
                   1400);
}

void AddBowl(CLevel& level) {
    const Vec2 pool(kPool.x, kPool.z);
    // The ground is described as a base the size of the level, then the blue slabs under the
    // street course, then the pool's rectangle, which names no paint. The same list goes to the
    // asphalt stripe below, so the two agree on where the ground is.
    const std::vector<Patch> ground{{-kSize / 2.0f, kSize / 2.0f, kFloor},
                                    {{-1500, -1900}, {1800, 1900}, Paint{Pattern::kSlabs, Rgb(0x88D0E8)}},
                                    {pool - kPoolSize / 2.0f, pool + kPoolSize / 2.0f}};
    level.Add(Ground(ground));
    level.Add(Transition({{Pattern::kConcrete, Rgb(0xA890F0)}, {.color = kMagenta}, kLime}, GetCoping(), kBowl), {},
              "bowl");
    level.Add(Stripe({Pattern::kAsphalt, Rgb(0x6068B0)}, GetTrack(), 620, 1, Over(ground)));
    // 310 is half the asphalt's width of 620, so each line straddles one edge of the track. Change
    // the two together.
    for (const float side : {-310, 310}) level.Add(Stripe({.color = kLime}, Shifted(GetTrack(), {side, 0}), 26, 2));
    level.Add(Dashes(kSnow, GetTrack(), 14, 200));
    AddTokenTrail(level, GetTrack(), 44);
    // The height follows the wall: 280 for the bowl plus 30 puts these tokens at 310, in reach
    // only from the top of the wall or a jump out of it.
    AddTokenTrail(level, Shifted(GetCoping(), {-20, kBowl.height + 30}), 30);
}

void AddStreetCourse(CLevel& level) {
    // The 80 here is repeated as the y of the first trophy in AddChallenges and of a star in
    // GenerateSkatepark, which both rest on this box.
    level.Add(FunBox(Livery(kMagenta, kLime), {800, 600}, 80, 320), {}, "fun_box");
    level.Add(Arrow(kSnow, 320), {{0, 0, -1300}});
    AddGap(level, "Centre Stage", 250, {{0, 190, 0}}, {800, 400, 100});
    AddTokenTrail(level, Leap({0, 30, -700}, {0, 30, 700}, 110), 7);
    AddTokenTrail(level, {{{0, 0, 1100}, {0, 0, 2100}}}, 5);

    const Path rail{{{-1150, 0, -1100}, {-1150, 0, 1100}}};
    level.Add(Rail(kAmber, rail), {}, "long_rail");
    AddTokenTrail(level, Shifted(rail, {0, 55}), 10);

    const Style podium = Livery(kViolet, kAmber);
    // Bank, platform and stairs have to meet exactly. The bank starts at z = -1020 and is 520
    // long, so it ends at -500, where the platform's 1000 begins; the stairs start at 820, turned
    // round, and their 320 brings them to the platform's other end at 500. All three share the
    // height of 120.
    level.Add(Bank(podium, {.width = 700, .length = 520, .height = 120}), {{1350, 0, -1020}});
    level.Add(Platform(podium, {700, 120, 1000}), {{1350, 0, 0}}, "podium");
    level.Add(Stairs(podium, {.width = 700, .length = 320, .height = 120}, {0}), {{1350, 0, 820}, 180}, "handrail");
    AddGap(level, "Podium Drop", 200, {{1350, 130, 720}}, {700, 400, 80});
    // Beside the handrail, which runs down the middle of the stairs and on to the podium.
    constexpr float kLineX = 1550;
    // The trail climbs the bank, crosses the podium at 120 and then falls only to 60 at z = 900.
    // At the stairs' foot, z = 820, it is still 72 up, so the tokens float over the steps as on a
    // jump off the podium.
    AddTokenTrail(
        level, {{{kLineX, 0, -1300}, {kLineX, 0, -1020}, {kLineX, 120, -500}, {kLineX, 120, 500}, {kLineX, 60, 900}}},
        10);

    // The sign of x picks the numbers: the ledge at -2400 gets 45 and 70, the one at 2600 gets 22
    // and 220. Both run 550 to either side of their x.
    for (const float x : {-2400, 2600}) {
        const Path ledge{{{x - 550, 0, 1800}, {x + 550, 0, 1800}}};
        level.Add(Ledge(Livery(kCyan, kMagenta), ledge, x < 0 ? 45 : 22, x < 0 ? 70 : 220), {}, "ledge");
        AddTokenTrail(level, Shifted(ledge, {0, 35}), 6);
    }
    AddPowerUp(level, "balancebooster", {-1150, 0, -1500});
    AddPowerUp(level, "superollie", {0, 0, -1650});
    // The podium spans x from 1000 to 1700 and is 120 high, so this one stands on top of it, clear
    // of the token line at 1550.
    AddPowerUp(level, "juice", {1150, 120, 0});
}

void AddVert(CLevel& level) {
    // The tokens and the power-up below take the pool's floor from this constant, but a trophy in
    // AddChallenges and a star in GenerateSkatepark write -200 themselves and must be changed with
    // it.
    constexpr float kDepth = 200;
    level.Add(
        Pool({{Pattern::kConcrete, Rgb(0x70E0F0)}, {Pattern::kConcrete, kViolet}, kAmber}, kPoolSize, kDepth, 650),
        {kPool}, "pool");
    AddTokenRing(level, kPool - kUp * kDepth, 520, 14);
    AddPowerUp(level, "antigravity", kPool - kUp * kDepth);

    level.Add(HalfPipe(Livery(kCyan, kMagenta), 1300, 1000, {.height = 340}), {kHalfPipe}, "half_pipe");
    // One arc for each side of the half pipe's middle, starting and ending at 360, which is 20
    // above its height of 340.
    for (const float z : {-795, 795})
        AddTokenTrail(level, Leap(kHalfPipe + Vec3(-400, 360, z), kHalfPipe + Vec3(400, 360, z), 110), 5);
    AddTokenRing(level, kHalfPipe, 380, 8);
    AddPowerUp(level, "spincycle", kHalfPipe);

    // Below the pool, where the track bends round: ridden from the track in towards the pool's end and back.
    level.Add(Spine(Livery(kAmber, kCyan), 700, 240), {kSpine}, "spine");
    // At its end that the track passes, out of the way of its run-ups.
    AddInfoSpot(level, "SKA_INFO_SPINE", {kSpine.position - Vec3(0, 0, 650), 180});
}

/// A body and a head, flat, facing -z.
Piece Fan(int seed) {
    constexpr Color kSkins[] = {Rgb(0xF8D0B0), Rgb(0xD09868), Rgb(0x906040)};
    // The number of colours is passed to Random along with the seed, so shirt and skin, with five
    // and three to choose from, are separate draws for one fan. A draw of 0.437 becomes 437, and
    // 437 % 5 = 2 gives kCyan. The same seed dresses a fan the same way again.
    const auto pick = [seed](std::span<const Color> colors) {
        return colors[static_cast<size_t>(1000 * Random(seed, static_cast<int>(colors.size()))) % colors.size()];
    };
    Piece fan;
    fan.Show(MakePolygon({{-42, 0}, {42, 0}, {30, 88}, {-30, 88}}).Rotate(kUp, 180), pick(kTeamColors), Layer::kDetail);
    // The arc stops at 300 degrees because the polygon closes itself; a full turn would put the
    // last corner on top of the first. The head reaches down to 85 and the body up to 88, so no
    // gap shows between them.
    return fan.Show(MakePolygon(MakeArc({0, 110}, 25, 0, 300, 5)).Rotate(kUp, 180), pick(kSkins), Layer::kDetail);
}

/// It climbs towards +z from the level's edge, with a row of hoardings at its foot.
Piece Grandstand(float width) {
    constexpr int kRows = 5;
    constexpr float kFoot = 560, kRise = 110, kTread = 170, kSeat = 170, kHoarding = 1100;
    constexpr std::string_view kSlogans[] = {"ZELBRINK", "THE FINAL", "GO BIG"};
    // A profile point is depth away from the arena, then height. It starts as a bare wall of 560,
    // and each row adds a tread of 170 and a rise of 110, so after five rows it stands at a depth
    // of 850 and a height of 1110.
    Profile steps{{0, 0}, {0, kFoot}};
    Piece stand;
    // The seed starts from the width and moves on by one for each seat, filled or not. The two
    // widths in use, 11000 and 7800, are far enough apart that their crowds share no seeds.
    for (int row = 0, seed = static_cast<int>(width); row < kRows; ++row) {
        // A copy, not a reference: the insert below can move the vector's storage, and the old
        // value is still needed for the seats.
        const Vec2 front = steps.back();
        steps.insert(steps.end(), {front + Vec2(kTread, 0), front + Vec2(kTread, kRise)});
        for (const Vec3& seat : Resampled(Straight(width - kSeat), kSeat).points) {
            // About one seat in five stays empty. A fan stands in the middle of the tread, at the
            // height the row had before its rise: 560 for the first row.
            if (Random(++seed) > 0.2f) stand.Add(Fan(seed), {seat + Vec3(0, front.y, front.x + kTread / 2)});
        }
    }
    steps.push_back(steps.back() + Vec2(0, 120));
    stand.Show(Sweep(steps, Straight(width)), Rgb(0x404888), Layer::kDetail);
    // Taking two boards' width off the line puts the end boards' middles 1100 in from the stand's
    // ends, so none sticks out. Boards are 1100 wide and spaced by about 1430, and 385 plus their
    // height of 170 stays just below the first row at 560.
    for (size_t index = 0; const Vec3& foot : Resampled(Straight(width - 2 * kHoarding), 1.3f * kHoarding).points) {
        const size_t slogan = index++ % std::size(kSlogans);
        stand.Add(Sign(kSlogans[slogan], {kHoarding, 170}, kTeamColors[slogan], kMidnight), {foot + kUp * 385.0f});
    }
    return stand;
}

/// Its lamps face -z.
Piece Floodlight() {
    constexpr float kMast = 1800;
    Piece light;
    light.Show(MakeCylinder(35, kMast, 6), kSnow, Layer::kDetail);
    light.Show(MakeBox({-330, kMast, -20}, {330, kMast + 330, 20}), kMidnight, Layer::kDetail);
    // The panel reaches from 1800 to 2130, so the two rows sit at 1885 and 2045 on it. At z = -30
    // the lamps' centres lie just in front of its face at -20.
    for (const float y : {85, 245}) {
        for (const float x : {-240, -80, 80, 240})
            light.Show(MakeSphere(65, 6).Translate({x, kMast + y, -30}), Rgb(0xFFFFE0), Layer::kDetail);
    }
    return light;
}

void AddStadium(CLevel& level) {
    const Vec2 half = kSize / 2.0f;
    // Only the +z and +x sides are built; the second pass turns the same group by 180 degrees to
    // make the other two. This works because the arena is centred on the origin.
    for (const float facing : {0, 180}) {
        Piece stands;
        stands.Add(Grandstand(kSize.x), {{0, 0, half.y + 5}}).Add(Grandstand(kSize.y), {{half.x + 5, 0, 0}, 90});
        for (const float side : {-1, 1})
            stands.Add(Floodlight(), {{side * (half.x - 300), 0, half.y - 300}, side * 50});
        // The stands end 855 beyond the edge, so 900 places the billboard just behind their back
        // wall.
        stands.Add(Billboard("GRAND FINAL", {2400, 520}, 1300, kMidnight, kAmber), {{0, 0, half.y + 900}});
        level.Add(stands, {.facing = facing});
    }
    level.Add(Outskirts({.color = kMidnight}, kSize));
}

void AddChallenges(CLevel& level) {
    AddChallenge(level, {.id = "SKA_R_1",
                         .giver = "judge",
                         .place = {{600, 0, -1900}, -140},
                         .task = Score{10000},
                         .seconds = 90,
                         .start = kStart});
    // Several trophies depend on numbers set elsewhere: y = 80 on the fun box, -200 on the pool's
    // floor, 120 on the podium, and x = ±4300 or z = 2700 on the middle of the track.
    AddChallenge(level, {.id = "SKA_R_2",
                         .giver = "hesko",
                         .place = {{-2400, 0, -1800}, 150},
                         .task = Collect{"pickup_trophy",
                                         {{250, 80, 0},
                                          {-700, 0, 1700},
                                          {-4300, 0, 800},
                                          {-2600, -200, -750},
                                          {1500, 120, 0},
                                          {3150, 0, 0},
                                          {4300, 0, -1000},
                                          {2000, 0, 2700}}},
                         .seconds = 90,
                         .start = kStart});
    // It has its own start, at the long rail's x of -1150, so the skater begins lined up with
    // something to grind.
    AddChallenge(level, {.id = "SKA_R_3",
                         .giver = "coach",
                         .place = {{-650, 0, -1900}, 140},
                         .task = Tricks{{{"SKATER_KICK_FLIP"}, {"SKATER_ALL_GRAB"}, {"SKATER_ALL_GRIND"}}},
                         .seconds = 60,
                         .start = Place{{-1150, 0, -2500}}});
    // The race takes the very path the asphalt was laid on and, unlike the other challenges, gives
    // neither a time nor a start of its own.
    AddChallenge(level,
                 {.id = "SKA_R_4", .giver = "vosker", .place = {{2500, 0, -1800}, 180}, .task = Race{GetTrack()}});
    AddChallenge(level,
                 {.id = "SKA_B_1",
                  .giver = "marrek",
                  .place = {{700, 0, 1900}, 180},
                  .task = Score{20000},
                  .seconds = 120,
                  .start = kStart,
                  .preview = {{{{-3000, 900, -2500}, {0, 200, 0}}, View{{3000, 900, -2500}, {0, 600, 3000}}, 4}}});
}

}  // namespace

// The bowl, street course and vert calls lay the level's token trails and rings, so
// RequireAllTokens follows them, and a new trail belongs above it. Finish comes last, once
// everything has been added.
void GenerateSkatepark(COutput& output) {
    CLevel level(output, {.name = "skatepark",
                          .title = "Skatepark",
                          .description = "The grand final, under floodlights and before a full house.",
                          .lockedDescription = "Beat Nuvara at the castle to enter the final.",
                          .size = kSize,
                          .start = kStart,
                          .lighting = {.towardsSun = {0.4f, 0.85f, -0.35f},
                                       .sun = Rgb(0x888470),
                                       .sky = Rgb(0x8888B8),
                                       .bounce = Rgb(0xE0D8F0)},
                          .sky = {.zenith = Rgb(0x080C30),
                                  .horizon = Rgb(0x483888),
                                  .sun = Rgb(0xE8F0FF),
                                  .clouds = Rgb(0x484888),
                                  .cloudCount = 8,
                                  .farColor = Rgb(0x302868),
                                  .nearSkyline = Skyline::kNone},
                          .fogDistance = 8000});
    AddBowl(level);
    AddStreetCourse(level);
    AddVert(level);
    RequireAllTokens(level);
    AddStadium(level);
    AddPlayerSpawns(level);
    AddChallenges(level);
    // The last shot closes in on the start from 330 in front of it. Its target follows kStart, but
    // its camera positions are plain numbers, so moving the start means moving them too.
    AddIntro(level, {{{{-4500, 1700, -3200}, {0, 0, 0}}, View{{3500, 1500, -3300}, {0, 0, 300}}, 4},
                     {{{-2500, 500, 1500}, {-1500, 800, 4200}}, View{{1000, 600, 1300}, {0, 1100, 4500}}},
                     {{{400, 350, -1200}, kStart.position}, View{{-120, 150, -2170}, kStart.position + kUp * 95.0f}}});
    std::vector<Vec3> stars = Along(GetTrack(), 9);
    stars.insert(stars.end(), {{250, 80, 0}, {1350, 120, 0}, kHalfPipe + Vec3(300, 0, 0), kPool + Vec3(0, -200, 400)});
    AddTwoPlayerPickups(level, stars);
    level.Finish();
}

}  // namespace datagen
