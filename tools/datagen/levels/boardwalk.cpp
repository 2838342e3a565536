// The second level: a long seafront. From south (-z) to north lie the shops, the ramps, the promenade, the beach with
// its cycle path, and the sea. The pier runs out from the middle, towards the big wheel.

#include <glm/glm.hpp>

#include <cmath>

#include "tools/datagen/levels/kit/challenges.h"
#include "tools/datagen/levels/kit/level_objects.h"
#include "tools/datagen/levels/kit/pieces.h"
#include "tools/datagen/levels/kit/props.h"
#include "tools/datagen/levels/levels.h"

namespace datagen {
namespace {

using namespace levels;

// Builds the seafront level by adding pieces, tokens, challenges and camera scenes to one CLevel,
// which GenerateBoardwalk creates and finishes. The small functions at the top return paths,
// paints and props, and the Add functions put them in place. They share no state but the level and
// these constants, so an object, its tokens and the challenges that use it agree only because
// their coordinates do: move one and the others must follow. The ground lies at height 0, and yaw
// is in degrees, with 0 facing +z and 90 facing +x.
constexpr Vec2 kSize{14000, 9000};
constexpr Vec2 kHalf = kSize / 2.0f;
// The last shot of the intro looks at this spot with its numbers written out, so it has to be
// moved along with the start.
constexpr Place kStart{{0, 0, -2500}};
constexpr float kPromenadeZ = -1700;
constexpr float kShoreZ = 1200;  ///< Where the beach begins to fall away.
constexpr float kSeaLevel = -110;
constexpr float kHorizon = 19000;
constexpr float kPierHalfWidth = 550;
constexpr float kPierHeadZ = 3200;
constexpr float kPierHeadHalfWidth = 1300;
// Centre of the half pipe. Its power-up, its coping tokens and the start of BOA_P_2 are all placed
// from it.
constexpr Vec3 kHalfPipe{-3300, 0, -3500};
constexpr Vec3 kRing{4200, 0, -3400};

constexpr Color kPink = Rgb(0xFF70A0);
constexpr Color kLemon = Rgb(0xFFE050);
constexpr Color kAqua = Rgb(0x30D0D0);
constexpr Color kOrange = Rgb(0xFF8840);
constexpr Color kMarine = Rgb(0x2060B0);
constexpr Color kFoam = Rgb(0xFFFFFF);
constexpr Color kFronds = Rgb(0x48B858);
constexpr Color kCandy[] = {kPink, kAqua, kLemon, kOrange, kMarine};

constexpr Paint kDeck{Pattern::kPlanks, Rgb(0xE0B080)};
constexpr Paint kTiles{Pattern::kSlabs, Rgb(0xF0D0C4)};
constexpr Paint kMintTiles{Pattern::kSlabs, Rgb(0x98D8C8)};
constexpr Paint kSand{Pattern::kSand, Rgb(0xFCE8B0)};
constexpr Paint kCyclePath{Pattern::kConcrete, Rgb(0x88C8E8)};
constexpr Paint kSea{Pattern::kWater, Rgb(0x30B8E0)};

// The riding surface is the same pale blue plywood on all ramps here. Only the sides and the trim
// differ.
constexpr Style SeaBlue(Color side, Color trim) {
    return {{Pattern::kPlywood, Rgb(0x78C0E0)}, {Pattern::kPlanks, side}, trim};
}

// Colours repeat after five, so index 5 is pink again. Callers can count up without a limit.
Color GetCandy(int index) {
    return kCandy[index % std::size(kCandy)];
}

/// East along the promenade, and back by the cycle path.
Path GetCircuit() {
    return Rounded(
        {{{-3000, 0, kPromenadeZ}, {5900, 0, kPromenadeZ}, {5900, 0, 400}, {-5900, 0, 400}, {-5900, 0, kPromenadeZ}},
         true},
        950);
}

// The rail and the tokens above it both start from these points, so a change here moves both.
Path GetWaveRail() {
    return {{{1000, 0, -2750}, {1500, 0, -2600}, {2000, 0, -2850}, {2500, 0, -2600}, {3000, 0, -2750}}};
}

// A straight path along x. Mind that z comes before y. The ends may be given in either order: with
// side = -1, Between(700 * side, 4900 * side) runs west from -700 to -4900.
Path Between(float fromX, float toX, float z = 0, float y = 0) {
    return {{{fromX, y, z}, {toX, y, z}}};
}

Piece Parasol(Color color) {
    Piece piece;
    piece.AddPole({}, kUp * 260.0f, 4, kFoam);
    piece.Show(MakeLathe({{0, 232}, {150, 225}, {90, 265}, {0, 285}}, 8), color, Layer::kCoarse);
    // A towel on the sand beside the pole.
    return piece.Add(Marking({.color = color}, {{40, -90}, {130, -90}, {130, 100}, {40, 100}}));
}

Piece BeachHut(Color color) {
    const Paint boards{Pattern::kPlanks, color};
    const Profile gable{{-170, 240}, {0, 350}, {170, 240}};
    const Path depth{{{0, 0, -170}, {0, 0, 170}}};
    Piece hut;
    hut.AddBox({-150, 0, -150}, {150, 240, 150}, boards, boards);
    // The roof reaches 20 beyond the walls on all four sides, 170 against 150. Sweep makes the two
    // slopes and SweepEnds closes the triangles at front and back.
    hut.Show(Sweep(gable, depth).Append(SweepEnds(gable, depth)), kFoam, Layer::kCoarse);
    // One box makes both doors: it goes right through the hut and stands out by 4 at the front and
    // the back, so its faces don't flicker against the walls.
    return hut.Show(MakeBox({-45, 0, -154}, {45, 200, 154}), kFoam, Layer::kDetail);
}

/// It faces along z.
Piece BigWheel(float radius) {
    constexpr int kCabins = 14;
    // With a radius of 1100 the hub is at 1400, which leaves 300 between the ground and the lowest
    // point of the rim.
    const Vec3 hub = kUp * (radius + 300);
    // An offset from the hub, not a position. Index 14 comes to 360 degrees, the same point as
    // index 0, so the last strut closes the ring without a special case.
    const auto getRim = [&](int index) {
        const float angle = glm::radians(360.0f) * static_cast<float>(index) / kCabins;
        return Vec3(std::cos(angle), std::sin(angle), 0) * radius;
    };
    Piece wheel;
    const auto addStrut = [&](const Vec3& from, const Vec3& to, float thickness, Color color) {
        wheel.Show(MakeTube(from, to, thickness, 5), color, Layer::kDetail);
    };
    for (int index = 0; index < kCabins; ++index) {
        const Vec3 rim = hub + getRim(index);
        addStrut(hub, rim, 10, kFoam);
        addStrut(rim, hub + getRim(index + 1), 18, kPink);
        addStrut(hub + getRim(index) * 0.6f, hub + getRim(index + 1) * 0.6f, 12, kLemon);
        // The profile hangs below its origin, from 0 down to -190, so moving it to the rim point
        // hangs the cabin there.
        wheel.Show(MakeLathe({{0, -190}, {90, -180}, {105, -60}, {0, 0}}, 6).Translate(rim), GetCandy(index),
                   Layer::kDetail);
    }
    // The feet are given at sea level, which is right only while the wheel itself is placed at
    // height 0. Both legs stand on the +z side, behind the wheel as seen from the pier.
    for (const float x : {-0.55f, 0.55f}) addStrut({radius * x, kSeaLevel, 120}, hub + Vec3(0, 0, 60), 35, kMarine);
    return wheel.Show(MakeSphere(110, 8).Translate(hub), kLemon, Layer::kDetail);
}

Piece Sailboat(Color color) {
    Piece boat;
    // The hull's bottom is at height 0, so a boat placed at sea level sits on the water.
    boat.Show(MakeExtrusion({{-220, 0}, {200, 0}, {320, 90}, {-260, 90}}, 130), kFoam, Layer::kDetail);
    // The sail is a single sheet and would vanish from behind without its second side.
    return boat.Show(MakePolygon({{-220, 130}, {220, 130}, {60, 750}}).MakeTwoSided(), color, Layer::kDetail);
}

void AddShore(CLevel& level) {
    // The patches overlap and the later ones lie on top, so their order matters: sand covers
    // everything first, and the pier's deck comes last to cut through the cycle path.
    const std::vector<Patch> ground{
        {-kHalf, {kHalf.x, kShoreZ}, kSand},          {-kHalf, {kHalf.x, -2300}, kTiles},
        {{-700, -kHalf.y}, {700, -2300}, kMintTiles}, {{-kHalf.x, -2300}, {kHalf.x, -1100}, kDeck},
        {{-5000, 100}, {5000, 700}, kCyclePath},      {{-kPierHalfWidth, -1100}, {kPierHalfWidth, kShoreZ}, kDeck},
    };
    level.Add(Ground(ground));
    for (const float side : {-1, 1}) {
        // Carries the cycle path from the straight patch round to the promenade. It starts at
        // 4900, 100 inside the patch that ends at 5000, so no gap shows, and it has the same width
        // of 600.
        const Path bend{{{4900 * side, 0, 400}, {5900 * side, 0, 400}, {5900 * side, 0, -1100}}};
        level.Add(Stripe(kCyclePath, Rounded(bend, 950), 600, 1, Over(ground)));
        // The dashes begin at 700 to stay off the pier's deck, which is 550 wide on either side.
        level.Add(Dashes(kFoam, Between(700 * side, 4900 * side, 400), 14, 150));
    }

    // The sea has no floor: whoever wades in falls below the reset height.
    const Profile beach{{kShoreZ, 0}, {kShoreZ + 900, 3 * kSeaLevel}};
    // The beach drops 330 over 900, so 300 out it has dropped 110 and meets the sea level exactly.
    // A new slope or sea level needs a new waterline.
    const float waterline = kShoreZ + 300;
    Piece shore;
    shore.AddSolid(Sweep(beach, Straight(kSize.x)), kSand);
    // For what is only looked at: these surfaces are shown but not made solid, unlike the beach
    // before them.
    const auto addFlat = [&](const Profile& profile, const Path& path, const Paint& paint) {
        shore.Show(Painted(Sweep(profile, path), paint), Layer::kDetail);
    };
    addFlat({{waterline, kSeaLevel}, {kHorizon, kSeaLevel}}, Straight(2 * kHorizon), kSea);
    // The foam lies 4 above the sea, or the two flat surfaces would fight for the same pixels.
    addFlat({{waterline - 10, kSeaLevel + 4}, {waterline + 70, kSeaLevel + 4}}, Straight(2 * kHorizon),
            {.color = kFoam});
    addFlat({{-kHorizon, 0}, {-kHalf.y, 0}}, Straight(2 * kHorizon), kTiles);
    // Continues the flat sand and the slope of the beach on both sides of the level, out to the
    // horizon. It uses the beach's own points, so the shoreline has no step at the level's ends.
    for (const Path& beyond : {Between(-kHorizon, -kHalf.x), Between(kHalf.x, kHorizon)})
        addFlat({{-kHalf.y, 0}, beach[0], beach[1]}, beyond, kSand);
    level.Add(shore);

    for (const float x : {-kHalf.x, kHalf.x}) level.Add(Fence(kFoam, {{{x, 0, -2300}, {x, 0, kShoreZ}}}), {}, "end");
    for (int seed = 0;
         const Vec3& place : {Vec3(-4200, kSeaLevel, 5200), {3800, kSeaLevel, 6200}, {7200, kSeaLevel, 4800}})
        level.Add(Sailboat(GetCandy(seed++)), {place, 20});
}

void AddPier(CLevel& level) {
    constexpr float kThickness = 45;
    const Paint fascia{Pattern::kPlanks, kFoam};
    Piece pier;
    // The pier starts where the ground patches stop, and its top is at 0, so the deck runs on from
    // the beach without an edge.
    pier.AddBox({-kPierHalfWidth, -kThickness, kShoreZ}, {kPierHalfWidth, 0, kPierHeadZ}, kDeck, fascia);
    pier.AddBox({-kPierHeadHalfWidth, -kThickness, kPierHeadZ}, {kPierHeadHalfWidth, 0, kHalf.y}, kDeck, fascia);
    level.Add(pier);
    for (const float side : {-1, 1}) {
        // The fence stands 10 inside the deck's edge: 540 along the neck and 1290 along the head.
        const float neck = (kPierHalfWidth - 10) * side, head = (kPierHeadHalfWidth - 10) * side;
        // Starts 200 back on the beach, turns the corner onto the head and stops at 4100, short of
        // the quarter pipe at the end.
        const Path edge{
            {{neck, 0, kShoreZ - 200}, {neck, 0, kPierHeadZ + 10}, {head, 0, kPierHeadZ + 10}, {head, 0, 4100}}};
        level.Add(Fence(kFoam, edge, 90), {}, "pier_fence");
        // A pile about every 400 along the fence. The sea level is negative, so the first end is
        // below: the pile goes from 5 under the deck's top down to -220, which is 110 under water.
        for (const Vec3& top : Resampled(edge, 400).points)
            level.Add(
                Piece().Show(MakeTube(top + kUp * (2 * kSeaLevel), top - kUp * 5.0f, 22, 6), kMarine, Layer::kDetail));
        level.Add(Lamp(kMarine), {{neck, 0, 900}, 90 * side});
    }
    level.Add(Bunting({-540, 520, 900}, {540, 520, 900}, {kPink, kLemon, kAqua, kFoam}));
    // Turned to run along z, from 1000 to 3000. The token trail in AddTokens and the grind of
    // BOA_P_1 both count on it being there.
    level.Add(Rail(kPink, Straight(2000)), {{0, 0, 2000}, 90}, "pier_rail");
    level.Add(QuarterPipe(SeaBlue(kMarine, kLemon), 2 * kPierHeadHalfWidth, {.height = 280}), {{0, 0, kHalf.y - 200}},
              "pier");
    // The wheel stands in the sea, 900 beyond the end of the deck.
    level.Add(BigWheel(1100), {{0, 0, kHalf.y + 900}});
    AddGap(level, "End of the Pier", 400, {{0, 480, kHalf.y - 220}}, {2 * kPierHeadHalfWidth, 600, 200});
}

void AddRamps(CLevel& level) {
    // Comes to 6800 by 4300. The bowls and the start ramp stand on this line, 200 inside the
    // level's edge.
    const Vec2 corner = kHalf - 200.0f;
    level.Add(BowlCorner(SeaBlue(kPink, kMarine), 1900, 900), {{corner.x, 0, -corner.y}, 90}, "east_bowl");
    level.Add(BowlCorner(SeaBlue(kAqua, kOrange), 1900, 900), {{-corner.x, 0, -corner.y}, 180}, "west_bowl");
    // An unturned quarter pipe has its back to +z, as at the pier's end. Here it backs onto the
    // shops and needs the half turn.
    level.Add(QuarterPipe(SeaBlue(kOrange, kMarine), 1400), {{0, 0, -corner.y}, 180}, "start");
    level.Add(HalfPipe(SeaBlue(kMarine, kPink), 2000, 900, {.height = 300}), {kHalfPipe, 90}, "half_pipe");
    level.Add(Pyramid(SeaBlue(kLemon, kPink), {350, 350}, 90, 330), {{-1500, 0, -3300}});
    level.Add(FunBox(SeaBlue(kAqua, kPink), {600, 600}, 70, 280), {{2000, 0, -3700}, 90}, "fun_box");
    level.Add(CurvedRail(kMarine, GetWaveRail()), {}, "wave");
    // Disc, rail, planter and palm share one centre, and so does the token ring, whose radius of
    // 500 is the rail's.
    level.Add(Disc(kMintTiles, 640), {kRing});
    level.Add(Rail(kOrange, Circle(500)), {kRing}, "ring");
    level.Add(Planter(SeaBlue(kPink, kFoam), kSand, 170), {kRing}, "planter");
    level.Add(Palm(kFronds, 800), {kRing + kUp * 45.0f});
    AddPowerUp(level, "juice", kHalfPipe);
    AddPowerUp(level, "balancebooster", {-300, 0, 0});
}

void AddBeach(CLevel& level) {
    for (const float side : {-1, 1}) {
        level.Add(Ledge(SeaBlue(kAqua, kMarine), Between(1200 * side, 4200 * side, -1130)), {}, "sea_wall");
        for (const Vec3& foot : Along(Between(900 * side, 4500 * side, -900), 4))
            level.Add(Palm(kFronds, 780), {foot, foot.x});
        level.Add(Bench(kPink), {{4600 * side, 0, -2270}, 180}, "bench");
    }
    for (int seed = 0; const Vec3& foot : Along(Between(-4100, -2500, -450), 4))
        level.Add(BeachHut(GetCandy(seed++)), {foot});
    for (int seed = 0; const Vec3& foot : Along(Between(-6300, 6300, 1000), 10)) {
        // The parasols are 1400 apart, and this drops the two at -700 and 700, which would touch
        // the pier's deck. The seed moves on only for those that are placed, so the colours keep
        // their order.
        const bool isByPier = std::abs(foot.x) < 2 * kPierHalfWidth;
        if (!isByPier) level.Add(Parasol(GetCandy(seed++)), {foot});
    }

    // A sand dune on either side of a rock pool.
    const Style dune{kSand, kSand, kOrange};
    // The jump runs east along z = -400. The kicker ends at 2780, the pool covers 2790 to 3020,
    // and the landing dune begins at 3030. The tokens of the leap and the gap's place are written
    // for these numbers.
    level.Add(Kicker(dune, {.width = 450, .length = 280, .height = 75}), {{2500, 0, -400}, 90});
    level.Add(Disc(kSea, 115), {{2905, 0, -400}});
    // The two banks rise towards each other and meet at x = 3180, both 45 high: a short slope up
    // from the pool and a long one down to 3660.
    level.Add(Bank(dune, {.width = 500, .length = 150, .height = 45}), {{3030, 0, -400}, 90});
    level.Add(Bank(dune, {.width = 500, .length = 480, .height = 45}), {{3660, 0, -400}, -90});
    AddGap(level, "Rock Pool", 250, {{2950, 60, -400}}, {120, 500, 500});
    // On the cycle path and facing west, the way the circuit runs there.
    AddBoost(level, {{-4400, 0, 400}, -90});
}

void AddShops(CLevel& level) {
    constexpr const char* kNames[] = {"SURF", "ICES", "ARCADE", "CHIPS", "HOTEL", "KITES", "DONUTS", "SHELLS", "TACOS"};
    constexpr Color kFronts[] = {Rgb(0xFFC8D8), Rgb(0xB8F0E8), Rgb(0xFFF0B0), Rgb(0xD0D0F8)};
    constexpr float kWidth = 1500, kDepth = 900;
    // Nine doors over 12000 are 1500 apart, exactly the width of a house, so the fronts form an
    // unbroken row. Another name in the list would need a longer path.
    const std::vector<Vec3> doors = Along(Between(-4 * kWidth, 4 * kWidth, -kHalf.y - 60), std::size(kNames));
    for (int index = 0; const Vec3& door : doors) {
        // The multiplication comes before the remainder, so the storeys go 3, 5, 4 and then
        // repeat.
        const House shop{.size = {kWidth, kStorey * (3 + index * 2 % 3), kDepth},
                         .walls = kFronts[index % std::size(kFronts)],
                         .roof = kFoam,
                         .gable = 0};
        // A house is placed by its centre. Half its depth back puts the front wall on the line of
        // the doors, 60 outside the level.
        level.Add(Building(shop), {door - Vec3(0, 0, kDepth / 2)});
        level.Add(Awning({kWidth - 200, 130}, GetCandy(index), kFoam), {door + kUp * 480.0f, 180});
        // The sign stands 5 in front of the wall, or it would be lost in it.
        level.Add(Sign(kNames[index], {800, 220}, kMarine, kLemon), {door + Vec3(0, 560, 5), 180});
        ++index;
    }
    for (const float side : {-1, 1}) {
        const float x = (kHalf.x + 450) * side;
        for (const Vec3& foot : Along({{{x, 0, -4200}, {x, 0, 600}}}, 6)) level.Add(Palm(kFronds, 900), {foot, foot.z});
    }
}

// The counts add up to 150, as they do in the castle: 102 in the single trails and 24 on each
// side. Take tokens from one trail when giving them to another.
void AddTokens(CLevel& level) {
    AddTokenTrail(level, GetCircuit(), 50);
    AddTokenTrail(level, {{{0, 55, 1100}, {0, 55, 2900}}}, 10);
    // Tokens over a quarter pipe hang 20 in front of its origin: 4280 for the ramp at 4300. The
    // start ramp and the bowls follow the same rule.
    AddTokenTrail(level, Between(-1000, 1000, kHalf.y - 220, 330), 6);
    AddTokenTrail(level, Between(-450, 450, 220 - kHalf.y, 290), 4);
    AddTokenTrail(level, Shifted(Smoothed(GetWaveRail()), {0, 55}), 8);
    AddTokenTrail(level, Leap({1450, 40, -3700}, {2550, 40, -3700}, 110), 5);
    AddTokenTrail(level, Leap({-2000, 0, -3300}, {-1000, 0, -3300}, 170), 5);
    AddTokenTrail(level, Leap({2750, 75, -400}, {3250, 45, -400}, 70), 4);
    AddTokenRing(level, kRing + kUp * 55.0f, 500, 10);
    for (const float side : {-1, 1}) {
        // The half pipe's copings are 705 either side of its centre, at x = -4005 and -2595.
        // Changing the ramp's size in AddRamps means changing this.
        const float fence = (kPierHalfWidth - 10) * side, coping = kHalfPipe.x + 705 * side,
                    bowl = (kHalf.x - 220) * side;
        AddTokenTrail(level, Between(1400 * side, 4000 * side, -1130, 45), 10);
        AddTokenTrail(level, {{{fence, 90, 1400}, {fence, 90, 2900}}}, 6);
        AddTokenTrail(level, {{{coping, 350, -4100}, {coping, 350, -2900}}}, 4);
        AddTokenTrail(level, {{{bowl, 290, -3400}, {bowl, 290, -2600}}}, 4);
    }
    // Has to come after the last trail, since it checks the tokens of the whole level.
    RequireAllTokens(level);
}

void AddChallenges(CLevel& level) {
    // The first two balls lie on the line of the rock pool, one on either side of it, so the jump
    // is the straight way between them. The fourth is out on the pier's head.
    AddChallenge(
        level,
        {.id = "BOA_R_1",
         .giver = "lifeguard",
         .place = {{1000, 0, -500}, -90},
         .task =
             Collect{
                 "pickup_beach_ball",
                 {{1700, 0, -400}, {4400, 0, -400}, {3000, 0, 900}, {800, 0, 3600}, {-2200, 0, 900}, {-4800, 0, -450}}},
         .seconds = 75,
         .start = Place{{0, 0, 100}, 100},
         .preview = {{{{600, 600, -1500}, {3000, 0, 0}}, View{{-600, 700, -1300}, {-3000, 0, 600}}, 4}}});
    AddChallenge(level, {.id = "BOA_R_2",
                         .giver = "lusa",
                         .place = {{750, 0, -2250}, -90},
                         .task = Score{3000},
                         .seconds = 60,
                         .start = kStart});
    AddChallenge(level, {.id = "BOA_R_3",
                         .giver = "coach",
                         .place = {{3300, 0, -2300}},
                         .task = Tricks{{{"SKATER_KICK_FLIP"}, {"SKATER_HEEL_FLIP"}, {"SKATER_IMPOSSIBLE_FLIP"}}},
                         .seconds = 60,
                         .start = Place{{2800, 0, kPromenadeZ}, -90}});
    // The grind runs from 1550 to 2780, well inside the pier rail, which leaves room to get on and
    // off.
    AddChallenge(level, {.id = "BOA_P_1",
                         .giver = "odrie",
                         .place = {{-750, 0, -500}, 90},
                         .task = Hold{Move::kGrind, {0, 40, 1550}, {0, 40, 2780}},
                         .start = Place{{0, 0, -400}},
                         .preview = {{{{380, 280, 300}, {0, 60, 1500}}, View{{380, 280, 1700}, {0, 60, 2900}}}},
                         .hints = {"ACTION_SKATER_STATE_CROUCH_JUMP", "ACTION_SKATER_STATE_GRIND"}});
    AddChallenge(level, {.id = "BOA_P_2",
                         .giver = "jorvel",
                         .place = {{-2000, 0, -2280}},
                         .task = Score{6000},
                         .seconds = 90,
                         .start = Place{kHalfPipe, 90}});
    // The race takes its course from GetCircuit and is given no time or start here.
    AddChallenge(level, {.id = "BOA_P_3", .giver = "vosker", .place = {{-5100, 0, -2450}}, .task = Race{GetCircuit()}});
    AddChallenge(level, {.id = "BOA_B_1",
                         .giver = "zuvek",
                         .place = {{-950, 0, 3600}, 90},
                         .task = Score{12000},
                         .seconds = 120,
                         .start = kStart});
}

void AddScenes(CLevel& level) {
    // Each shot moves from one view to a second. The last one closes in on the skater at kStart.
    AddIntro(level, {{{{3600, 1100, 4300}, {0, 200, -1500}}, View{{-2600, 900, 3200}, {-500, 200, -2500}}, 4},
                     {{{-5200, 650, -1500}, {-3300, 200, -3600}}, View{{1200, 550, -1500}, {3400, 200, -3600}}, 4},
                     {{{900, 300, -800}, {0, 700, 5000}}, View{{-300, 380, 300}, {0, 900, 5000}}},
                     {{{420, 260, -1800}, {0, 90, -2500}}, View{{-120, 150, -2180}, {0, 95, -2500}}, 2.5f}});
    std::vector<Vec3> stars = Along(GetCircuit(), 10);
    // The second and third of these lie on top of the pyramid and the fun box, so their heights of
    // 90 and 70 are those ramps' heights.
    stars.insert(stars.end(),
                 {{0, 0, 3600}, {-1500, 90, -3300}, {2000, 70, -3500}, {5700, 0, -3200}, {-5700, 0, -3200}});
    AddTwoPlayerPickups(level, stars);
    AddPlayerSpawns(level);
    AddInfoSpot(level, "BOA_INFO_PIER", {{-480, 0, -1050}, 160});
}

}  // namespace

void GenerateBoardwalk(COutput& output) {
    // Anyone below -220 is reset. The beach goes down to -330, so a skater on it passes that
    // height 600 beyond the shore. The ground's reach of 12000, added to the half size of 7000,
    // ends at the horizon that AddShore uses.
    CLevel level(output, {.name = "boardwalk",
                          .title = "Boardwalk",
                          .description = "A seafront of long rails and candy-coloured ramps, with a pier to fly off.",
                          .lockedDescription = "Beat Sollo in the Neighborhood to skate here.",
                          .size = kSize,
                          .start = kStart,
                          .resetHeight = 2 * kSeaLevel,
                          .lighting = {.towardsSun = {-0.5f, 0.82f, 0.2f},
                                       .sun = Rgb(0x8C8060),
                                       .sky = Rgb(0x90A4C8),
                                       .bounce = Rgb(0xF0E4D0)},
                          .sky = {.zenith = Rgb(0x1888F0),
                                  .horizon = Rgb(0xC4F0FC),
                                  .cloudCount = 9,
                                  .farSkyline = Skyline::kNone,
                                  .nearSkyline = Skyline::kNone},
                          .fogDistance = 7000,
                          .groundHeight = kSeaLevel,
                          .groundReach = kHorizon - kHalf.x});
    AddShore(level);
    AddPier(level);
    AddRamps(level);
    AddBeach(level);
    AddShops(level);
    AddTokens(level);
    AddChallenges(level);
    AddScenes(level);
    // Comes last, once everything has been added.
    level.Finish();
}

}  // namespace datagen
