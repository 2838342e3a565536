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

// Builds the tutorial level by adding ready-made pieces to one CLevel at fixed world positions, in
// a park that reaches 4500 each way in x and 3500 in z from the origin. GeneratePlywood runs the
// Add functions in turn and then finishes the level, which is all that they share. Nearly every
// position is a literal, so ramps that touch, tokens above them and power-ups on top of them fit
// only while their numbers agree. A place is a position and an angle in degrees: 0 faces +z and 90
// faces +x.
constexpr Vec2 kSize{9000, 7000};
constexpr Vec2 kPoolCentre{3650, -2550};
constexpr Vec2 kPoolSize{1300, 1500};

constexpr Color kCoral = Rgb(0xF8604C);
constexpr Color kSunny = Rgb(0xFFCC38);
constexpr Color kTeal = Rgb(0x20BCB4);
constexpr Color kBlue = Rgb(0x4088E8);
constexpr Color kCream = Rgb(0xFFF4DC);
constexpr Color kNavy = Rgb(0x2C4070);
// Also picked by fixed index: 2 for the pines and 3, the pink, for the bush by the big ramp. A new
// order would recolour both.
constexpr Color kLeaves[] = {Rgb(0x6CC048), Rgb(0x94D048), Rgb(0x48AC58), Rgb(0xF8A8C0)};

constexpr Paint kPaving{Pattern::kSlabs, Rgb(0xE8E2DC)};
constexpr Paint kPlaza{Pattern::kSlabs, Rgb(0xC4DCE8)};
constexpr Paint kTealCourt{Pattern::kSlabs, Rgb(0x70D0C8)};
constexpr Paint kCoralCourt{Pattern::kSlabs, Rgb(0xF8A890)};
constexpr Paint kSunnyCourt{Pattern::kSlabs, Rgb(0xFCE098)};
constexpr Paint kRoad{Pattern::kAsphalt, Rgb(0x848CA4)};
constexpr Paint kLawn{Pattern::kGrass, Rgb(0x88CC54)};
constexpr Paint kWater{Pattern::kWater, Rgb(0x58C4F4)};
constexpr Paint kWall{Pattern::kBricks, Rgb(0xF09C78)};

// The caller chooses the side and the trim; the riding surface on top stays the same plywood for
// every ramp built with it.
constexpr Style Wood(Color side, Color trim) {
    return {{Pattern::kPlywood, Rgb(0xF8C078)}, {Pattern::kPlanks, side}, trim};
}

constexpr Style Stone(Color side, Color trim) {
    return {{Pattern::kConcrete, kCream}, {Pattern::kConcrete, side}, trim};
}

void AddGround(CLevel& level) {
    // Later patches lie over earlier ones, so the paving for the whole park must come first. The
    // last patch names no paint and takes exactly the pool's rectangle, x 3000 to 4300 and z -3300
    // to -1800, inside the coral court.
    const std::vector<Patch> ground{
        {-kSize / 2.0f, kSize / 2.0f, kPaving},      {{-2400, -1600}, {2400, 1600}, kPlaza},
        {{-400, -1600}, {400, 1600}, kTealCourt},    {{-400, -3500}, {400, -2000}, kTealCourt},
        {{-400, 2000}, {400, 3500}, kTealCourt},     {{-4500, 2000}, {-3200, 3500}, kLawn},
        {{2800, -3500}, {4500, -1600}, kCoralCourt}, {kPoolCentre - kPoolSize / 2.0f, kPoolCentre + kPoolSize / 2.0f},
    };
    level.Add(Ground(ground));
    // The path is the road's centre line, at x = ±2650 and z = ±1850. A stripe 500 wide puts the
    // inner edge at 2400 and 1600, just where the plaza ends, so a change to the road's size or
    // width must be matched there. The edge lines, the dashes and the van use the same path.
    const Path road = Rounded(Rectangle({5300, 3700}), 750);
    level.Add(Stripe(kRoad, road, 500, 1, Over(ground)));
    for (const float side : {-250, 250}) level.Add(Stripe({.color = kCream}, Shifted(road, {side, 0}), 24, 2));
    level.Add(Dashes(kSunny, road, 14, 170));
    AddVehicle(level, "van", kTeal, road);
}

