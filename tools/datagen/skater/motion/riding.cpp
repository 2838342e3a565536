/*
 * Builds the keyframed clips of a skater on and around the board, from standing and carving to
 * bails and getting up again, and gathers them in one table by animation. A clip is a length in
 * seconds with poses at fractions of it, from 0 to 1. Its poses are largely stances with a few
 * parts replaced, so an edit to a stance reaches the clips that vary it. Clips that follow one
 * another meet in a shared pose, such as the one a bail ends in and getting up starts from. Hips,
 * board and ground places take X along the travel, Y up and Z to the right.
 */
#include "tools/datagen/skater/motion/moves.h"
#include "tools/datagen/skater/motion/stances.h"

namespace datagen::motion {
namespace {

constexpr float kLeanBlend = 0.24f;  // seconds
// Signs for sideways amounts, which grow towards the right of travel, so that one formula serves
// both sides.
constexpr float kToLeft = -1;        // The left of travel is the heel side.
constexpr float kToRight = 1;

/// Gives a little at the knees and lets the arms drift.
Clip Breathing(float seconds, const Pose& pose) {
    // The offsets are added to the given pose, not set, so the same breath fits standing,
    // crouching and carving.
    Pose sunk = pose;
    sunk.hips += Vec3(1, -2.5f, -1);
    sunk.spine += Vec3(3, -3, 0);
    // The zero leaves the fourth component of the place as it was.
    sunk.hands[kLeft].places[kFree] += glm::vec4(4, 3, 4, 0);
    sunk.hands[kRight].places[kFree] += glm::vec4(2, 2, -5, 0);
    return Cycle(seconds, {pose, sunk});
}

// Adds the lean to whichever stance is passed in. From Stand(), whose hips are at (0, 90, -6), a
// left carve puts them at (0, 83, -23) and a right carve at (0, 83, 11).
Clip Carving(Pose pose, float side) {
    pose.hips += Vec3(0, -7, 17 * side);
    pose.pelvis += Vec3(8 * side, -12 * side, 0);
    pose.spine += Vec3(4, -12 * side, 0);
    pose = pose.Tilt(9 * side, 0, 0).Board(0, 1, 0);
    // The arms are replaced, so they are alike for standing and crouching. The comparison is
    // exact: any side other than kToLeft, even another negative number, gets the arms of a right
    // carve.
    return Breathing(1.2f, side == kToLeft ? pose.Hands(Free(34, -30, 32), Free(14, -22, 48))
                                           : pose.Hands(Free(48, -22, -8), Free(40, -36, 6)));
}

// One stroke of the right foot while the left stays on the deck. Each pose from the swing to the
// follow-through is made from the one before, so a change to an early one carries into the later
// ones unless they set that part themselves.
Clip Pushing() {
    const Pose push = Forwards().LeftFoot(Deck(10, -1).Angled(0, 85));
    // At 20 to the side the foot passes clear of the deck, whose edge is 11 from the centre.
    const Pose swing = push.Hips(2, 92, 3)
                           .Pelvis(8, 85, 0)
                           .Spine(10, 0, 0)
                           .Head(-14, 4, 0)
                           .RightFoot(Ground(32, 14, 20).Angled(-12, 90))
                           .Hands(Free(10, -36, 36), Free(14, -48, -22));
    // The head pitches back as the pelvis pitches forward, here -26 against 18, which keeps the
    // face towards the travel.
    const Pose plant = swing.Hips(6, 82, 6).Pelvis(18, 85, 0).Spine(16, 0, 0).Head(-26, 4, 0).RightFoot(
        Ground(22, 0, 20).Angled(0, 90));
    // Between planting and here the foot sweeps from 22 to -34 along the ground. That is 56 cm in
    // 0.22 of 0.85 s, or about 3 m/s.
    const Pose drive = plant.Hips(2, 79, 6)
                           .Pelvis(28, 78, 0)
                           .RightFoot(Ground(-34, 2, 20).Angled(14, 90))
                           .Head(-34, 4, 0)
                           .Hands(Free(14, -50, -10), Free(10, -38, 34));
    const Pose follow = drive.Hips(4, 86, 3)
                            .Pelvis(34, 74, 0)
                            .Spine(12, 14, 0)
                            .RightFoot(Ground(-62, 28, 17).Angled(75, 90))
                            .Hands(Free(16, -46, -26), Free(8, -22, 48));
    // Made from `push` again, which drops the arms and spine of the follow-through.
    const Pose recover =
        push.Hips(2, 94, 2).Pelvis(14, 80, 0).Head(-14, 0, 0).RightFoot(Ground(-14, 20, 20).Angled(35, 90));
    // The first and last keys are the same pose, so the repeat has no jump.
    return {0.85f, {{0, recover}, {0.2f, swing}, {0.32f, plant}, {0.54f, drive}, {0.74f, follow}, {1, recover}}, true};
}

Clip DraggingAFoot() {
    const Pose drag = Forwards()
                          .Hips(-8, 82, 5)
                          .Spine(12, 8, 0)
                          .RightFoot(Ground(-26, 1, 21).Angled(-12, 60))
                          .Hands(Free(34, -30, 26), Free(40, -34, 0));
    // The foot slips back by only 3 cm and the hips sink by 1, which at this short length reads as
    // a judder.
    return Cycle(0.24f, {drag, drag.Hips(-9, 81, 5).RightFoot(Ground(-29, 1, 21).Angled(-12, 60))});
}

Clip PowerSlide() {
    const Pose slide = Crouch()
                           .Turn(0, 85, 0)
                           .Hips(0, 62, -36)
                           .Pelvis(4, 0, 0)
                           .Spine(22, -14, 0)
                           .Head(-14, 14, 0)
                           .Tilt(-14, 0, 0)
                           .Board(0, 2, 6)
                           .Hands(Free(36, 4, 42), Free(46, -32, -20));
    // The slide lasts from 0.28 to 0.66 of the clip, and creeps on from 85 to 98 degrees meanwhile
    // so that the skater doesn't freeze.
    return {0.6f, {{0, Stand()}, {0.28f, slide}, {0.66f, slide.Turn(0, 98, 0).Hips(0, 60, -38)}, {1, Stand()}}};
}

/// Played in the new stance, so it starts as the mirror image of standing.
Clip StanceHop() {
    // Mirroring turns a yaw of a into 180 - a and swaps the feet: the pelvis goes from 12 to 168,
    // and the left foot takes the right one's place at -22 with 180 + 5 = 185. These numbers are
    // written out, so they must follow any change to Stand().
    const Pose before = Stand()
                            .Hips(0, 92, 5)
                            .Pelvis(8, 168, 0)
                            .Spine(6, -18, 0)
                            .Head(-6, -45, 8)
                            .Feet(Deck(-22, 0).Angled(0, 185), Deck(18, 0).Angled(0, 155));
    // The pelvis at 90 is midway between 168 and 12. The feet are side by side across the board
    // and 20 above it, where they can pass each other.
    const Pose hop = Forwards()
                         .Hips(0, 108, 0)
                         .Pelvis(6, 90, 0)
                         .Spine(6, 0, 0)
                         .Hands(Free(40, -30, 8))
                         .Feet(Deck(0, -12, 20).Angled(15, 100), Deck(0, 12, 20).Angled(15, 80));
    return {0.3f, {{0, before}, {0.45f, hop}, {0.85f, Stand().Hips(0, 86, -7)}, {1, Stand()}}};
}

/// Halfway between standing beside the board and on it.
Pose Mounting() {
    // Serves both ways, for getting on and for stepping off to Idle().
    return Air()
        .Facing(-55)
        .Hips(0, 104, -3)
        .Board(-8, 7, 4)
        .Tilt(0, -25, 22)
        .Feet(Ground(16, 26, 0), Ground(-16, 22, 0))
        .Hands(Free(22, -34, 12));
}

Clip GettingOn(const Pose& end) {
    // Only the last key depends on `end`; the dip before it is always that of standing.
    return {0.35f, {{0, Idle()}, {0.5f, Mounting()}, {0.82f, Stand().Hips(0, 82, -9)}, {1, end}}};
}

Clip Ollie() {
    // The rear foot moves back from -22 to -31, past kKickStart at 27, so it presses on the bent
    // part of the tail.
    const Pose pop = Air()
                         .Wheelie(38)
                         .Hips(-2, 104, -5)
                         .Pelvis(8, 10, 4)
                         .Spine(4, 14, 0)
                         .Feet(Deck(8, 0).Angled(0, 20), Deck(-31, 0, 1))
                         .Hands(Free(46, 14, 20), Free(44, 4, 10));
    const Pose level = Air().Board(3, 32, 0).Tilt(0, 0, -5).Hips(0, 97, -11).Spine(20, 14, 0).Hands(Free(54, 10, 10));
    // Ends in Air(), which is also where Floating() starts.
    return {0.35f, {{0, Crouch()}, {0.26f, pop}, {0.64f, level}, {1, Air()}}};
}

Clip Floating() {
    return Cycle(0.9f, {Air(), Air().Board(0, 15, 0).Tilt(0, 0, 4).Hands(Free(52, -4, 8), Free(46, -26, 14))});
}

Clip Landing() {
    // Brings the board down from Air()'s height of 12 to 0, where its wheels meet the ground.
    const Pose touch = Air().Board(0, 0, 0).Hips(0, 86, -8);
    // Ends 3 cm below Stand(), close to the low point of its breathing, instead of at full height.
    return {0.25f, {{0, touch}, {0.4f, Crouch().Hands(Free(42, -30, 22))}, {1, Stand().Hips(0, 87, -7)}}};
}

/// Thrown away from what was hit on that side.
Clip Bump(float side, float force) {
    // A hard hit on the left gives 1 and a soft one on the right -0.45, so the hips' sideways
    // place in the jolt is -5 + 12 = 7 or -5 - 5.4 = -10.4.
    const float away = -side * force;
    // What multiplies `away` changes direction with the side. The hands use `force` alone, so the
    // arms fly up equally for either side.
    const Pose jolt = Stand()
                          .Hips(4 * force, 84, -5 + 12 * away)
                          .Pelvis(8 + 16 * away, 12, 0)
                          .Spine(6 + 20 * away, 18 + 20 * away, 0)
                          .Head(14 * away, 25, 0)
                          .Tilt(6 * away, 12 * away, 0)
                          .Hands(Free(44, -30 + 60 * force, 20), Free(40, -36 + 50 * force, 26));
    // Swings the hips back a little past their place in Stand(), against the jolt.
    const Pose recoil = Stand().Hips(0, 84, -7 - 4 * away).Hands(Free(46, -20, 4));
    return {0.4f, {{0, Stand()}, {0.25f, jolt}, {0.62f, recoil}, {1, Stand()}}};
}

// Where BailForwards() ends and GettingUpForwards() starts. The board lies 95 behind.
Pose OnTheBelly() {
    return Forwards()
        .Hips(0, 13, 0)
        .Pelvis(88, 90, 0)
        .Spine(-6, 0, 0)
        .Head(-25, 40, 0)
        .Knees(14)
        .Feet(Free(10, -78, 2), Free(14, -70, -12))
        .Hands(Ground(78, 5, -36), Ground(66, 5, 42))
        .Toss(-95, 0, 45)
        .Spin(0, 30, 0);
}

// The counterpart for falling backwards, with the board shot out 140 ahead.
Pose OnTheBack() {
    return Forwards()
        .Hips(5, 13, 0)
        .Pelvis(-86, 90, 0)
        .Spine(6, 0, 0)
        .Head(14, 20, 0)
        .Knees(20)
        .Feet(Free(12, -78, 2), Free(10, -60, -2))
        .Hands(Free(54, 18, -4), Free(48, -20, -4))
        .Toss(140, 0, -25)
        .Spin(0, -25, 0);
}

Clip BailForwards() {
    const Pose trip = Forwards()
                          .Hips(10, 92, 0)
                          .Pelvis(42, 85, 0)
                          .Head(-35, 0, 0)
                          .Hands(Free(30, 26, 42))
                          .Feet(Free(6, -70, 18), Free(8, -66, -26))
                          .Toss(-30, 26, 10)
                          .Spin(-300, 30, 30);
    // The board is at its highest here, at 62, and is back at 0 in the slam, when the body hits
    // the ground too.
    const Pose dive = OnTheBelly()
                          .Hips(6, 52, 0)
                          .Pelvis(98, 90, 0)
                          .Spine(-18, 0, 0)
                          .Head(-40, 0, 0)
                          .Hands(Free(16, 42, 36))
                          .Feet(Free(10, -66, -24))
                          .Toss(-65, 62, 28)
                          .Spin(-130, 30, 15);
    const Pose slam =
        OnTheBelly().Hips(0, 17, 0).Pelvis(100, 90, 0).Spine(-22, 0, 0).Feet(Free(10, -52, -44)).Toss(-86, 0, 40);
    const Pose bounce = OnTheBelly().Hips(0, 20, 0).Feet(Free(12, -66, -26)).Toss(-92, 12, 43).Spin(15, 30, -10);
    // A spin of -360 looks the same as none, and the keys count up from it through -300 and -130,
    // so the board makes a whole turn and comes to rest with no turns left over. The last two keys
    // are equal, which holds the body still at the end.
    return {0.9f,
            {{0, Stand().Spin(-360, 0, 0)},
             {0.16f, trip},
             {0.36f, dive},
             {0.54f, slam},
             {0.7f, bounce},
             {0.88f, OnTheBelly()},
             {1, OnTheBelly()}}};
}

Clip BailBackwards() {
    const Pose slip = Forwards()
                          .Hips(-4, 88, 0)
                          .Pelvis(-32, 85, 0)
                          .Head(20, 0, 0)
                          .Hands(Free(44, 32, 10))
                          .Feet(Free(6, -54, 46), Free(8, -74, 4))
                          .Toss(55, 28, -8)
                          .Spin(0, -10, -290);
    const Pose flat = OnTheBack()
                          .Hips(0, 62, 0)
                          .Pelvis(-84, 90, 0)
                          .Spine(18, 0, 0)
                          .Hands(Free(40, 20, 36))
                          .Feet(Free(8, -48, 56), Free(12, -66, 30))
                          .Toss(100, 80, -16)
                          .Spin(0, -20, -140);
    const Pose slam =
        OnTheBack().Hips(5, 15, 0).Pelvis(-98, 90, 0).Spine(22, 0, 0).Feet(Free(12, -40, 62)).Toss(128, 0, -22);
    const Pose bounce =
        OnTheBack().Hips(5, 19, 0).Spine(20, 0, 0).Feet(Free(12, -68, 28)).Toss(135, 12, -24).Spin(0, -25, 14);
    // The same timing as the forward bail, with the whole turn about the third axis: -360, -290,
    // -140, then 0.
    return {0.9f,
            {{0, Stand().Spin(0, 0, -360)},
             {0.16f, slip},
             {0.36f, flat},
             {0.54f, slam},
             {0.7f, bounce},
             {0.88f, OnTheBack()},
             {1, OnTheBack()}}};
}

/// By way of `propped` to a squat, and with a hop onto the board, which rolls back in.
Clip GettingUp(const Pose& lying, const Pose& propped) {
    Pose squat = Forwards()
                     .Hips(-12, 48, 0)
                     .Pelvis(34, 80, 0)
                     .Spine(20, 0, 0)
                     .Head(-30, 0, 0)
                     .Knees(20)
                     .Feet(Ground(4, 0, -15).Angled(0, 90), Ground(-4, 0, 15).Angled(0, 70))
                     .Hands(Free(20, -30, 40));
    // Brings the board 0.6 of its distance away, from (-95, 0, 45) to (-57, 0, 27) after a forward
    // bail. The hop is made from Air(), which has no toss, so the board is under the feet by then.
    squat.toss = lying.toss * 0.6f;
    const Pose hop = Air().Board(0, 0, 0).Hips(0, 100, -5).Pelvis(14, 35, 0).Feet(Deck(16, 0, 16), Deck(-18, 0, 16));
    return {
        0.7f,
        {{0, lying}, {0.25f, propped}, {0.48f, squat}, {0.74f, hop}, {0.9f, Stand().Hips(0, 84, -8)}, {1, Stand()}}};
}

Clip GettingUpForwards() {
    // Propped on hands and toes. The toss and spin stay those of lying, so the board doesn't move
    // until the skater starts to squat.
    return GettingUp(OnTheBelly(), OnTheBelly()
                                       .Hips(-14, 44, 0)
                                       .Pelvis(78, 90, 0)
                                       .Head(-35, 0, 0)
                                       .Feet(Ground(-58, 8, -12).Angled(70, 90), Ground(-40, 6, 14).Angled(55, 90))
                                       .Hands(Ground(38, 4, -22), Ground(38, 4, 22)));
}

Clip GettingUpBackwards() {
    // Sits up instead, with the hands behind the hips and the soles flat in front.
    return GettingUp(OnTheBack(), OnTheBack()
                                      .Hips(-10, 15, 0)
                                      .Pelvis(-28, 90, 0)
                                      .Spine(26, 0, 0)
                                      .Head(0, 0, 0)
                                      .Feet(Ground(34, 0, -14).Angled(0, 90), Ground(30, 0, 14).Angled(0, 90))
                                      .Hands(Ground(-38, 4, -26), Ground(-38, 4, 26)));
}

/// Pedals and windmills, tipped over by `pitch`, while the board drifts off.
Clip LongFall(float pitch) {
    // The head takes back half of the pitch: 35 tips the pelvis forward by 35 and the head back by
    // 17.5. A negative pitch falls backwards and sends the board ahead instead of behind.
    const Pose fall = Forwards().Hips(0, 96, 0).Pelvis(pitch, 85, 0).Head(-pitch / 2, 0, 0).Toss(-pitch, -4, 20);
    const Pose first = fall.Hands(Raised(), Free(46, -20, 24)).Feet(Free(8, -48, 32), Free(8, -68, -22));
    const Pose second = fall.Hands(Free(46, -20, 24), Raised()).Feet(Free(8, -68, -22), Free(8, -48, 32));
    // The two poses alternate to swap arms and legs, while the first spin angle only grows, from
    // 50 to 380, so the board never turns back.
    return Sequence(1.4f,
                    {Air(), first.Spin(50, 10, 10), second.Spin(120, 30, 20), first.Spin(190, 50, 10),
                     second.Spin(260, 70, 0), first.Spin(330, 90, -10), second.Hands(Raised()).Spin(380, 100, 0)});
}

}  // namespace

Moves MakeRidingMoves() {
    // Kept in a variable because the start of a run must end in the first pose of this loop.
    const Clip pushing = Pushing();
    return {
        {ANIMATION_STAND, Breathing(1.8f, Stand()), kLeanBlend},
        {ANIMATION_STAND_TURN_LEFT, Carving(Stand(), kToLeft), kLeanBlend},
        {ANIMATION_STAND_TURN_RIGHT, Carving(Stand(), kToRight), kLeanBlend},
        {ANIMATION_CROUCH, Breathing(1.1f, Crouch())},
        {ANIMATION_CROUCH_TURN_LEFT, Carving(Crouch(), kToLeft), kLeanBlend},
        {ANIMATION_CROUCH_TURN_RIGHT, Carving(Crouch(), kToRight), kLeanBlend},
        {ANIMATION_PUMP, pushing, kLeanBlend},
        {ANIMATION_STOP_DOWN, DraggingAFoot(), kLeanBlend},
        {ANIMATION_POWER_SLIDE, PowerSlide()},
        {ANIMATION_SWITCH, StanceHop()},
        {ANIMATION_GET_ON, GettingOn(Stand())},
        {ANIMATION_START_RUN, GettingOn(pushing.keys.front().pose)},
        {ANIMATION_STAND_TO_IDLE, Sequence(0.5f, {Stand(), Mounting(), Idle()})},
        {ANIMATION_OLLIE_JUMP, Ollie(), kQuickBlend},
        {ANIMATION_OLLIE_IDLE, Floating()},
        {ANIMATION_OLLIE_LAND, Landing(), kQuickBlend},
        {ANIMATION_COLLIDE_HARD_LEFT, Bump(kToLeft, 1)},
        {ANIMATION_COLLIDE_SOFT_LEFT, Bump(kToLeft, 0.45f)},
        {ANIMATION_COLLIDE_HARD_RIGHT, Bump(kToRight, 1)},
        {ANIMATION_COLLIDE_SOFT_RIGHT, Bump(kToRight, 0.45f)},
        {ANIMATION_BAIL_FORWARDS, BailForwards()},
        {ANIMATION_BAIL_BACKWARDS, BailBackwards()},
        {ANIMATION_GET_UP_FORWARDS, GettingUpForwards()},
        {ANIMATION_GET_UP_BACKWARDS, GettingUpBackwards()},
        {ANIMATION_FALL_AIR_FORWARDS, LongFall(35)},
        {ANIMATION_FALL_AIR_BACKWARDS, LongFall(-35)},
    };
}

}  // namespace datagen::motion
