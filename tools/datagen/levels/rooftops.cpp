// Six roofs at sunset, in two rows of three, with alleys to fall into and gangways across them. The skater starts on
// the home roof and looks along its row (+x). The far roof, with the helipad, is the highest.

#include <glm/glm.hpp>

#include "tools/datagen/levels/kit/challenges.h"
#include "tools/datagen/levels/kit/level_objects.h"
#include "tools/datagen/levels/kit/pieces.h"
#include "tools/datagen/levels/kit/props.h"
#include "tools/datagen/levels/levels.h"

namespace datagen {
namespace {

using namespace levels;

// Builds a level of six roofs, each with its own Add function that first calls AddRoof for the
// house and then places ramps, tokens and power-ups relative to the roof's middle through On.
// AddGangway then joins neighbouring roofs, and AddSkyline sets the towers around them.
// GenerateRooftops runs these in turn, adds the challenges, intro and pickups, and finishes the
// level. Roof sizes, alleys and middles are shared constants, and AddRoof works out from them
// which sides are outer edges. Only the pipe, two gaps and some of the challenges and camera views
// use plain world coordinates.
constexpr float kRoofSide = 3300;
constexpr float kAlley = 450;
constexpr float kStreetDepth = 3000;
// Three roofs and two alleys make 10800 along x, two roofs and one alley 7050 along z. The outer
// edges are therefore at x = ±5400 and z = ±3525.
constexpr Vec2 kSize{3 * kRoofSide + 2 * kAlley, 2 * kRoofSide + kAlley};
// It is centred on the origin, deep in the alley between the site and the lido, right below the
// gangway that joins them.
constexpr Vec2 kStreetMiddle{100, 100};  ///< The street's land lies round it.

// The middle of each roof.
constexpr Vec3 kHome{-3750, 0, -1875};
// Neighbouring middles are 3750 apart, a roof's side plus an alley, and y is the height of the
// roof. AddRoof's edge test and the gangways depend on this spacing.
constexpr Vec3 kSite{0, 0, -1875};
constexpr Vec3 kSolar{3750, 120, -1875};
constexpr Vec3 kGarden{-3750, -120, 1875};
constexpr Vec3 kLido{0, 0, 1875};
constexpr Vec3 kHelipad{3750, 240, 1875};

constexpr Place kStart{{-4600, 0, -1875}, 90};
constexpr Vec2 kPoolCentre{500, 600};  ///< From the middle of its roof.
// With this centre the pool covers x -350 to 1350 and z -100 to 1300 from the roof's middle, well
// inside the roof's 1650.
constexpr Vec2 kPoolSize{1700, 1400};
/// On the roofs below it.
const Path kPipe{{{-3100, 0, -850}, {-700, 0, -850}}};

constexpr Color kYellow = Rgb(0xFFC830);
constexpr Color kOrange = Rgb(0xF87838);
constexpr Color kPink = Rgb(0xF05890);
constexpr Color kAqua = Rgb(0x38C8D0);
constexpr Color kPlum = Rgb(0x483868);
constexpr Color kChalk = Rgb(0xFFF0E0);
constexpr Color kLeaves = Rgb(0x78B850);
constexpr Color kFacades[] = {Rgb(0xE89078), Rgb(0xB0A0D8), Rgb(0xF0C898), Rgb(0x88B0D0), Rgb(0xD888A0)};

constexpr Paint kPlanks{Pattern::kPlanks, Rgb(0xE0A870)};
constexpr Paint kLawn{Pattern::kGrass, Rgb(0x90C860)};
constexpr Paint kBricks{Pattern::kBricks, Rgb(0xD87860)};
constexpr Style kTimber{{Pattern::kPlywood, Rgb(0xF8C888)}, {Pattern::kPlanks, kOrange}, kYellow};
constexpr Style kDuct{{Pattern::kSheetMetal, Rgb(0xD8E0F0)}, {Pattern::kSheetMetal, Rgb(0x98A8C8)}, kPink};
constexpr Style kPanel{{Pattern::kSlabs, Rgb(0x5078E0), "sheetmetal"}, kDuct.side, kChalk};
constexpr Style kTiles{{Pattern::kConcrete, Rgb(0x88E0F0)}, {Pattern::kConcrete, kAqua}, kChalk};

// Takes x and z from the roof's middle and its height from the roof, so that what stands there
// moves with it.
Place On(const Vec3& roof, float x, float z, float facing = 0) {
    return {roof + Vec3(x, 0, z), facing};
}

/// The house below a roof. A side on the level's edge gets a parapet, and one on an alley a warning line.
void AddRoof(CLevel& level, const Vec3& centre, const Paint& paint, Color facade, std::vector<Patch> patches = {}) {
    const Vec2 half(kRoofSide / 2);
    const Path outline = Rectangle(2.0f * half);
    // Goes in first because later patches lie over earlier ones: the garden's lawn and the lido's
    // pool would otherwise be covered.
    patches.insert(patches.begin(), {-half, half, paint});
    Piece roof = Ground(patches);
    // The sweep is relative to the roof, so the roof's own height is added to the depth. The solar
    // roof at 120 gets walls 3120 deep, and every house ends at the same street level, -3000.
    const CMeshBuilder walls = Sweep({{0, 0}, {0, -kStreetDepth - centre.y}}, outline);
    roof.Show(Painted(walls, {Pattern::kWindows, facade}), Layer::kCoarse).Block(walls, "cement");
    for (size_t index = 0; index < outline.CountSpans(); ++index) {
        // On the last of the four sides, index + 1 is past the last corner, so this relies on
        // GetPoint going round to the first.
        const Path side{{outline.GetPoint(index), outline.GetPoint(index + 1)}};
        // Half a side's length along it is its middle. Taking absolute values lets one test serve
        // opposite edges of the level.
        const Vec3 middle = glm::abs(centre + side.GetPointAt(half.x));
        // The home roof's west side has its middle at |x| = 5400, past the limit of 5399, and gets
        // a parapet. Its east side is at 2100, on an alley. The 1 allows for rounding.
        if (middle.x > kSize.x / 2 - 1 || middle.z > kSize.y / 2 - 1) {
            // Takes only the wall's layers; nothing else from that piece goes into the roof.
            roof.Add({.layers = Wall(kBricks, kChalk, Shifted(side, {20, 0}), 90).layers});
        } else {
            // Neighbouring sides cross at the corners, so they alternate between levels 1 and 3
            // for the band and 2 and 4 for its dashes. No two strips then share a level where they
            // overlap. Shifted in by 25 and 50 wide, the band ends at the roof's edge.
            roof.Add(Stripe({.color = kPlum}, Shifted(side, {-25, 0}), 50, 1 + index % 2 * 2));
            roof.Add(Dashes(kYellow, Shifted(side, {-25, 0}), 50, 100, 2 + index % 2 * 2));
        }
    }
    level.Add(roof, {centre});
}

/// Across the alley between two neighbours, on the line through their middles. It is worth five tokens.
void AddGangway(CLevel& level, const Vec3& from, const Vec3& to) {
    constexpr float kHalfWidth = 420;
    // Dropping y keeps the direction level, so the reach ends exactly at the roof's edge. From
    // home to the site it is (1650, 0, 0), and the way runs from x = -2100 to -1650. The roofs
    // must share a row or a column: on a diagonal this length would not get to the edge.
    const Vec3 reach = glm::normalize((to - from) * Vec3(1, 0, 1)) * (kRoofSide / 2);
    // Each end keeps its own roof's height, so the way slopes where they differ, such as by 120
    // from the site to the solar roof.
    const Path way{{from + reach, to - reach}};
    Piece gangway;
    gangway.AddSolid(Sweep({{-kHalfWidth, -30}, {-kHalfWidth, 0}, {kHalfWidth, 0}, {kHalfWidth, -30}}, way), kPlanks);
    for (const float side : {10 - kHalfWidth, kHalfWidth - 10})
        gangway.Add(Fence(kOrange, Shifted(way, {side, 0}), 65));
    level.Add(gangway, {}, "gangway");
    // Starts and ends three quarters of the way from each middle to the edge, which puts tokens on
    // the roofs as well as on the planks.
    AddTokenTrail(level, {{from + reach * 0.75f, way.points[0], way.points[1], to - reach * 0.75f}}, 5);
}

Piece WaterTower() {
    constexpr float kLegs = 330, kRadius = 200, kTop = 680;
    Piece tower;
    // The four legs lean inwards, from 200 off the axis at the foot to 170 where they meet the
    // tank.
    for (const Vec3& foot : Circle(kRadius, 4).points) tower.AddPole(foot, foot * 0.85f + kUp * kLegs, 9, kPlum);
    tower.Show(PaintedAllRound(MakeLathe({{0, kLegs}, {kRadius, kLegs}, {kRadius, kTop}}, 12).FlatNormals(), kPlanks),
               Layer::kCoarse);
    // The tank's profile stops at its upper rim; this cone closes it and overhangs by 25.
    return tower.Show(MakeLathe({{0, kTop}, {kRadius + 25, kTop}, {0, kTop + 140}}, 12).FlatNormals(), kPlum,
                      Layer::kCoarse);
}

/// Its jib reaches towards +z.
Piece Crane() {
    // A bay is as high as the mast is wide, 2 * kHalf, so the braces rise at 45 degrees. The
    // height must stay a whole number of bays for the last brace to end level with the top.
    constexpr float kHeight = 1100, kJib = 2200, kBay = 110, kHalf = 55;
    Piece crane;
    crane.AddBox({-110, 0, -110}, {110, 130, 110}, kDuct.top, {Pattern::kConcrete, kChalk});
    const Path section = Rectangle(Vec2(2 * kHalf));
    for (size_t corner = 0; corner < section.points.size(); ++corner) {
        crane.AddPole(section.points[corner], section.points[corner] + kUp * kHeight, 7, kYellow);
        // Begins one bay up, since the base, 130 high, hides the first. The braces start at 110,
        // 220 and so on to 990, nine on each side, and the last one ends at 1100.
        for (float y = kBay; y < kHeight; y += kBay) {
            crane.Show(
                MakeTube(section.GetPoint(corner) + kUp * y, section.GetPoint(corner + 1) + kUp * (y + kBay), 4, 3),
                kYellow, Layer::kDetail);
        }
    }
    crane.Show(MakeBox({-40, kHeight, -600}, {40, kHeight + 60, kJib}), kYellow, Layer::kCoarse);
    crane.Show(MakeBox({-80, kHeight - 130, -600}, {80, kHeight, -380}), kPlum, Layer::kCoarse);
    // The cable drops from the jib to 720, the top of the hanging beam. Both are centred on z =
    // kJib - 300, so they must move together.
    crane.AddPole({0, kHeight, kJib - 300}, {0, 720, kJib - 300}, 3, kPlum);
    return crane.Show(MakeBox({-300, 680, kJib - 325}, {300, 720, kJib - 275}), kOrange, Layer::kCoarse);
}

void AddHome(CLevel& level) {
    AddRoof(level, kHome, {Pattern::kAsphalt, Rgb(0xB8A8C8)}, kFacades[0]);
    // This roof's outer sides are west and south, and the two quarter pipes stand with their backs
    // to them.
    level.Add(QuarterPipe(kTimber, 1800, {.height = 220}), On(kHome, -1450, 0, -90), "home");
    level.Add(QuarterPipe(kTimber, 1600), On(kHome, 0, -1450, 180), "home");
    level.Add(Arrow(kChalk, 320), On(kHome, 300, 0, 90));
    level.Add(WaterTower(), On(kHome, -1350, -1350));
    // The path is already in world coordinates, hence the empty place. It lies level because the
    // home and site roofs are both at height 0, and it spans the alley from x = -2100 to -1650.
    level.Add(Rail(kPink, kPipe), {}, "pipe");
    // At the far end: a gap between a challenge's flags would keep the second from counting the grind.
    AddGap(level, "Pipe Dream", 300, {{-770, 40, -850}}, {100, 300, 200});
    // Comes out at z = -850, in line with the pipe and 750 before its near end, so it lies on the
    // run-up.
    AddPowerUp(level, "balancebooster", kHome + Vec3(-100, 0, 1025));
    AddTokenTrail(level, Shifted(kPipe, {0, 55}), 10);
    AddTokenTrail(level, {{kHome + Vec3(-300, 0, 0), kHome + Vec3(900, 0, 0)}}, 5);
    AddTokenTrail(level, Leap(kHome + Vec3(-450, 260, -1430), kHome + Vec3(450, 260, -1430), 120), 5);
}

void AddSite(CLevel& level) {
    AddRoof(level, kSite, {Pattern::kConcrete, Rgb(0xE8D8C8)}, kFacades[2]);
    level.Add(Pyramid(kTimber, {500, 500}, 70, 300), {kSite});
    level.Add(QuarterPipe(kTimber, 2000, {.height = 280}), On(kSite, 0, -1450, 180), "site");
    // Stands 20 beyond the roof's outer edge, behind the quarter pipe.
    level.Add(Billboard("SKY HIGH", {1200, 280}, 470, kPlum, kYellow), On(kSite, 0, -1670, 180));
    // Turned by -35, the jib reaches back over the roof, and its beam hangs near the middle,
    // roughly at x 260 and z 206, some 680 above the pyramid's foot.
    level.Add(Crane(), On(kSite, 1350, -1350, -35));
    level.Add(Ledge(kTimber, Straight(800)), On(kSite, 1000, 850), "girder");
    for (const float z : {-1100, -900, -700}) level.Add(Cone(), On(kSite, -1500, z));
    AddPowerUp(level, "superollie", kSite + Vec3(0, 70, 0));
    AddTokenTrail(level, {{kSite + Vec3(650, 45, 850), kSite + Vec3(1350, 45, 850)}}, 5);
    AddTokenRing(level, kSite, 750, 12);
    AddTokenTrail(level, Leap(kSite + Vec3(-500, 300, -1430), kSite + Vec3(500, 300, -1430), 120), 5);
}

void AddSolarFarm(CLevel& level) {
    AddRoof(level, kSolar, {Pattern::kSlabs, Rgb(0xE0D8E8)}, kFacades[3]);
    for (const float x : {-550, 550}) {
        for (const float facing : {0, 180}) {
            // Each pair of banks climbs from both sides to one ridge. For x = -550 the feet are at
            // -850 and -250, and with a length of 300 both tops meet at -550. The offset of 300
            // must stay equal to the length.
            level.Add(Bank(kPanel, {.width = 700, .length = 300, .height = 80}),
                      On(kSolar, x + (facing == 0 ? -300 : 300), -950, facing + 90));
        }
    }
    level.Add(QuarterPipe(kDuct, 2000), On(kSolar, 1450, 500, 90), "duct");
    level.Add(Platform(kDuct, {260, 40, 800}), On(kSolar, -950, 900), "vent");
    AddEmitter(level, "steam", kSolar + Vec3(-950, 40, 900));
    AddPowerUp(level, "spincycle", kSolar + Vec3(600, 0, 500));
    // Rises from foot to foot over the first ridge; its middle is at x = -550, right above the
    // top.
    AddTokenTrail(level, Leap(kSolar + Vec3(-950, 0, -950), kSolar + Vec3(-150, 0, -950), 120), 5);
    AddTokenTrail(level, Leap(kSolar + Vec3(150, 0, -950), kSolar + Vec3(950, 0, -950), 120), 5);
    // Leads from the gangway on the site's side round to the one that goes up to the helipad.
    AddTokenTrail(level, Rounded({{kSolar + Vec3(-1000, 0, 0), kSolar, kSolar + Vec3(0, 0, 1000)}}, 700), 8);
}

void AddGarden(CLevel& level) {
    AddRoof(level, kGarden, kPlanks, kFacades[4], {{{-700, -700}, {700, 700}, kLawn}});
    level.Add(Planter({kBricks, kBricks, kChalk}, kLawn, 220), {kGarden}, "planter");
    level.Add(Tree(Rgb(0xF8A0C0), 620, 3), {kGarden + kUp * 45.0f});
    level.Add(Rail(kAqua, Circle(620)), {kGarden}, "ring");
    level.Add(BowlCorner(kTimber, 2000, 800), On(kGarden, -1450, 1450, -90), "garden");
    // The z also serves as the seed, negated to be positive, so the two bushes differ.
    for (const float z : {-1300, -950}) level.Add(Bush(kLeaves, 110, static_cast<int>(-z)), On(kGarden, -1530, z));
    level.Add(Bench(kPink, 400), On(kGarden, 1100, 1625), "bench");
    AddPowerUp(level, "juice", kGarden + Vec3(-800, 0, 800));
    // Has the same radius as the ring rail, so these tokens are collected by grinding round it.
    // The wider ring below lies on the roof itself.
    AddTokenRing(level, kGarden + kUp * 55.0f, 620, 12);
    AddTokenRing(level, kGarden, 1000, 12);
}

void AddLido(CLevel& level) {
    // The extra patch, with no paint, is the pool's own rectangle, and must match the Pool piece
    // below in centre and size.
    AddRoof(level, kLido, {Pattern::kSlabs, Rgb(0xFFE0C8)}, kFacades[1],
            {{kPoolCentre - kPoolSize / 2.0f, kPoolCentre + kPoolSize / 2.0f}});
    const Place pool = On(kLido, kPoolCentre.x, kPoolCentre.y);
    level.Add(Pool(kTiles, kPoolSize, 170, 480), pool, "pool");
    level.Add(Ledge(kTiles, Straight(900)), On(kLido, -1000, -900), "lounger");
    for (const float x : {-1450, -800}) level.Add(Palm(kLeaves, 560), On(kLido, x, 1500));
    level.Add(Billboard("HOTEL LIDO", {1300, 280}, 260, kPink, kChalk), On(kLido, 500, 1670));
    // The pool is 170 deep, so the power-up and the ring of tokens rest on its floor.
    AddPowerUp(level, "antigravity", pool.position - kUp * 170.0f);
    AddTokenRing(level, pool.position - kUp * 170.0f, 420, 10);
    AddTokenTrail(level, {{kLido + Vec3(-1400, 45, -900), kLido + Vec3(-600, 45, -900)}}, 5);
}

void AddHelipad(CLevel& level) {
    AddRoof(level, kHelipad, {Pattern::kAsphalt, Rgb(0x9890B8)}, kFacades[0]);
    // The upper disc leaves 60 of the yellow one showing as a rim. The ring of tokens at radius
    // 730 runs along the middle of that rim.
    Piece pad = Disc({.color = kYellow}, 760).Add(Disc({Pattern::kAsphalt, Rgb(0x58A0A0)}, 700, 2));
    for (const float x : {-220, 220}) pad.Add(Stripe({.color = kChalk}, {{{x, 0, -350}, {x, 0, 350}}}, 110, 3));
    // The crossbar of the H reaches 165 each way. The legs, centred at 220 and 110 wide, have
    // their inner edges at 165, so all three meet without overlapping and can share level 3.
    level.Add(pad.Add(Stripe({.color = kChalk}, Straight(330), 110, 3)), {kHelipad});
    level.Add(BowlCorner(kDuct, 2400, 900, {.height = 280}), On(kHelipad, 1450, 1450), "summit");
    level.Add(WaterTower(), On(kHelipad, 1350, -1350));
    // The way back: off this roof and down on to the lido's.
    level.Add(Kicker(kTimber, {.width = 500, .length = 280, .height = 60}), On(kHelipad, -1370, -900, -90));
    // The box stands at the middle of the alley between x = 1650 and 2100. It is thin along the
    // flight and 900 wide, so a jump that drifts sideways still passes through it.
    AddGap(level, "Leap of Faith", 500, {{1875, 200, kHelipad.z - 900}}, {100, 600, 900});
    AddPowerUp(level, "megaollie", kHelipad + Vec3(700, 0, 700));
    AddTokenRing(level, kHelipad, 730, 16);
    // From the kicker's lip down to the lido's roof: one token over the middle of the alley, and the rest low enough
    // over the roofs to be reached from them.
    AddTokenTrail(level, Leap(kHelipad + Vec3(-1650, 60, -900), kLido + Vec3(1100, 0, -900), 80), 5);
}

void AddSkyline(CLevel& level) {
    const Vec3 street = -kUp * kStreetDepth;
    level.Add(Outskirts({.color = kPlum}, kStreetMiddle), {street});
    // One seed runs on through both rings of towers, so the outer ring does not repeat the inner
    // one.
    for (int seed = 0; const float distance : {1900, 4200}) {
        for (const Vec3& foot : Resampled(Shifted(Rectangle(kSize), {distance, 0}), 2300).points) {
            // Rounded so that a tower has whole storeys. Distance adds to the height: before the
            // random part, the near ring starts at about 8 storeys and the far one at 10.
            const float storeys = std::round(7 + distance / 1500 + 7 * Random(++seed));
            const House tower{.size = {1500, kStorey * storeys, 1500},
                              .walls = kFacades[seed % std::size(kFacades)],
                              .roof = Rgb(0x9888B0),
                              .gable = 0};
            // Only the layers are taken, as for the parapets: the skyline is there to be seen.
            level.Add({.layers = Building(tower).layers}, {street + foot});
            if (seed % 5 == 0) level.Add({.layers = WaterTower().layers}, {street + foot + kUp * tower.size.y});
        }
    }
}

void AddChallenges(CLevel& level) {
    // One spanner lies on each roof except the helipad, so the route has to take in the other
    // five.
    AddChallenge(level,
                 {.id = "ROO_R_1",
                  .giver = "builder",
                  .place = On(kSite, -1100, -650, 20),
                  .task = Collect{"pickup_spanner",
                                  {kSite + Vec3(1100, 0, 0), kSolar + Vec3(200, 0, -200), kLido + Vec3(0, 0, -800),
                                   kGarden + Vec3(1100, 0, -500), kHome + Vec3(0, 0, 500)}},
                  .seconds = 90,
                  .start = On(kSite, -1200, 0, 90)});
    AddChallenge(level, {.id = "ROO_R_2",
                         .giver = "felko",
                         .place = On(kHome, 700, -600, -50),
                         .task = Score{5000},
                         .seconds = 90,
                         .start = kStart});
    // The start faces the site's quarter pipe, which is 2000 wide, so the run leads straight to a
    // place for grabs.
    AddChallenge(level, {.id = "ROO_R_3",
                         .giver = "coach",
                         .place = On(kLido, -1050, 750, 180),
                         .task = Tricks{{{"SKATER_NOSE_GRAB"}, {"SKATER_TAIL_GRAB"}, {"SKATER_METHOD"}}},
                         .seconds = 90,
                         .start = On(kSite, 750, 400, 180)});
    // The marks are on different roofs, at x = -2500 and -1000, so the grind has to be held across
    // the alley. The start is in line with the pipe, 1500 before it.
    AddChallenge(level,
                 {.id = "ROO_P_1",
                  .giver = "hesko",
                  .place = On(kHome, -750, 1400, 150),
                  .task = Hold{Move::kGrind, {-2500, 40, -850}, {-1000, 40, -850}},
                  .start = Place{{-4600, 0, -850}, 90},
                  .preview = {{{{-3300, 300, -1400}, {-2400, 50, -850}}, View{{-1900, 380, -1500}, {-1200, 0, -850}}}},
                  .hints = {"ACTION_SKATER_STATE_CROUCH_JUMP", "ACTION_SKATER_STATE_GRIND"}});
    // By gangway the helipad can only be reached from the solar roof, and the preview looks at the
    // two in that order.
    AddChallenge(level, {.id = "ROO_P_2",
                         .giver = "vintor",
                         .place = On(kGarden, 1150, -1100, -60),
                         .task = Reach{kHelipad},
                         .seconds = 25,
                         .start = kStart,
                         .preview = {{{{-2500, 700, -2300}, kSolar}, View{{3000, 900, -1500}, kHelipad}, 4}}});
}

}  // namespace

void GenerateRooftops(COutput& output) {
    // The reset height must stay below the lowest surface to skate on, the lido's pool floor at
    // -170, and above the street at -3000. The ground's reach is counted from the level's edge,
    // while the land starts 50 from the origin, so the level's half width of 5400 is taken off.
    CLevel level(output, {.name = "rooftops",
                          .title = "Rooftops",
                          .description = "Six roofs at sunset, and a long way down between them.",
                          .lockedDescription = "Beat Zuvek on the boardwalk to come up here.",
                          .size = kSize,
                          .start = kStart,
                          .resetHeight = -900,
                          .lighting = {.towardsSun = {-0.6f, 0.55f, 0.45f},
                                       .sun = Rgb(0xC08C48),
                                       .sky = Rgb(0x9890C0),
                                       .bounce = Rgb(0xE0B8B8)},
                          .sky = {.zenith = Rgb(0x5048A8),
                                  .horizon = Rgb(0xFFB888),
                                  .sun = Rgb(0xFFE8A0),
                                  .clouds = Rgb(0xFFC0C0),
                                  .farColor = Rgb(0xE09898),
                                  .nearSkyline = Skyline::kCity,
                                  .nearColor = Rgb(0xB87898)},
                          .groundHeight = -kStreetDepth,
                          .groundReach = kStreetMiddle.x / 2 + kOutskirtsReach - kSize.x / 2});
    AddHome(level);
    AddSite(level);
    AddSolarFarm(level);
    AddGarden(level);
    AddLido(level);
    AddHelipad(level);
    // The lido and the helipad are the one pair of neighbours without a gangway; the kicker's jump
    // joins them instead. Naming the first pair's type lets the others be plain braces.
    for (const auto& [from, to] : {std::pair{kHome, kSite},
                                   {kSite, kSolar},
                                   {kSolar, kHelipad},
                                   {kHome, kGarden},
                                   {kGarden, kLido},
                                   {kSite, kLido}})
        AddGangway(level, from, to);
    // Comes after the last tokens are placed: 120 on and over the roofs and 30 along the six
    // gangways.
    RequireAllTokens(level);
    AddSkyline(level);
    AddPlayerSpawns(level);
    AddChallenges(level);
    // The last shot closes in on the start position, ending 95 above it.
    AddIntro(level,
             {{{{-5200, 2000, -3600}, kSite}, View{{1500, 2200, -4200}, kLido}, 4},
              {{{5000, 1000, -300}, kHelipad}, View{{2200, 800, 300}, kGarden}},
              {{{-3500, 350, -1300}, kStart.position}, View{{-4200, 160, -1750}, kStart.position + kUp * 95.0f}}});
    AddTwoPlayerPickups(level,
                        {kHome + Vec3(900, 0, 0), kSite + Vec3(-900, 0, 0), kSite + Vec3(900, 0, 0), kSolar,
                         kSolar + Vec3(0, 0, -950), kHelipad, kHelipad + Vec3(0, 0, -1000), kLido + Vec3(0, 0, -800),
                         kLido + Vec3(-900, 0, 0), kGarden + Vec3(900, 0, 0), kGarden + Vec3(0, 0, -900)});
    level.Finish();
}

}  // namespace datagen