/// Straight on from the start: over the fun box, up the big quarter pipe, and back to the one behind the start.
void AddCentreLine(CLevel& level) {
    level.Add(QuarterPipe(Wood(kBlue, kSunny), 1800, {.height = 200}), {{0, 0, -3300}, 180}, "start");
    level.Add(Arrow(kCream, 300), {{0, 0, -1200}});
    level.Add(FunBox(Wood(kCoral, kSunny), {700, 500}, 70, 280), {}, "fun_box");
    level.Add(QuarterPipe(Wood(kCoral, kSunny), 2400, {.height = 280}), {{0, 0, 3300}}, "big");
    level.Add(Billboard("PLYWOOD PARK", {1400, 300}, 480, kNavy, kSunny), {{0, 0, 3560}});
    // Lies between the fun box and the big quarter pipe and faces +z, so it acts on the way to the
    // ramp.
    AddBoost(level, {{0, 0, 1250}}, 2000);
    AddToken(level, {0, 130, 0});
    // The ramp is 280 high, which leaves this token 150 above its lip.
    AddToken(level, {0, 430, 3280});
}

void AddPlaza(CLevel& level) {
    level.Add(Arrow(kCoral, 260), {{-1400, 0, -1200}});
    // A kicker's place is the foot of its slope. From z = -650 a length of 280 puts the lip at
    // -370, just before the water, which covers -345 to -145.
    level.Add(Kicker(Wood(kTeal, kCoral), {.width = 360, .length = 280, .height = 75}), {{-1400, 0, -650}});
    level.Add(Disc(kWater, 100, 2), {{-1400, 0, -245}});
    // 18 wider than the water and below it, so that only a rim shows.
    level.Add(Disc({.color = kCream}, 118), {{-1400, 0, -245}});
    // The landing slopes both ways, so that a short jump meets no wall.
    level.Add(Bank(Wood(kTeal, kCoral), {.width = 460, .length = 150, .height = 45}), {{-1400, 0, -120}});
    // The two banks climb towards each other from z = -120 and z = 510. Their lengths of 150 and
    // 480 both end at z = 30, and at the same height of 45, so the tops meet without a step.
    level.Add(Bank(Wood(kTeal, kCoral), {.width = 460, .length = 480, .height = 45}), {{-1400, 0, 510}, 180});
    AddGap(level, "Puddle Jump", 250, {{-1400, 60, -170}}, {460, 500, 120});
    AddToken(level, {-1400, 130, -170});

    // Straight runs along x about its middle, so the quarter turn lays the rail from z = -800 to
    // 800. The grind lesson has its two marks on it, at z = -350 and 600.
    level.Add(Rail(kCoral, Straight(1600)), {{-2050, 0, 0}, 90}, "long_rail");
    level.Add(Platform(Stone(kBlue, kSunny), {220, 22, 700}), {{-800, 0, 1050}}, "manual_pad");
    level.Add(Ledge(Stone(kTeal, kSunny), Straight(1100)), {{900, 0, -800}, 90}, "ledge");

    const Style terrace = Stone(kCoral, kBlue);
    // Bank, platform and stairs form one block. The bank rises from z = -1020 to -500, the
    // platform covers -500 to 300, and the stairs come down from there to 620. All three are 900
    // wide and 120 high; change one and the others must follow.
    level.Add(Bank(terrace, {.width = 900, .length = 520, .height = 120}), {{1750, 0, -1020}});
    level.Add(Platform(terrace, {900, 120, 800}), {{1750, 0, -100}}, "terrace");
    level.Add(Stairs(terrace, {.width = 900, .length = 320, .height = 120}, {-220, 220}), {{1750, 0, 620}, 180},
              "handrail");
    AddGap(level, "Stair Set", 150, {{1750, 130, 520}}, {900, 400, 80});
}

void AddOuterRamps(CLevel& level) {
    level.Add(HalfPipe(Wood(kBlue, kCoral), 1400, 900, {.height = 300}), {{-3800, 0, 0}}, "half_pipe");
    AddToken(level, {-3800, 430, 700});
    level.Add(BowlCorner(Wood(kTeal, kSunny), 2200, 900), {{4300, 0, 3300}}, "bowl");
    // The big quarter pipe ends at x = 1200 and the bowl begins at 2100, so the box stands
    // half-way between them.
    AddGap(level, "Ramp to Ramp", 500, {{1650, 280, 3280}}, {200, 700, 300});
    // From z = 2780 the slope takes 480 and the deck 240, which ends exactly at the wall, z =
    // 3500. The megaollie stands on that deck.
    level.Add(Bank(Wood(kSunny, kCoral), {.width = 1300, .length = 480, .height = 150, .deck = 240}),
              {{-2250, 0, 2780}});
    // Must keep the size and centre of the unpainted patch in AddGround, hence the shared
    // constants. The y of a Vec2 is the world's z.
    level.Add(Pool({{Pattern::kConcrete, Rgb(0x90DCF4)}, {Pattern::kConcrete, kBlue}, kCream}, kPoolSize, 170, 450),
              {{kPoolCentre.x, 0, kPoolCentre.y}}, "pool");
    level.Add(Disc(kSunnyCourt, 820), {{-3650, 0, -2600}});
    level.Add(Pyramid(Stone(kBlue, kCoral), {380, 380}, 90, 330), {{-3650, 0, -2600}});
    AddToken(level, {-3650, 170, -2600});
    // In the bowl's corner, across the way from the fountain to the bowl.
    level.Add(Spine(Wood(kTeal, kCoral), 800, 200), {{3400, 0, 1700}}, "spine");
}

