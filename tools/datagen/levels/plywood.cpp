// The tutorial park: a street plaza inside a ring road, with the big ramps round the outside, along the walls.
// The skater starts at the south end (-z) and looks north, with +x on his left.

#include "tools/datagen/levels/kit/level_objects.h"
#include "tools/datagen/levels/kit/pieces.h"
#include "tools/datagen/levels/kit/props.h"
#include "tools/datagen/levels/levels.h"
#include "tools/datagen/levels/plywood_lessons.h"

namespace datagen {
namespace {

using namespace levels;

constexpr Vec2 kSize{9000, 7000};

constexpr Color kCoral = Rgb(0xF8604C);
constexpr Color kSunny = Rgb(0xFFCC38);
constexpr Color kTeal = Rgb(0x20BCB4);
constexpr Color kBlue = Rgb(0x4088E8);
constexpr Color kCream = Rgb(0xFFF4DC);
constexpr Color kNavy = Rgb(0x2C4070);
constexpr Color kLeaves[] = {Rgb(0x6CC048), Rgb(0x94D048), Rgb(0x48AC58), Rgb(0xF8A8C0)};

constexpr Paint kPaving{Pattern::kSlabs, Rgb(0xE4DED4)};
constexpr Paint kPlaza{Pattern::kSlabs, Rgb(0xF4D8B4)};
constexpr Paint kCourt{Pattern::kSlabs, Rgb(0x8CD4D0)};
constexpr Paint kRoad{Pattern::kAsphalt, Rgb(0x848CA4)};
constexpr Paint kLawn{Pattern::kGrass, Rgb(0x88CC54)};
constexpr Paint kWater{Pattern::kWater, Rgb(0x58C4F4)};
constexpr Paint kWall{Pattern::kBricks, Rgb(0xF09C78)};

constexpr Style Wood(Color side, Color trim) {
    return {{Pattern::kPlywood, Rgb(0xF8C888)}, {Pattern::kPlanks, side}, trim};
}

constexpr Style Stone(Color side, Color trim) {
    return {{Pattern::kConcrete, kCream}, {Pattern::kConcrete, side}, trim};
}

void AddGround(CLevel& level) {
    level.Add(Ground({
        {-kSize / 2.0f, kSize / 2.0f, kPaving},
        {{-2400, -1600}, {2400, 1600}, kPlaza},
        {{-400, -1600}, {400, 1600}, kCourt},
        {{-4500, 2000}, {-3200, 3500}, kLawn},
        {{3200, -3500}, {4500, -2000}, kLawn},
    }));
    const Path road = Rounded(Rectangle({5300, 3700}), 750);
    level.Add(Stripe(kRoad, road, 500));
    level.Add(Dashes(kCream, road, 14, 170));
    AddVehicle(level, "van", kTeal, road);
}

/// Straight on from the start: over the fun box, up the big quarter pipe, and back to the one behind the start.
void AddCentreLine(CLevel& level) {
    level.Add(QuarterPipe(Wood(kBlue, kSunny), 1800, {.height = 200}), {{0, 0, -3300}, 180}, "start");
    level.Add(Arrow(kCream, 300), {{0, 0, -1200}});
    level.Add(FunBox(Wood(kCoral, kSunny), {700, 500}, 70, 280), {}, "fun_box");
    level.Add(QuarterPipe(Wood(kCoral, kSunny), 2400, {.height = 280}), {{0, 0, 3300}}, "big");
    level.Add(Billboard("PLYWOOD PARK", {1400, 300}, 480, kTeal, kCream), {{0, 0, 3560}});
    AddBoost(level, {{0, 0, 1250}}, 1400);
    AddToken(level, {0, 130, 0});
    AddToken(level, {0, 430, 3280});
}

void AddPlaza(CLevel& level) {
    level.Add(Arrow(kCoral, 260), {{-1400, 0, -1200}});
    level.Add(Kicker(Wood(kTeal, kCoral), {.width = 360, .length = 280, .height = 75}), {{-1400, 0, -650}});
    level.Add(Marking(kWater, MakeArc({0, 0}, 170, 0, 360, 20), 2), {{-1400, 0, -170}});
    level.Add(Marking({.color = kCream}, MakeArc({0, 0}, 195, 0, 360, 20)), {{-1400, 0, -170}});
    level.Add(Bank(Wood(kTeal, kCoral), {.width = 460, .length = 480, .height = 55}), {{-1400, 0, 510}, 180});
    AddGap(level, "Puddle Jump", 250, {{-1400, 60, -170}}, {460, 500, 120});
    AddToken(level, {-1400, 130, -170});

    level.Add(Rail(kCoral, Straight(1600)), {{-2050, 0, 0}, 90}, "long_rail");
    level.Add(Platform(Stone(kBlue, kSunny), {220, 22, 700}), {{-800, 0, 1050}}, "manual_pad");
    level.Add(Ledge(Stone(kTeal, kSunny), Straight(1100)), {{900, 0, -800}, 90}, "ledge");

    const Style terrace = Stone(kCoral, kBlue);
    level.Add(Bank(terrace, {.width = 900, .length = 520, .height = 120}), {{1750, 0, -1020}});
    level.Add(Platform(terrace, {900, 120, 800}), {{1750, 0, -100}}, "terrace");
    level.Add(Stairs(terrace, {.width = 900, .length = 320, .height = 120}, {-220, 220}), {{1750, 0, 620}, 180},
              "handrail");
    AddGap(level, "Stair Set", 150, {{1750, 130, 520}}, {900, 400, 80});
}

void AddOuterRamps(CLevel& level) {
    level.Add(HalfPipe(Wood(kBlue, kCoral), 1350, 900, {.height = 300}), {{-3780, 0, 0}}, "half_pipe");
    AddToken(level, {-3780, 430, 700});
    level.Add(BowlCorner(Wood(kTeal, kSunny), 2200, 900), {{4300, 0, 3300}}, "bowl");
    AddGap(level, "Ramp to Ramp", 500, {{1650, 280, 3280}}, {200, 700, 300});
    level.Add(Bank(Wood(kSunny, kCoral), {.width = 1300, .length = 480, .height = 150, .deck = 220}),
              {{-2250, 0, 2780}});
    level.Add(Pyramid(Stone(kSunny, kCoral), {380, 380}, 90, 330), {{-3650, 0, -2600}});
    AddToken(level, {-3650, 170, -2600});
}

void AddOuterRails(CLevel& level) {
    const Vec3 fountain(3720, 0, -400);
    level.Add(Rail(kSunny, Circle(520)), {fountain}, "ring");
    level.Add(Planter(Stone(kBlue, kCream), kWater, 230), {fountain}, "fountain");
    level.Add(Piece().Show(MakeLathe({{35, 45}, {14, 70}, {14, 110}, {70, 135}, {0, 130}}, 10), kCream, Layer::kCoarse),
              {fountain});
    AddEmitter(level, "fountain", fountain + kUp * 135.0f);

    level.Add(
        CurvedRail(kBlue, {{{1200, 0, -2550}, {1650, 0, -2600}, {2100, 0, -2850}, {2550, 0, -2900}, {3000, 0, -2650}}}),
        {}, "snake");
    AddMovingRail(level, "trolley", kCoral, 800, {{-1900, 0, -2400}, 90}, {-1900, 0, -3100}, 8);
    for (const float x : {-2260, -1540}) level.Add(Stripe({.color = kNavy}, {{{x, 0, -2330}, {x, 0, -3170}}}, 18));
}

void AddPowerUps(CLevel& level) {
    AddPowerUp(level, "superollie", {-1400, 0, -1450});
    AddPowerUp(level, "megaollie", {-2250, 150, 3350});
    AddPowerUp(level, "superspeed", {2650, 0, 0});
    AddPowerUp(level, "antigravity", {3500, 0, 2500});
    AddPowerUp(level, "molassestime", {1750, 120, -100});
    AddPowerUp(level, "balancebooster", {-2050, 0, -1200});
    AddPowerUp(level, "spincycle", {-3780, 0, 0});
    AddPowerUp(level, "hamsterball", {3720, 0, -1500});
    AddPowerUp(level, "juice", {-800, 22, 1050});
    AddPowerUp(level, "rocket", {-2700, 0, -2500});
    AddTeleport(level, {{-3700, 0, 1600}, 90}, {{1750, 120, -350}});
}

void AddFurniture(CLevel& level) {
    for (int seed = 0; const Vec3& foot : {Vec3(-4100, 0, 3100),
                                           {-3500, 0, 2900},
                                           {-4150, 0, 2400},
                                           {4100, 0, -3100},
                                           {3550, 0, -3150},
                                           {4150, 0, -2400}}) {
        level.Add(Tree(kLeaves[seed % std::size(kLeaves)], 560 + 60 * (seed % 3), seed), {foot});
        ++seed;
    }
    level.Add(Planter(Stone(kCoral, kCream), kLawn, 170), {{1650, 0, 3250}}, "planter");
    level.Add(Bush(kLeaves[3], 110), {{1650, 45, 3250}});
    for (const float z : {-1500, 600}) level.Add(Bench(kTeal), {{4400, 0, z}, 90}, "bench");
    level.Add(Bench(kCoral), {{-4400, 0, -1500}, -90}, "bench");
    level.Add(Bin(kSunny), {{4420, 0, -1280}});
    level.Add(Bin(kBlue), {{-4420, 0, -1720}});
    for (const float z : {900, 1100, 1300}) level.Add(Cone(), {{800, 0, z}});

    for (const float z : {-2200, 2200}) {
        for (const float x : {-1050, 1050}) level.Add(Lamp(kNavy), {{x, 0, z}, z < 0 ? 180.0f : 0.0f});
        level.Add(Bunting({-1050, 520, z}, {1050, 520, z}, {kCoral, kSunny, kTeal, kCream, kBlue}));
    }
    level.Add(Sign("OLLIE!", {420, 130}, kSunny, kNavy), {{4500, 60, -400}, 90});
    level.Add(Sign("GO BIG", {420, 130}, kCoral, kCream), {{-4500, 60, 1500}, -90});
    level.Add(Sign("GRIND ON", {520, 130}, kBlue, kCream), {{2100, 60, -3500}, 180});
}

void AddSurroundings(CLevel& level) {
    constexpr Color kHouseWalls[] = {Rgb(0xFFE0A0), Rgb(0xA8DCE8), Rgb(0xFFB8A0), kCream, Rgb(0xC0E4B0)};
    constexpr Color kRoofs[] = {Rgb(0xE06850), Rgb(0x5878B0), Rgb(0x40A09C)};
    const Path bounds = Rectangle(kSize);
    level.Add(Wall(kWall, kCream, Shifted(bounds, {20, 0}), 230), {}, "wall");
    level.Add(Piece().Show(Painted(Sweep({{0, 0}, {1500, 0}, {14000, 0}}, bounds).MapBox(1), kLawn), Layer::kDetail));

    for (int seed = 0; const Vec3& foot : Resampled(Shifted(bounds, {520, 0}), 1150).points) {
        const float height = 650 + 300 * Random(++seed);
        const bool hidesSign = foot.z > 0 && std::abs(foot.x) < 900;
        if (!hidesSign)
            level.Add(seed % 4 == 0 ? Pine(kLeaves[2], height * 1.2f)
                                    : Tree(kLeaves[seed % 7 % std::size(kLeaves)], height, seed),
                      {foot});
    }
    const Path street = Shifted(bounds, {1750, 0});
    for (int seed = 0; const Vec3& foot : Resampled(street, 1900).points) {
        const bool isTower = ++seed % 3 == 0;
        const House house{.size = {1200, kStorey * (isTower ? 4 + seed % 2 : 2), 900},
                          .walls = kHouseWalls[seed % std::size(kHouseWalls)],
                          .roof = kRoofs[seed / 2 % std::size(kRoofs)],
                          .gable = isTower ? 0.0f : 300.0f};
        level.Add(Building(house), {foot, std::abs(foot.z) < street.points[0].z - 1 ? 90.0f : 0.0f});
    }
}

}  // namespace

void GeneratePlywood(COutput& output) {
    CLevel level(output, {.name = "plywood",
                          .title = "Plywood Park",
                          .description = "A sunny park with one of everything. Learn your tricks here.",
                          .lockedDescription = "The park opens soon.",
                          .size = kSize,
                          .start = {{0, 0, -2450}}});
    AddGround(level);
    AddCentreLine(level);
    AddPlaza(level);
    AddOuterRamps(level);
    AddOuterRails(level);
    AddPowerUps(level);
    AddFurniture(level);
    AddSurroundings(level);
    AddPlayerSpawns(level);
    AddPlywoodLessons(level);
    level.Finish();
}

}  // namespace datagen
