// The first level: a suburb on an autumn afternoon. An L-shaped street runs round a block of houses and back yards;
// outside it lie the school (north, +z), the market square (north-east), front gardens and a strip of park (south).

#include "tools/datagen/levels/common/object_models.h"
#include "tools/datagen/levels/kit/challenges.h"
#include "tools/datagen/levels/kit/level_objects.h"
#include "tools/datagen/levels/kit/pieces.h"
#include "tools/datagen/levels/kit/props.h"
#include "tools/datagen/levels/levels.h"

namespace datagen {
namespace {

using namespace levels;

// Width along x and depth along z, centred on the origin: the level spans x ±5500 and z ±4500. The
// ground, the boundary and the outer cottages follow from it, but many positions below are plain
// numbers.
constexpr Vec2 kSize{11000, 9000};
// Shares its x with the crossing and the fun box. The last view of the intro closes in on this
// spot with numbers of its own.
constexpr Place kStart{{1700, 0, -2900}};
// The centre at ground level. The floor is 170 lower, and that number is repeated for the pool
// itself, the token ring, a newspaper and a star, so they have to change together.
constexpr Vec3 kPool{-900, 0, -700};
constexpr Vec2 kPoolSize{1500, 1400};
constexpr Vec3 kMarket{3400, 0, 2750};
constexpr Vec3 kFlowerBed{2750, 0, -1200};
constexpr float kLongRailZ = -3650;
// The middle of the lane: the chalk lines, the arrow, a token trail and the manual challenge are
// placed from it.
constexpr float kChalkLaneX = -4800;
// Repeats the value of kLongRailZ, so both must be moved together to stay in line. The turn of 90
// makes the spine's slopes climb along x, the direction of the rail.
constexpr Place kSpine{{1300, 0, -3650}, 90};

constexpr Color kRed = Rgb(0xE04838);
constexpr Color kGold = Rgb(0xFFC030);
constexpr Color kGreen = Rgb(0x308C60);
constexpr Color kPlum = Rgb(0x8058A8);
constexpr Color kIvory = Rgb(0xFFF8E8);
constexpr Color kSlate = Rgb(0x445070);
constexpr Color kHedge = Rgb(0x58A040);
constexpr Color kLeaves[] = {Rgb(0xF89030), Rgb(0xF8C838), Rgb(0xE05838), Rgb(0xA8C040)};
constexpr Color kHouseWalls[] = {Rgb(0xFFE8A8), Rgb(0xB8D8F0), Rgb(0xF8C0B0), kIvory, Rgb(0xC8E0B0)};
constexpr Color kRoofs[] = {Rgb(0xC85840), Rgb(0x607098), Rgb(0x906850)};

constexpr Paint kPavement{Pattern::kSlabs, Rgb(0xE4DCD0)};
constexpr Paint kPatio{Pattern::kStones, Rgb(0xF4D0A8)};
constexpr Paint kRoad{Pattern::kAsphalt, Rgb(0x747888)};
constexpr Paint kPlayground{Pattern::kAsphalt, Rgb(0xE89070)};
constexpr Paint kSchoolYard{Pattern::kAsphalt, Rgb(0x88B0C8)};
constexpr Paint kLawn{Pattern::kGrass, Rgb(0x94C050)};
constexpr Paint kBrick{Pattern::kBricks, Rgb(0xD87858)};

// In the order top, side, trim: the riding surface, the back and ends, and the bands and pipes.
constexpr Style kHomeMade{{Pattern::kPlywood, Rgb(0xF0C890)}, {Pattern::kPlanks, kGreen}, kGold};
constexpr Style kBrickwork{{Pattern::kConcrete, Rgb(0xF0E8D8)}, kBrick, kGreen};

/// It begins in the middle of the south side, heading west.
Path GetStreet() {
    // The first point lies on a straight, so the path does not begin in a curve. A right-angled
    // corner takes 900 from both of its legs; the shortest leg is 2400 long and keeps 600 of
    // straight between its curves. Tokens, the race, stars and power-ups use this path too, and
    // move with the road.
    return Rounded({{{0, 0, -2600},
                     {-3600, 0, -2600},
                     {-3600, 0, 2600},
                     {600, 0, 2600},
                     {600, 0, 200},
                     {3600, 0, 200},
                     {3600, 0, -2600}},
                    true},
                   900);
}

Path GetVanRoute() {
    // The sides run 1400 and 1100 from the market's middle. With a road 500 wide, its inner edges
    // are 1150 and 850 away, which is where the patio patch in AddStreets ends.
    Path route = Rounded(Rectangle({2800, 2200}), 700);
    for (Vec3& point : route.points) point += kMarket;
    return route;
}

Path GetGardenRail() {
    return {{{4750, 0, -2300}, {4950, 0, -1700}, {4650, 0, -1000}, {4950, 0, -300}, {4750, 0, 300}}};
}

/// With a front door under a porch roof, and a chimney.
Piece Cottage(int seed) {
    constexpr Color kDoors[] = {kRed, kGreen, kPlum, kSlate};
    // Walls, roofs and doors repeat after 5, 3 and 4 seeds, so a combination returns only after
    // 60. Seed 7 takes wall 2, roof 1 and door 3. Seeds must not be negative.
    const Color roof = kRoofs[seed % std::size(kRoofs)];
    Piece house = Building({.walls = kHouseWalls[seed % std::size(kHouseWalls)], .roof = roof, .gable = 320});
    // The front is at z = -450, so an unturned cottage looks towards -z. The frame and the door
    // each stand 4 further out than what is behind them, which keeps their faces out of a common
    // plane.
    house.Show(MakeBox({-105, 0, -454}, {105, 260, -450}), kIvory, Layer::kDetail);
    house.Show(MakeBox({-60, 0, -458}, {60, 220, -454}), kDoors[seed % std::size(kDoors)], Layer::kDetail);
    house.Show(MakeBox({-140, 260, -550}, {140, 282, -450}), roof, Layer::kCoarse);
    return house.Show(PaintedAllRound(MakeBox({200, 700, -60}, {320, 1040, 60}), kBrick), Layer::kCoarse);
}

Piece FlowerBed(float radius) {
    constexpr Color kBlooms[] = {Rgb(0xF878A8), kGold, kPlum, kIvory};
    Piece bed = Disc(kBrick, radius).Add(Disc(kLawn, radius - 25, 2));
    // Seven bushes share four colours, so the first three appear twice and ivory once.
    for (int seed = 0; const Vec3& foot : Along(Circle(radius * 0.55f), 7)) {
        bed.Add(Bush(kBlooms[seed % std::size(kBlooms)], 45, seed), {foot});
        ++seed;
    }
    return bed;
}

void AddStreets(CLevel& level) {
    const Vec2 pool(kPool.x, kPool.z);
    // Later patches overrule earlier ones: the pavement covers everything, the lawn lies on it and
    // the patio on the lawn. The patch without a paint is the opening for the pool and must keep
    // the same rectangle as the piece in AddBackYards.
    const std::vector<Patch> ground{
        {-kSize / 2.0f, kSize / 2.0f, kPavement},  {{-3000, -2000}, {0, 2000}, kLawn},
        {{-1950, -2000}, {0, 500}, kPatio},        {pool - kPoolSize / 2.0f, pool + kPoolSize / 2.0f},
        {{300, -2000}, {3000, -400}, kPlayground}, {{-4100, 3200}, {1200, 4500}, kSchoolYard},
        {{2250, 1900}, {4550, 3600}, kPatio},      {{2700, 400}, {3200, 1500}, kRoad},
        {{5150, -3200}, {5500, 1200}, kLawn},      {{-4200, -4500}, {4200, -4150}, kLawn},
        {{-5500, -3200}, {-5200, 1400}, kLawn},
    };
    level.Add(Ground(ground));
    // This stripe is 750 wide and the road over it 700, which leaves an ivory edge of 25 on either
    // side.
    level.Add(Stripe({.color = kIvory}, GetStreet(), 750, 1, Over(ground)));
    level.Add(Stripe(kRoad, GetStreet(), 700, 2));
    level.Add(Dashes(kIvory, GetStreet(), 14, 200, 3));
    // The crossing spans the street, whose edges are at z = -2950 and -2250, and stops 20 short of
    // each.
    level.Add(Dashes(kIvory, {{{1700, 0, -2930}, {1700, 0, -2270}}}, 320, 55, 4));
    // The small road patch above starts inside the street and ends at z = 1500, beyond this road's
    // outer edge at 1400, and so joins the two.
    level.Add(Stripe(kRoad, GetVanRoute(), 500, 1, Over(ground)));
    AddVehicle(level, "van", kRed, GetVanRoute(), 650);
}

void AddBackYards(CLevel& level) {
    level.Add(Cottage(0), {{-2400, 0, 1400}, 90});
    level.Add(Cottage(1), {{-600, 0, 1400}, -90});
    level.Add(Cottage(2), {{-2500, 0, -1400}});
    level.Add(Pool({{Pattern::kConcrete, Rgb(0xA0E0E8)}, kPatio, kIvory}, kPoolSize, 170, 500), {kPool}, "pool");

    // The way from the pool to the school leads over the garage between two of the houses.
    level.Add(Platform(kBrickwork, {900, 150, 600}), {{-1500, 0, 1400}}, "garage");
    // Both banks are as high as the garage and end at its walls: 500 + 600 = 1100 in front and
    // 2200 - 500 = 1700 behind. If the garage moves or changes size, the banks must follow, and so
    // must its gap, tokens, newspaper and star.
    level.Add(Bank(kHomeMade, {.width = 900, .length = 600, .height = 150}), {{-1500, 0, 500}});
    level.Add(Bank(kHomeMade, {.width = 900, .length = 500, .height = 150}), {{-1500, 0, 2200}, 180});
    AddGap(level, "Over the Garage", 200, {{-1500, 230, 1400}}, {900, 400, 100});
    level.Add(Fence(kIvory, {{{-2980, 0, -700}, {-2980, 0, 700}}}, 80), {}, "picket");
    level.Add(Tree(kLeaves[2], 720, 3), {{-2500, 0, 0}});
}

void AddPlayground(CLevel& level) {
    // With its slopes the box covers 450 + 2 × 280 = 1010 along z, from -1705 to -695. The token
    // leap over it starts and ends 45 outside that.
    level.Add(FunBox(kHomeMade, {600, 450}, 70, 280), {{1700, 0, -1200}}, "fun_box");
    level.Add(Ledge(kBrickwork, Straight(1200)), {{650, 0, -1200}, 90}, "ledge");
    level.Add(FlowerBed(230), {kFlowerBed});
    // The ends hang at the two lamps, so both lines have to agree on x = 600 and 2800 and z =
    // -2100.
    level.Add(Bunting({600, 520, -2100}, {2800, 520, -2100}, {kRed, kGold, kGreen, kIvory}));
    for (const float x : {600, 2800}) level.Add(Lamp(kGreen), {{x, 0, -2100}});
}

void AddSchool(CLevel& level) {
    constexpr Slope kSteps{.width = 1000, .length = 340, .height = 120};
    // Bank, terrace and steps form one line along x, all 120 high: up from -2760 to -2200, level
    // to -600 and down to -260. The steps are turned by -90 because a slope climbs towards +z
    // until it is turned.
    level.Add(Bank(kBrickwork, {.width = 1000, .length = 560, .height = 120}), {{-2760, 0, 4000}, 90});
    level.Add(Platform(kBrickwork, {1600, 120, 1000}), {{-1400, 0, 4000}}, "terrace");
    level.Add(Stairs(kBrickwork, kSteps, {-220, 220}), {{-260, 0, 4000}, -90}, "handrail");
    AddGap(level, "School's Out", 250, {{-380, 130, 4000}}, {80, 400, 1000});
    // Stands outside the level's edge at z = 4500. The front wall is at 5350 - 450 = 4900, and the
    // sign hangs 5 before it.
    level.Add(Building({.size = {3600, 900, 900}, .walls = Rgb(0xF8B898), .roof = kSlate, .gable = 350}),
              {{-1400, 0, 5350}});
    level.Add(Sign("MAPLE SCHOOL", {1400, 220}, kGreen, kIvory), {{-1400, 420, 4895}});
    // The copings are 450 + 280 - 25 = 705 from the middle, at z = 2095 and 3505, and the width
    // reaches from the level's edge at x = -5500 to -4200.
    level.Add(HalfPipe(kHomeMade, 1300, 900, {.height = 280}), {{-4850, 0, 2800}}, "half_pipe");
}

void AddMarket(CLevel& level) {
    // The shop is 600 deep, so its front is 300 before this point. The awning starts there and the
    // sign hangs 5 further out.
    const Vec3 shop = kMarket + Vec3(0, 0, 450);
    level.Add(Building({.size = {1200, 600, 600}, .walls = Rgb(0xFFD890), .roof = kRed, .gable = 220}), {shop});
    level.Add(Sign("CORNER SHOP", {900, 150}, kRed, kIvory), {shop + Vec3(0, 330, -305)});
    level.Add(Awning({1200, 160}, kRed, kIvory), {shop + Vec3(0, 310, -300)});
    // The two trees below repeat these offsets and start 45 up, so they stand in the planters only
    // while the numbers agree.
    for (const float x : {-850, 850}) level.Add(Planter(kBrickwork, kLawn, 130), {shop + Vec3(x, 0, -150)}, "planter");
    level.Add(Tree(kLeaves[1], 560, 5), {shop + Vec3(-850, 45, -150)});
    level.Add(Tree(kLeaves[0], 520, 6), {shop + Vec3(850, 45, -150)});
    level.Add(Platform(kBrickwork, {800, 22, 220}), {{4400, 0, 1000}}, "manual_pad");
}

void AddPark(CLevel& level) {
    // `side` mirrors both the place and the turn, so that each pipe climbs outwards and the two
    // face each other across the rail, the spine and the kicker.
    for (const float side : {-1, 1})
        level.Add(QuarterPipe(kHomeMade, 1300), {{5300 * side, 0, -3850}, 90 * side}, "park");
    level.Add(Rail(kRed, Straight(2200)), {{-1400, 0, kLongRailZ}}, "long_rail");
    // The kicker climbs from x = 2500 to its lip at 2780, and the hedge stands at 2900. The
    // landing rises from 3030 to a crest at 3180 and falls away to 3660; its two banks need the
    // same height, as they meet at the crest.
    level.Add(Kicker(kHomeMade, {.width = 400, .length = 280, .height = 75}), {{2500, 0, -3750}, 90});
    level.Add(Bank(kHomeMade, {.width = 480, .length = 150, .height = 45}), {{3030, 0, -3750}, 90});
    level.Add(Bank(kHomeMade, {.width = 480, .length = 480, .height = 45}), {{3660, 0, -3750}, -90});
    for (int seed = 0; const float z : {-3880, -3750, -3620}) level.Add(Bush(kHedge, 55, ++seed), {{2900, 0, z}});
    AddGap(level, "Hedge Hop", 250, {{2950, 60, -3750}}, {120, 500, 480});
    for (const float x : {-3000, 600}) level.Add(Bench(kGreen), {{x, 0, -4475}, 180}, "bench");
    // On the line from the long rail to the kicker.
    level.Add(Spine(kHomeMade, 600, 200), {kSpine}, "spine");

    level.Add(CurvedRail(kPlum, GetGardenRail()), {}, "garden");
    for (const float side : {-300, 300})
        level.Add(Dashes(kGold, {{{kChalkLaneX + side, 0, -2600}, {kChalkLaneX + side, 0, 900}}}, 16, 120));
    level.Add(Arrow(kGold, 260), {{kChalkLaneX, 0, -1700}});
}

void AddGreenery(CLevel& level) {
    // Each row runs near the middle of a lawn strip laid in AddStreets, and has to move with it.
    const Path rows[] = {{{{5330, 0, -2700}, {5330, 0, 900}}},
                         {{{-3700, 0, -4330}, {3900, 0, -4330}}},
                         {{{-5350, 0, -2700}, {-5350, 0, 1100}}}};
    // The seed runs on from row to row, so no two of these trees share one.
    for (int seed = 0; const Path& row : rows) {
        for (const Vec3& foot : Resampled(row, 1250).points) {
            const float height = 600 + 250 * Random(++seed);
            level.Add(Tree(kLeaves[seed % std::size(kLeaves)], height, seed), {foot});
        }
    }
    for (const float z : {-1000, 1000}) level.Add(Lamp(kGreen), {{-4100, 0, z}, -90});
    level.Add(Lamp(kGreen), {{-2600, 0, 3100}});
    level.Add(Lamp(kGreen), {{1800, 0, 700}});
}

void AddSurroundings(CLevel& level) {
    constexpr float kSetBack = 900;
    level.Add(Boundary({Pattern::kPlanks, Rgb(0xF0E0C8)}, kIvory, kSize, 170));
    level.Add(Outskirts(kLawn, kSize));
    const Vec2 reach = kSize / 2.0f + kSetBack;
    // Cottages look towards -z until turned, so these angles make each row face the level. The
    // northern row starts at x = 1500 to leave room for the school, which reaches x = 400.
    const std::pair<Path, float> rows[] = {{{{{-5200, 0, -reach.y}, {5200, 0, -reach.y}}}, 180},
                                           {{{{1500, 0, reach.y}, {4900, 0, reach.y}}}, 0},
                                           {{{{reach.x, 0, -4000}, {reach.x, 0, 4000}}}, 90},
                                           {{{{-reach.x, 0, -4000}, {-reach.x, 0, 4800}}}, -90}};
    for (int seed = 0; const auto& [row, facing] : rows) {
        for (const Vec3& foot : Resampled(row, 1700).points) {
            const Place plot{foot, facing};
            level.Add(Cottage(++seed), plot);
            // In the plot's own axes, 850 is half the spacing of 1700, which puts the tree about
            // midway to the next cottage, and 100 is towards the back. Each third plot gets a pine
            // instead.
            level.Add(seed % 3 == 0 ? Pine(kGreen, 1100) : Tree(kLeaves[seed % std::size(kLeaves)], 950, seed),
                      {kit::TransformPoint({850, 0, 100}, plot.ToMatrix())});
        }
    }
}

void AddTokens(CLevel& level) {
    // The counts in this function add up to 150, with the last two loops giving six each.
    AddTokenTrail(level, GetStreet(), 44);
    AddTokenTrail(level, GetVanRoute(), 16);
    AddTokenTrail(level, Leap({1700, 40, -1750}, {1700, 40, -650}, 110), 5);
    AddTokenTrail(level, {{{650, 45, -1700}, {650, 45, -700}}}, 5);
    AddTokenTrail(level, {{{-2400, 55, kLongRailZ}, {-400, 55, kLongRailZ}}}, 10);
    AddTokenTrail(level, Leap({2750, 75, -3750}, {3250, 45, -3750}, 70), 4);
    // Smoothed, so that the tokens follow a curve and not the straight lines between the five
    // points.
    AddTokenTrail(level, Shifted(Smoothed(GetGardenRail()), {0, 55}), 10);
    AddTokenTrail(level, {{{kChalkLaneX, 0, -2200}, {kChalkLaneX, 0, 900}}}, 9);
    // Starts at a height of 50 because the bank is that high there: 200 along its 600, it has
    // climbed a third of 150.
    AddTokenTrail(level, Leap({-1500, 50, 700}, {-1500, 50, 2050}, 170), 6);
    AddTokenTrail(level, {{{-2100, 120, 4000}, {-700, 120, 4000}}}, 6);
    AddTokenTrail(level, Leap({-550, 130, 4000}, {150, 0, 4000}, 90), 4);
    AddTokenTrail(level, {{{-2980, 80, -600}, {-2980, 80, 600}}}, 5);
    AddTokenTrail(level, {{{4100, 22, 1000}, {4700, 22, 1000}}}, 4);
    // The floor is flat up to 700 - 145 = 555 from the middle on the narrower side, so a ring of
    // radius 420 stays clear of the curved wall.
    AddTokenRing(level, kPool - kUp * 170.0f, 420, 10);
    // Each row is 15 inside a coping of the half pipe and 50 above it, in the air over the
    // transition.
    for (const float z : {2110, 3490}) AddTokenTrail(level, {{{-5200, 330, z}, {-4500, 330, z}}}, 3);
    for (const float x : {-5280, 5280}) AddTokenTrail(level, {{{x, 290, -4200}, {x, 290, -3500}}}, 3);
    RequireAllTokens(level);
}

void AddRookieChallenges(CLevel& level) {
    AddChallenge(level, {.id = "NEI_R_1",
                         .giver = "lusa",
                         .place = {{2350, 0, -2080}, 200},
                         .task = Score{2000},
                         .seconds = 60,
                         .start = kStart,
                         .hints = {"ACTION_SKATER_STATE_CROUCH_JUMP", "ACTION_SKATER_STATE_KICK_FLIP",
                                   "ACTION_SKATER_STATE_GRAB"}});
    // The heights are those of the surfaces: 150 on the garage, -170 on the pool's floor and 70 on
    // the fun box.
    AddChallenge(
        level,
        {.id = "NEI_R_2",
         .giver = "felko",
         .place = {{200, 0, -2080}, 180},
         .task =
             Collect{"pickup_newspaper",
                     {{-1700, 0, -2200}, {-3200, 0, 0}, {-1500, 150, 1400}, kPool - kUp * 170.0f, {1900, 70, -1200}}},
         .seconds = 75,
         .start = Place{{-300, 0, -2600}, -90},
         .preview = {{{{200, 700, -2400}, {-900, 0, -700}}, View{{-300, 800, -900}, {-1500, 150, 1400}}, 4}}});
    AddChallenge(level, {.id = "NEI_R_3",
                         .giver = "coach",
                         .place = {{400, 0, 3700}, 180},
                         .task = Tricks{{{"SKATER_KICK_FLIP"}, {"SKATER_TAIL_GRAB"}}, Order::kRandom},
                         .start = Place{{-400, 0, 2600}, -90}});
    AddChallenge(level, {.id = "NEI_R_4", .giver = "vosker", .place = {{500, 0, -3250}}, .task = Race{GetStreet()}});
}

// In the joust the gates stand on the roads, and the third is turned by 90 because the street runs
// along x there. The area to keep off is a square of 300, whose corners are 212 from the middle
// and so within the flower bed's radius of 230.
void AddProChallenges(CLevel& level) {
    // No arrow points to an open gate, so they all stand in sight of one another.
    AddChallenge(level, {.id = "NEI_P_1",
                         .giver = "shopkeeper",
                         .place = {kMarket + Vec3(-350, 0, -100), 180},
                         .task = Joust{{{{3000, 0, 900}}, {{3600, 0, -1200}}, {{900, 0, -2600}, 90}, {{600, 0, 1400}}}},
                         .seconds = 75,
                         .start = Place{kMarket + Vec3(-400, 0, -600), 180},
                         .keepOff = Area{{kFlowerBed}, {300, 40, 300}},
                         .preview = {{{{2100, 420, -500}, kFlowerBed}, View{{3300, 420, -500}, kFlowerBed}}}});
    // The rail spans x = -2500 to -300. The marks at -1900 and -550 leave 600 for getting on and
    // 250 to spare at the far end.
    AddChallenge(level, {.id = "NEI_P_2",
                         .giver = "odrie",
                         .place = {{-3300, 0, -4050}, 45},
                         .task = Hold{Move::kGrind, {-1900, 40, kLongRailZ}, {-550, 40, kLongRailZ}},
                         .start = Place{{-3900, 0, kLongRailZ}, 90},
                         .preview = {{{{-3000, 280, -3200}, {-1900, 60, kLongRailZ}},
                                      View{{-1600, 280, -3200}, {-500, 60, kLongRailZ}}}},
                         .hints = {"ACTION_SKATER_STATE_CROUCH_JUMP", "ACTION_SKATER_STATE_GRIND"}});
    // The area runs from z = -850 - 1950 = -2800 to 1100, so it holds the start at -2600 as well
    // as both marks. Its width of 700 leaves 50 outside each chalk line.
    AddChallenge(level, {.id = "NEI_P_3",
                         .giver = "jorvel",
                         .place = {{-4250, 0, -2000}, 90},
                         .task = Hold{Move::kManual, {kChalkLaneX, 0, -1200}, {kChalkLaneX, 0, 200}},
                         .start = Place{{kChalkLaneX, 0, -2600}},
                         .area = Area{{{kChalkLaneX, -100, -850}}, {700, 800, 3900}}});
    // The marks are the middles of the van route's western and eastern sides, so the way between
    // them is half a round, about 4400. They follow kMarket but repeat half the route's width of
    // 2800 as a number.
    AddChallenge(level, {.id = "NEI_P_4",
                         .giver = "hesko",
                         .place = {{1400, 0, 2000}, 180},
                         .task = Hold{Move::kSkitch, kMarket + Vec3(-1400, 0, 0), kMarket + Vec3(1400, 0, 0)},
                         .start = Place{{1400, 0, 3300}, 120}});
    AddChallenge(level, {.id = "NEI_B_1",
                         .giver = "sollo",
                         .place = {{2000, 0, 850}, 180},
                         .task = Score{4000, /*stopOnRed=*/true},
                         .start = kStart});
}

void AddScenes(CLevel& level) {
    AddIntro(level, {{{{4200, 1700, -4200}, {0, 0, 0}}, View{{-600, 1300, -4000}, {-900, 0, 0}}, 4},
                     {{{900, 450, 2500}, {-1400, 300, 4200}}, View{{-2600, 480, 2500}, {-4600, 200, 3000}}},
                     {{{1500, 380, 700}, {3400, 250, 3000}}, View{{4200, 380, 700}, {3400, 250, 3000}}},
                     {{{2100, 300, -2000}, {1700, 90, -2900}}, View{{1580, 150, -2560}, {1700, 95, -2900}}, 2.5f}});
    std::vector<Vec3> stars = Along(GetStreet(), 9);
    // Apart from the street's nine, the stars lie on pieces placed elsewhere in this level, so
    // their heights repeat those of the fun box, the pool, the garage and the terrace.
    stars.insert(stars.end(), {{1900, 70, -1200},
                               kPool - kUp * 170.0f,
                               {-1500, 150, 1400},
                               {-1400, 120, 4000},
                               {-4850, 0, 2800},
                               {3400, 0, 2300}});
    AddTwoPlayerPickups(level, stars);
    AddPlayerSpawns(level);
    AddInfoSpot(level, "NEI_INFO_TOUR", {{1150, 0, -2120}, 160});
    // At the spine's end, out of the way of its run-ups.
    AddInfoSpot(level, "NEI_INFO_SPINE", {kSpine.position + Vec3(0, 0, 550), 0});
}

/// One of each, evenly spaced round the street.
void AddEveryPowerUp(CLevel& level) {
    // 220 to the right of the centre line, which is the outer side of this loop: still 130 inside
    // the road's edge, and clear of the tokens along the centre.
    const std::vector<Vec3> places = Along(Shifted(GetStreet(), {220, 0}), std::size(kPowerUps));
    for (size_t index = 0; index < places.size(); ++index) AddPowerUp(level, kPowerUps[index], places[index]);
}

}  // namespace

void GenerateNeighborhood(COutput& output) {
    CLevel level(output,
                 {.name = "neighborhood",
                  .title = "Neighborhood",
                  .description = "Quiet streets, a drained pool and the school steps. Every tour starts at home.",
                  .lockedDescription = "Start a tour to skate here.",
                  .size = kSize,
                  .start = kStart,
                  .lighting = {.towardsSun = {0.55f, 0.62f, -0.55f}, .sun = Rgb(0xB09058), .sky = Rgb(0x8890B4)},
                  .sky = {.zenith = Rgb(0x4888D8),
                          .horizon = Rgb(0xF8E8D0),
                          .farSkyline = Skyline::kHills,
                          .farColor = Rgb(0xC8C0C8),
                          .nearColor = Rgb(0xD0B078)}});
    AddStreets(level);
    AddBackYards(level);
    AddPlayground(level);
    AddSchool(level);
    AddMarket(level);
    AddPark(level);
    AddGreenery(level);
    AddSurroundings(level);
    AddTokens(level);
    AddRookieChallenges(level);
    AddProChallenges(level);
    AddScenes(level);
    // On the flat of the half pipe, which spans z = 2350 to 3250.
    AddPowerUp(level, "juice", {-4850, 0, 2500});
    // Comes before the other power-ups are added, so that those belong to the variant alone.
    // Anything meant for both has to be added above.
    level.Finish();

    AddEveryPowerUp(level);
    level.WriteVariant("neighborhood_powerups");
}

}  // namespace datagen
