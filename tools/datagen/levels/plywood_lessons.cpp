// What there is to do in the tutorial park.

#include "tools/datagen/levels/plywood_lessons.h"

#include "tools/datagen/levels/kit/challenges.h"

namespace datagen::levels {
namespace {

// Gives the tutorial park its signposts, opening camera flight, challenges and two-player pickups.
// AddPlywoodLessons is the one way in and hands the level to the two helpers here. All positions
// are world coordinates that match the ramps placed by GeneratePlywood, so a ramp that moves there
// needs its sign, marks and pickups moved here.
void AddSignposts(CLevel& level) {
    AddInfoSpot(level, "PLY_INFO_OLLIE", {{-330, 0, -2270}, 150});
    AddInfoSpot(level, "PLY_INFO_AIR", {{-1850, 0, -1300}, 150});
    AddInfoSpot(level, "PLY_INFO_GRIND", {{1150, 0, -1450}, 200});
    AddInfoSpot(level, "PLY_INFO_MANUAL", {{-1150, 0, 1350}, 160});
    AddInfoSpot(level, "PLY_INFO_LIP", {{700, 0, 2450}, 200});
    AddInfoSpot(level, "PLY_INFO_SKITCH", {{3100, 0, 800}, -90});
    AddInfoSpot(level, "PLY_INFO_JUICE", {{-3050, 0, -1500}, 90});
    // At the spine's end, out of the way of its run-ups.
    AddInfoSpot(level, "PLY_INFO_SPINE", {{2550, 0, 1700}, -90});
}

void AddLessons(CLevel& level) {
    // Two stars hang in the air: one 80 above the top of the fun box, the other over the puddle,
    // where the kicker's jump passes. The other three are at ground level.
    AddChallenge(
        level, {.id = "PLY_R_1",
                .giver = "tamso_guide",
                .place = {{620, 0, -2300}, -70},
                .task = Collect{"pickup_star",
                                {{0, 0, -1300}, {210, 150, 0}, {-1400, 0, 1300}, {-2650, 0, 400}, {-1400, 150, -170}}},
                .start = Place{{0, 0, -2450}},
                .preview = {{{{700, 450, -1900}, {0, 100, -600}}, View{{300, 520, -500}, {-1400, 100, 200}}, 4}},
                .hints = {"ACTION_SKATER_STATE_FORWARD", "ACTION_SKATER_STATE_CROUCH_JUMP"}});
    // Order::kListed ties the tricks to their order in the list: flip, grab, then manual.
    AddChallenge(level,
                 {.id = "PLY_R_2",
                  .giver = "coach",
                  .place = {{-720, 0, -1350}, 180},
                  .task = Tricks{{{"SKATER_KICK_FLIP"}, {"SKATER_ALL_GRAB"}, {"SKATER_ALL_MANUAL"}}, Order::kListed},
                  .start = Place{{0, 0, -2450}}});
    // The rail runs from z = -800 to 800 at x = -2050, so both marks lie on it, with 450 of rail
    // before the first. The start is in line with it, 1350 from its near end.
    AddChallenge(level,
                 {.id = "PLY_R_3",
                  .giver = "odrie",
                  .place = {{-2050, 0, 1350}, 60},
                  .task = Hold{Move::kGrind, {-2050, 40, -350}, {-2050, 40, 600}},
                  .start = Place{{-2050, 0, -2150}},
                  .preview = {{{{-1650, 260, -1300}, {-2050, 60, -400}}, View{{-1650, 260, -200}, {-2050, 60, 700}}}},
                  .hints = {"ACTION_SKATER_STATE_CROUCH_JUMP", "ACTION_SKATER_STATE_GRIND"}});
    AddChallenge(level, {.id = "PLY_R_4",
                         .giver = "lusa",
                         .place = {{1500, 0, 1300}, -90},
                         .task = Score{1500},
                         .seconds = 60,
                         .start = Place{{0, 0, -2450}}});
}

}  // namespace

void AddPlywoodLessons(CLevel& level) {
    // The last view ends just above the start point, which hands the picture over to the skater
    // there.
    AddIntro(level, {{{{2600, 1500, -3900}, {0, 0, 0}}, View{{-1800, 1100, -3500}, {0, 0, 400}}, 4},
                     {{{-2500, 420, -1500}, {-3780, 150, 0}}, View{{-2300, 520, 900}, {-3780, 150, 300}}},
                     {{{1400, 300, 900}, {0, 450, 3400}}, View{{-500, 380, 1500}, {0, 500, 3400}}},
                     {{{420, 260, -1750}, {0, 90, -2450}}, View{{-120, 150, -2130}, {0, 95, -2450}}, 2.5f}});
    AddSignposts(level);
    AddLessons(level);
    // Heights follow the surfaces: 70 on the fun box, 120 on the terrace and 90 on the pyramid.
    // The one at 130 hangs over the puddle and takes a jump.
    AddTwoPlayerPickups(level, {{0, 0, -1300},
                                {210, 70, 0},
                                {0, 0, 2300},
                                {-1400, 130, -170},
                                {1750, 120, 150},
                                {-2650, 0, -1000},
                                {2650, 0, -1000},
                                {-2650, 0, 1000},
                                {2650, 0, 1000},
                                {-3780, 0, 350},
                                {3300, 0, 2300},
                                {-1400, 0, 1850},
                                {-3650, 90, -2600},
                                {2300, 0, -2300},
                                {1400, 0, 1850}});
}

}  // namespace datagen::levels