void AddOuterRails(CLevel& level) {
    const Vec3 fountain(3720, 0, -250);
    level.Add(Disc(kSunnyCourt, 700), {fountain});
    level.Add(Rail(kCoral, Circle(520)), {fountain}, "ring");
    level.Add(Planter(Stone(kBlue, kCream), kWater, 230), {fountain}, "fountain");
    // The profile is given as radius and height: a foot, a thin stem, and a dish whose rim at 135
    // is where the emitter sits.
    level.Add(Piece().Show(MakeLathe({{35, 45}, {14, 70}, {14, 110}, {70, 135}, {0, 130}}, 10), kCream, Layer::kCoarse),
              {fountain});
    AddEmitter(level, "fountain", fountain + kUp * 135.0f);

    level.Add(
        CurvedRail(kBlue, {{{1000, 0, -2520}, {1400, 0, -2560}, {1800, 0, -2780}, {2200, 0, -2840}, {2600, 0, -2660}}}),
        {}, "snake");
    AddMovingRail(level, "trolley", kCoral, 800, {{-1900, 0, -2400}, 90}, {-1900, 0, -3100}, 8);
    // The trolley's tracks, 360 to each side of its line at x = -1900. They run 70 past both ends
    // of its travel, z = -2400 and -3100.
    for (const float x : {-2260, -1540}) level.Add(Stripe({.color = kNavy}, {{{x, 0, -2330}, {x, 0, -3170}}}, 18));
}

void AddPowerUps(CLevel& level) {
    // Each height repeats that of the surface below: 150 for the bank's deck, 120 for the terrace,
    // 22 for the manual pad and -170 for the pool's floor. None of them follows if the piece is
    // changed.
    AddPowerUp(level, "superollie", {-1400, 0, -1450});
    AddPowerUp(level, "megaollie", {-2250, 150, 3350});
    AddPowerUp(level, "superspeed", {2650, 0, 0});
    AddPowerUp(level, "antigravity", {3500, 0, 2500});
    AddPowerUp(level, "molassestime", {1750, 120, -100});
    AddPowerUp(level, "balancebooster", {-2050, 0, -1200});
    AddPowerUp(level, "spincycle", {-3800, 0, 0});
    AddPowerUp(level, "hamsterball", {3650, -170, -2550});
    AddPowerUp(level, "juice", {-800, 22, 1050});
    AddPowerUp(level, "rocket", {-2700, 0, -2500});
    // Leads from beside the half pipe to the top of the terrace, 150 in from the edge where the
    // bank arrives, facing the stairs.
    AddTeleport(level, {{-3800, 0, 1550}, 90}, {{1750, 120, -350}});
}

void AddFurniture(CLevel& level) {
    // Only the first foot needs its type written out, since the list's element type is deduced
    // from it. Seeds 0, 1 and 2 give heights of 560, 620 and 680 and three different leaves.
    for (int seed = 0; const Vec3& foot : {Vec3(-4100, 0, 3100), {-3500, 0, 2900}, {-4150, 0, 2400}}) {
        level.Add(Tree(kLeaves[seed % std::size(kLeaves)], 560 + 60 * (seed % 3), seed), {foot});
        ++seed;
    }
    for (int seed = 0;
         const Vec3& foot : {Vec3(4250, 0, -1300), {4250, 0, 750}, {-4200, 0, -1350}, {-2800, 0, -3250}}) {
        level.Add(Planter(Stone(kTeal, kCream), kLawn, 140), {foot}, "planter");
        ++seed;
        // The seed has already moved on, so these trees take leaves 1, 2, 3 and 0. They are raised
        // by 45 to stand in the planter's soil.
        level.Add(Tree(kLeaves[seed % std::size(kLeaves)], 520, seed), {foot + kUp * 45.0f});
    }
    level.Add(Planter(Stone(kCoral, kCream), kLawn, 170), {{1650, 0, 3250}}, "planter");
    level.Add(Bush(kLeaves[3], 110), {{1650, 45, 3250}});
    for (const float x : {1500, 2300}) level.Add(Bench(kCoral), {{x, 0, -3475}, 180}, "bench");
    level.Add(Bench(kSunny), {{-4475, 0, 2750}, -90}, "bench");
    level.Add(Bin(kTeal), {{1900, 0, -3465}});
    for (const float z : {900, 1100, 1300}) level.Add(Cone(), {{800, 0, z}});

    for (const float z : {-2200, 2200}) {
        for (const float x : {-1050, 1050}) level.Add(Lamp(kNavy), {{x, 0, z}, z < 0 ? 180.0f : 0.0f});
    }
    // Strung between the two lamps at z = -2200, whose positions it repeats.
    level.Add(Bunting({-1050, 520, -2200}, {1050, 520, -2200}, {kCoral, kSunny, kTeal, kCream, kBlue}));
}

