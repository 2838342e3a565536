// A castle's yard: the keep in the middle with a quarter pipe on each face, a cobbled way round it, and the curtain
// wall round all. The skater starts inside the gate (-z) and looks at the keep. The battlements are on his right (-x).

#include "tools/datagen/levels/kit/challenges.h"
#include "tools/datagen/levels/kit/level_objects.h"
#include "tools/datagen/levels/kit/pieces.h"
#include "tools/datagen/levels/kit/props.h"
#include "tools/datagen/levels/levels.h"

namespace datagen {
namespace {

using namespace levels;

// Builds the castle level on one CLevel, with a function for each part of the yard and helpers for
// the pieces that recur, such as towers, merlons and banners. Parts that repeat on four sides are
// built once and turned by 90 degrees. GenerateCastle adds the solid parts and their tokens first,
// checks the tokens, then adds challenges, intro and pickups, and finishes the level. Ramps,
// tokens and challenge places are tied together only by these constants and by coordinates that
// match, so they have to be changed together.
constexpr Vec2 kSize{10000, 10000};
constexpr Place kStart{{0, 0, -3900}};
constexpr float kWallHeight = 560;
constexpr float kRampartHeight = 180;
// The line of the rail on the rampart. The rampart covers x from -5000 to -4100, so this is 200
// from its inner edge.
constexpr float kBattlementX = -4300;
// AddYard leaves a hole of this place and size in the ground, and AddCourts sets the pool into it.
// Both must use the same values.
constexpr Vec2 kMoatCentre{-2100, -2100};
constexpr Vec2 kMoatSize{1600, 1600};
constexpr Vec3 kWell{2200, 0, -2200};
constexpr Vec3 kMound{-2200, 0, 2200};

constexpr Color kRed = Rgb(0xD83840);
constexpr Color kGold = Rgb(0xFFC840);
constexpr Color kRoyal = Rgb(0x3858C0);
constexpr Color kLinen = Rgb(0xFFF4E0);
constexpr Color kIron = Rgb(0x404858);
constexpr Color kForest = Rgb(0x388858);

constexpr Paint kMasonry{Pattern::kStones, Rgb(0xD8D4D0)};
constexpr Paint kFlagstones{Pattern::kSlabs, Rgb(0xE0D4B8)};
constexpr Paint kCobbles{Pattern::kStones, Rgb(0xB0A8A8)};
constexpr Paint kTurf{Pattern::kGrass, Rgb(0x78B850)};
constexpr Paint kSawdust{Pattern::kSand, Rgb(0xF0D090), "wood"};
constexpr Style kOak{{Pattern::kPlanks, Rgb(0xD8A068)}, {Pattern::kPlanks, kRed}, kGold};
constexpr Style kStone{{Pattern::kConcrete, Rgb(0xE8E0D0)}, kMasonry, kRoyal};
constexpr Style kMossy{{Pattern::kStones, Rgb(0xA0C8A8)}, kMasonry, kGold};

/// Round the keep, from the gate.
Path GetWay() {
    return Rounded({{{-1500, 0, -3500}, {3500, 0, -3500}, {3500, 0, 3500}, {-3500, 0, 3500}, {-3500, 0, -3500}}, true},
                   1100);
}

/// The teeth on top of a wall. They are only seen.
Piece Merlons(const Path& path, float height, float thickness) {
    const Profile tooth{{-thickness / 2, 0}, {-thickness / 2, height}, {thickness / 2, height}, {thickness / 2, 0}};
    // Teeth and gaps are equally long, about one and a half times the height: merlons 90 high are
    // some 135 long.
    const Path ends = Resampled(path, 1.5f * height);
    Piece merlons;
    // Every second span gets a tooth and the one after it stays open.
    for (size_t span = 0; span < ends.CountSpans(); span += 2) {
        const Path base{{ends.GetPoint(span), ends.GetPoint(span + 1)}};
        merlons.Show(PaintedAllRound(Sweep(tooth, base).Append(SweepEnds(tooth, base)), kMasonry), Layer::kDetail);
    }
    return merlons;
}

Piece Pennant(Color color) {
    // The cloth flies to one side of the pole, between heights 130 and 220, and as a single sheet
    // it needs both sides.
    const CMeshBuilder cloth = MakePolygon({{0, 130}, {190, 175}, {0, 220}}).MakeTwoSided();
    return Piece().AddPole({0, 0, 0}, kUp * 220.0f, 4, kIron).Show(cloth, color, Layer::kDetail);
}

// Only the wall is solid, the roof is just shown. The wall is an open tube, so the roof must cover
// its top.
Piece Tower(float radius, float height, Color roof) {
    // A tower of radius 380 and height 550 has eaves at about 464 and its tip at 1310.
    const float eaves = radius * 1.22f, tip = height + radius * 2;
    Piece tower;
    tower.AddSolid(Sweep({{0, height}, {0, 0}}, Circle(radius, 14)), kMasonry);
    // The roof starts 50 below the top of the wall and flares out from there, which closes the
    // underside of the eaves.
    tower.Show(PaintedAllRound(MakeLathe({{radius, height - 50}, {eaves, height}, {0, tip}}, 14).FlatNormals(),
                               {Pattern::kShingles, roof}),
               Layer::kCoarse);
    // The pole starts 20 below the tip, so that it doesn't hover over the point.
    return tower.Add(Pennant(kGold), {kUp * (tip - 20)});
}

/// To hang on a wall, facing -z. The origin is its lower tip.
Piece Banner(Color color) {
    Piece banner;
    // The half turn makes the outline face -z and also swaps left and right, which goes unnoticed
    // because both outlines are symmetric. The stand-off keeps the cloth clear of the wall, and
    // the emblem's larger one keeps it clear of the cloth.
    const auto hang = [&](const std::vector<Vec2>& outline, Color dye, float standOff) {
        banner.Show(MakePolygon(outline).Rotate(kUp, 180).Translate({0, 0, -standOff}), dye, Layer::kDetail);
    };
    hang({{0, 0}, {90, 80}, {90, 340}, {-90, 340}, {-90, 80}}, color, 4);
    hang({{0, 120}, {55, 200}, {0, 280}, {-55, 200}}, kGold, 8);
    return banner;
}

Piece Tent(Color color) {
    // An even number, or two stripes of the same colour would meet where the ring closes.
    constexpr int kStripes = 12;
    // Here x is the distance from the 240 ring and y the height, from the top down: -230 is a
    // radius of 10 at the peak, and 15 is the overhang of the eaves at 255.
    const Profile canvas{{-230, 420}, {15, 220}, {0, 215}, {0, 0}};
    const Path ring = Circle(240, kStripes);
    Piece tent;
    for (size_t stripe = 0; stripe < kStripes; ++stripe) {
        const CMeshBuilder cloth = MakeSurface(1, static_cast<int>(canvas.size()) - 1, [&](Vec2 uv) {
            // Each row of the surface lands on one canvas point. Rounding matters, since a uv.y a
            // hair under 1/3 would otherwise be cut down to the point before.
            const Vec2 point = canvas[static_cast<size_t>(std::lround(uv.y * (canvas.size() - 1)))];
            // One step across, so uv.x is 0 or 1 and picks the stripe's left or right corner. The
            // last stripe asks for corner 12, where the ring closes. The factor turns the offset
            // into a radius: 1 - 230 / 240 leaves 10 of 240.
            return ring.GetPoint(stripe + static_cast<size_t>(uv.x)) * (1 + point.x / 240) + kUp * point.y;
        });
        tent.Show(CMeshBuilder(cloth).FlatNormals(), stripe % 2 == 0 ? color : kLinen, Layer::kCoarse);
    }
    // The cloth is only shown, and a plain cylinder stops the skater in its place.
    return tent.Block(MakeCylinder(240, 400, kStripes), "wood").Add(Pennant(color), {kUp * 400.0f});
}

void AddYard(CLevel& level) {
    const std::vector<Patch> ground{{-kSize / 2.0f, kSize / 2.0f, kFlagstones},
                                    {{4000, -5000}, {5000, 5000}, kTurf},
                                    {{1700, -1200}, {3000, 2400}, kSawdust},
                                    {kMoatCentre - kMoatSize / 2.0f, kMoatCentre + kMoatSize / 2.0f}};
    level.Add(Ground(ground));
    level.Add(Stripe(kCobbles, GetWay(), 640, 1, Over(ground)));
    const Path carpet{{{0, 0, -5000}, {0, 0, -1200}}};
    // The carpet crosses the way where it runs along x.
    constexpr float kWayZ = -3500, kWayHalfWidth = 320;
    const Underlay onGround = Over(ground);
    // Tells the carpet what it lies on: cobbles for z from -3820 to -3180, and the plain ground
    // elsewhere. Only z is tested, which is enough because the carpet is narrow and the way is
    // straight where they cross.
    const Underlay underCarpet = [&](Vec2 point) {
        return std::abs(point.y - kWayZ) <= kWayHalfWidth ? std::optional(Beneath{kCobbles, 1}) : onGround(point);
    };
    // The stripes are stacked by number: cobbles 1, gold 2, red 3. The gold is 50 wider than the
    // red and shows as a border of 25 on each side.
    level.Add(Stripe({.color = kGold}, carpet, 400, 2, underCarpet));
    level.Add(Stripe({.color = kRed}, carpet, 350, 3));
    AddTokenTrail(level, GetWay(), 44);
    AddTokenTrail(level, {{{0, 0, -3000}, {0, 0, -1500}}}, 6);
}

void AddKeep(CLevel& level) {
    constexpr float kHalf = 750, kHeight = 1150;
    level.Add(Piece().AddBox({-kHalf, 0, -kHalf}, {kHalf, kHeight, kHalf}, kFlagstones, kMasonry));
    level.Add(Tower(380, 550, kRed), {kUp * kHeight});
    // One face is built on the -z side and added four times. It carries only one corner tower, so
    // the four turns give each corner exactly one.
    for (const float facing : {0, 90, 180, 270}) {
        Piece face;
        face.Add(QuarterPipe(kOak, 2 * kHalf, {.height = 260}), {{0, 0, -kHalf - 200}});
        face.Add(Tower(190, kHeight + 200, kRoyal), {{kHalf, 0, -kHalf}});
        // The merlons are 50 thick, so 25 in from the edge puts their outer side flush with the
        // wall.
        face.Add(Merlons(Straight(2 * kHalf), 90, 50), {{0, kHeight, 25 - kHalf}});
        for (const float x : {-280, 280}) face.Add(Banner(x < 0 ? kRed : kRoyal), {{x, 620, -kHalf}});
        const Place place{.facing = facing};
        level.Add(face, place, "keep");
        for (const Vec3& token : Along(Leap({-350, 280, -970}, {350, 280, -970}, 110), 4))
            AddToken(level, kit::TransformPoint(token, place.ToMatrix()));
    }
}

void AddCurtainWall(CLevel& level) {
    level.Add(Boundary(kMasonry, kLinen, kSize, kWallHeight));
    // Moved out by 20, half their thickness, and up onto the wall's top, so their inner side
    // continues the wall.
    level.Add(Merlons(Shifted(Rectangle(kSize), {20, kWallHeight}), 110, 40));
    for (const float facing : {0, 90, 180, 270}) {
        Piece side;
        // As on the keep, one tower for each side fills all four corners.
        side.Add(Tower(450, 1000, kRoyal), {{kSize.x / 2, 0, kSize.y / 2}});
        for (const float x : {-3600, -2600, 2600, 3600})
            side.Add(Banner(std::abs(x) > 3000 ? kRed : kRoyal), {{x, 190, kSize.y / 2}});
        level.Add(side, {.facing = facing});
    }

    // Built round the origin with its inner side towards -z, then turned half round to look into
    // the yard.
    Piece gate;
    for (const float x : {-620, 620}) gate.Add(Tower(300, 900, kRed), {{x, 0, 0}});
    gate.Show(PaintedAllRound(MakeBox({-330, 0, -8}, {330, 440, 0}), {Pattern::kPlanks, Rgb(0x885838)}),
              Layer::kDetail);
    // Eight bars, from -280 to 280. The steps are whole numbers, which a float adds up exactly.
    for (float x = -280; x < 300; x += 80) gate.AddPole({x, 150, -20}, {x, 440, -20}, 6, kIron);
    gate.Add(Sign("TURRETVALE", {600, 100}, kRoyal, kGold), {{0, 445, -6}});
    level.Add(gate, {{0, 0, -kSize.y / 2}, 180});

    level.Add(Outskirts(kTurf, kSize));
    // The trees stand 1100 outside the wall, out of reach, so only their visible layers are taken
    // over.
    for (int seed = 0; const Vec3& foot : Resampled(Shifted(Rectangle(kSize), {1100, 0}), 1100).points)
        level.Add({.layers = Pine(kForest, 1200 + 700 * Random(++seed)).layers}, {foot});
}

void AddBattlements(CLevel& level) {
    constexpr float kMiddle = -4550, kWidth = 900, kHalfLength = 2600, kRun = 700;
    // With a width of 900 about x = -4550, the rampart's outer edge is at -5000, against the
    // curtain wall.
    level.Add(Platform(kStone, {kWidth, kRampartHeight, 2 * kHalfLength}), {{kMiddle, 0, 0}}, "rampart");
    for (const float end : {-1, 1}) {
        // A bank is placed by its foot and rises along its facing. From z = -3300 it climbs for
        // 700 and meets the rampart at -2600, and the one at the other end is turned to do the
        // same.
        level.Add(Bank(kStone, {.width = kWidth, .length = kRun, .height = kRampartHeight}),
                  {{kMiddle, 0, end * (kHalfLength + kRun)}, end < 0 ? 0.0f : 180.0f});
    }
    // Shared by the rail, the low merlons under it and the tokens. CAS_P_1 grinds from -500 to
    // 1600 and the gap is at 1700, so both need the rail to reach from -1000 to 1900.
    const Path line{{{kBattlementX, kRampartHeight, -1000}, {kBattlementX, kRampartHeight, 1900}}};
    level.Add(Rail(kGold, line).Add(Merlons(line, 46, 30)), {}, "battlements");
    AddGap(level, "Sentry Duty", 300, {{kBattlementX, kRampartHeight + 45, 1700}}, {150, 250, 100});
    AddPowerUp(level, "balancebooster", {-4700, kRampartHeight, -1700});
    AddTokenTrail(level, Shifted(line, {0, 55}), 12);
}

void AddTournament(CLevel& level) {
    for (const float x : {2050, 2650}) {
        const Path tilt{{{x, 0, -500}, {x, 0, 1700}}};
        // The test only tells the two tilts apart: red at 2050, blue at 2650.
        level.Add(Rail(x < 2300 ? kRed : kRoyal, tilt), {}, "tilt");
        AddTokenTrail(level, Shifted(tilt, {0, 55}), 8);
    }
    // The poles stand on the corners of the sawdust patch in AddYard, and the bunting hangs
    // between their tops at 520.
    for (const float z : {-1200, 2400}) {
        for (const float x : {1700, 3000}) level.Add(Piece().AddPole({0, 0, 0}, kUp * 520.0f, 7, kLinen), {{x, 0, z}});
        level.Add(Bunting({1700, 520, z}, {3000, 520, z}, {kRed, kGold, kRoyal, kLinen}));
    }
    constexpr Color kLiveries[] = {kRed, kRoyal, kForest, kGold};
    // Six tents on the strip of turf, 1080 apart. The four colours start over with the fifth tent.
    for (size_t index = 0; const Vec3& foot : Along({{{4560, 0, -2700}, {4560, 0, 2700}}}, 6))
        level.Add(Tent(kLiveries[index++ % std::size(kLiveries)]), {foot});
    // Halfway between the two tilts.
    AddPowerUp(level, "juice", {2350, 0, 600});
}

void AddCourts(CLevel& level) {
    const Vec3 moat(kMoatCentre.x, 0, kMoatCentre.y);
    level.Add(Pool(kMossy, kMoatSize, 180, 600), {moat}, "moat");
    // The moat is 180 deep, so the ring and the power-up lie on its floor. The last goblet of
    // CAS_R_1 is down there too.
    AddTokenRing(level, moat - kUp * 180.0f, 450, 10);
    AddPowerUp(level, "spincycle", moat - kUp * 180.0f);

    // The rail and the token ring share the radius of 560, and the fountain rises from the
    // planter's top at 60.
    level.Add(Planter(kStone, {Pattern::kWater, Rgb(0x50A8E0)}, 200, 60).Add(Rail(kRed, Circle(560))), {kWell}, "well");
    AddEmitter(level, "fountain", kWell + kUp * 60.0f);
    AddTokenRing(level, kWell + kUp * 55.0f, 560, 12);

    level.Add(Pyramid(kMossy, {500, 500}, 110, 380), {kMound});
    // Lifted by the pyramid's height, to sit on its top.
    AddPowerUp(level, "megaollie", kMound + kUp * 110.0f);
    AddTokenRing(level, kMound, 760, 10);

    level.Add(FunBox(kOak, {700, 600}, 70, 280), {{300, 0, 2450}, 90}, "stage");
    AddTokenTrail(level, Leap({-400, 40, 2450}, {1000, 40, 2450}, 90), 7);
    level.Add(Ledge(kOak, Straight(1400), 50, 110), {{-2600, 0, 100}, 90}, "table");
    AddTokenTrail(level, {{{-2600, 50, -500}, {-2600, 50, 700}}}, 7);

    level.Add(QuarterPipe(kOak, 4200, {.height = 300}), {{0, 0, 4800}}, "great");
    // At 4780, 20 in front of the ramp's origin and 20 above its height of 300, where a skater
    // comes out over the coping.
    for (const float x : {-1000, 1000}) AddTokenTrail(level, Leap({x - 450, 320, 4780}, {x + 450, 320, 4780}, 110), 5);
    // Each ramp is 1800 wide, so between them they leave 3000 open for the gate.
    for (const float x : {-2400, 2400}) level.Add(QuarterPipe(kStone, 1800), {{x, 0, -4800}, 180}, "gate");
    AddPowerUp(level, "superspeed", {0, 0, 4150});
    // The fire bowls flank the carpet, whose edge is at 200. The flame starts at 160, level with
    // the bowl's rim.
    for (const float x : {-420, 420}) {
        const Vec3 foot(x, 0, -2700);
        level.Add(Piece().Show(MakeLathe({{28, 0}, {8, 20}, {8, 120}, {42, 160}, {0, 150}}, 8), kIron, Layer::kCoarse),
                  {foot});
        AddEmitter(level, "flame", foot + kUp * 160.0f);
    }
}

void AddChallenges(CLevel& level) {
    // In line with the red tilt, 1000 before its end and facing it, so a skater who just rolls
    // forward reaches the rail. Two challenges start here.
    constexpr Place kBeforeTheTilt{{2050, 0, -1500}};
    AddChallenge(level, {.id = "CAS_R_1",
                         .giver = "knight",
                         .place = {{700, 0, -2950}, -120},
                         .task = Collect{"pickup_goblet",
                                         {{1400, 0, -1700},
                                          {2350, 0, 1300},
                                          {300, 0, 3200},
                                          {-1900, 0, 1200},
                                          {-4650, kRampartHeight, 600},
                                          {-2100, -180, -1850}}},
                         .seconds = 90,
                         .start = kStart});
    AddChallenge(level, {.id = "CAS_R_2",
                         .giver = "coach",
                         .place = {{2900, 0, -1350}, -90},
                         .task = Tricks{{{"SKATER_5050"}, {"SKATER_50"}, {"SKATER_NOSE_GRIND"}}},
                         .seconds = 90,
                         .start = kBeforeTheTilt});
    AddChallenge(level, {.id = "CAS_R_3",
                         .giver = "lusa",
                         .place = {{-750, 0, -2950}, 120},
                         .task = Score{7000},
                         .seconds = 90,
                         .start = kStart});
    // The skater starts at the far end of the way's -x side, already facing the gate.
    AddChallenge(level,
                 {.id = "CAS_R_4",
                  .giver = "felko",
                  .place = {{-2700, 0, 4300}, 150},
                  .task = Reach{{0, 0, -4500}},
                  .seconds = 20,
                  .start = Place{{-3500, 0, 3300}, 180},
                  .preview = {{{{-2500, 700, -2000}, {0, 200, -4800}}, View{{-400, 350, -3400}, {0, 250, -5000}}}}});
    // The start is up on the rampart, whose end is at -2600, while the giver waits on the ground
    // before the bank.
    AddChallenge(level, {.id = "CAS_P_1",
                         .giver = "odrie",
                         .place = {{-4300, 0, -3900}, 90},
                         .task = Hold{Move::kGrind,
                                      {kBattlementX, kRampartHeight + 40, -500},
                                      {kBattlementX, kRampartHeight + 40, 1600}},
                         .start = Place{{kBattlementX, kRampartHeight, -2450}},
                         .preview = {{{{-3700, 480, -1700}, {kBattlementX, 220, -500}},
                                      View{{-3700, 480, 500}, {kBattlementX, 220, 1700}}}},
                         .hints = {"ACTION_SKATER_STATE_CROUCH_JUMP", "ACTION_SKATER_STATE_GRIND"}});
    AddChallenge(level, {.id = "CAS_P_2",
                         .giver = "jorvel",
                         .place = {{4150, 0, 0}, -90},
                         .task = Score{12000},
                         .seconds = 120,
                         .start = kBeforeTheTilt});
    AddChallenge(level, {.id = "CAS_P_3", .giver = "vosker", .place = {{-1150, 0, -4250}, 30}, .task = Race{GetWay()}});
    AddChallenge(level, {.id = "CAS_B_1",
                         .giver = "nuvara",
                         .place = {{2700, 0, 4300}, -150},
                         .task = Score{15000},
                         .seconds = 120,
                         .start = kStart});
}

}  // namespace

void GenerateCastle(COutput& output) {
    CLevel level(output, {.name = "castle",
                          .title = "Castle",
                          .description = "Battlements, a dry moat and a tournament, all round the king's keep.",
                          .lockedDescription = "Win both pro challenges on the rooftops to open the gate.",
                          .size = kSize,
                          .start = kStart,
                          .lighting = {.towardsSun = {0.45f, 0.8f, -0.5f}},
                          .sky = {.zenith = Rgb(0x4880C8),
                                  .horizon = Rgb(0xE0ECE8),
                                  .cloudCount = 26,
                                  .farSkyline = Skyline::kHills,
                                  .farColor = Rgb(0xA8B8D8)}});
    AddYard(level);
    AddKeep(level);
    AddCurtainWall(level);
    AddBattlements(level);
    AddTournament(level);
    AddCourts(level);
    // The tokens come from the yard, the keep, the battlements, the tournament and the courts: 50,
    // 16, 12, 16 and 56, or 150 in all. A trail added after this call would escape the check.
    RequireAllTokens(level);
    AddPlayerSpawns(level);
    AddChallenges(level);
    // The last shot ends on kStart itself, so it follows when the start is moved.
    AddIntro(level, {{{{-4300, 2000, -4300}, {0, 500, 0}}, View{{3000, 1500, -4500}, {0, 600, 0}}, 4},
                     {{{3000, 450, -2000}, {3300, 100, 600}}, View{{2600, 400, 1500}, {0, 200, 4500}}},
                     {{{600, 350, -2300}, {0, 250, -4800}}, View{{120, 150, -3550}, kStart.position + kUp * 95.0f}}});
    std::vector<Vec3> stars = Along(GetWay(), 9);
    // The last of these stands on the rampart and so needs its height.
    stars.insert(stars.end(), {{0, 0, -1800}, {2350, 0, 0}, {-1900, 0, 0}, {-4650, kRampartHeight, 0}});
    AddTwoPlayerPickups(level, stars);
    level.Finish();
}

}  // namespace datagen