void AddMurals(CLevel& level) {
    // At 218 high the murals stay below the top of the 230 wall that AddSurroundings puts up.
    const std::vector<Color> sunset{kCream, kSunny, kCoral, kNavy};
    const std::vector<Color> sea{kCream, Rgb(0x90DCF4), kTeal, kBlue};
    level.Add(Mural({1700, 218}, sea), {{4500, 0, -250}, 90});
    level.Add(Mural({1700, 218}, sunset), {{4500, 0, -2550}, 90});
    level.Add(Mural({1440, 218}, sunset, 1), {{-4500, 0, 0}, -90});
    level.Add(Mural({1700, 218}, sea, 2), {{-4500, 0, -2550}, -90});
    level.Add(Mural({1400, 218}, sunset, 3), {{-1800, 0, -3500}, 180});
    level.Add(Sign("OLLIE!", {420, 130}, kSunny, kNavy), {{-3650, 50, -3500}, 180});
    level.Add(Sign("GO BIG", {420, 130}, kCoral, kCream), {{-4500, 50, 2150}, -90});
    level.Add(Sign("GRIND ON", {460, 100}, kBlue, kCream), {{1900, 108, -3500}, 180});
}

void AddSurroundings(CLevel& level) {
    constexpr Color kHouseWalls[] = {Rgb(0xFFE0A0), Rgb(0xA8DCE8), Rgb(0xFFB8A0), kCream, Rgb(0xC0E4B0)};
    constexpr Color kRoofs[] = {Rgb(0xE06850), Rgb(0x5878B0), Rgb(0x40A09C)};
    const Path bounds = Rectangle(kSize);
    level.Add(Boundary(kWall, kCream, kSize, 230));
    level.Add(Outskirts(kLawn, kSize));

    for (int seed = 0; const Vec3& foot : Resampled(Shifted(bounds, {520, 0}), 1150).points) {
        // The seed advances for every foot, even one that is then skipped, so the gap behind the
        // billboard does not change the trees after it.
        const float height = 650 + 300 * Random(++seed);
        // True only in the northern row, behind the billboard, which reaches 700 to each side of x
        // = 0.
        const bool hidesSign = foot.z > 0 && std::abs(foot.x) < 900;
        if (!hidesSign)
            level.Add(seed % 4 == 0 ? Pine(kLeaves[2], height * 1.2f)
                                    : Tree(kLeaves[seed % 7 % std::size(kLeaves)], height, seed),
                      {foot});
    }
    const Path street = Shifted(bounds, {1750, 0});
    for (int seed = 0; const Vec3& foot : Resampled(street, 1900).points) {
        // Every third house is a tower with no gable: seed 3 gives 5 storeys and seed 6 gives 4.
        // The rest have 2.
        const bool isTower = ++seed % 3 == 0;
        const House house{.size = {1200, kStorey * (isTower ? 4 + seed % 2 : 2), 900},
                          .walls = kHouseWalls[seed % std::size(kHouseWalls)],
                          .roof = kRoofs[seed / 2 % std::size(kRoofs)],
                          .gable = isTower ? 0.0f : 300.0f};
        // Houses along the park's two sides, where |z| is less than the corners' 5250, get a
        // quarter turn. The test needs the street's first point to have a positive z; the 1 allows
        // for rounding.
        level.Add(Building(house), {foot, std::abs(foot.z) < street.points[0].z - 1 ? 90.0f : 0.0f});
    }
}

}  // namespace

void GeneratePlywood(COutput& output) {
    // The lessons repeat this start point as a literal for their own starts and for the intro's
    // last view, so they must move with it.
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
    AddMurals(level);
    AddSurroundings(level);
    AddPlayerSpawns(level);
    AddPlywoodLessons(level);
    level.Finish();
}

}  // namespace datagen
