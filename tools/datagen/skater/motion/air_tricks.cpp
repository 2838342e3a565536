/*
 * Builds the clips for tricks in the air as short lists of key poses that begin and end in the Air
 * stance. Flip and Grab turn a trick's poses into a timed Move: Flip works out the board's spin
 * for all keys itself, while Grab takes turns and spins from its poses and has WoundLike carry
 * them on. Small pose functions give shared starting points, from which the tables derive variants
 * by chained calls. MakeFlips and MakeGrabs are the ways in, and each appends a list of longer,
 * showier tricks to its usual ones.
 */
#include "tools/datagen/skater/motion/moves.h"
#include "tools/datagen/skater/motion/stances.h"

namespace datagen::motion {
namespace {

// Shares of a flip.
constexpr float kFlick = 0.08f;
// The board's whole spin takes place between kFlick and this share, so it has 0.6 of the clip:
// 0.27 s of a 0.45 s flip. What remains is for settling on a board that no longer turns.
constexpr float kCatch = 0.68f;
// Shares of a grab.
constexpr float kGrabReached = 0.36f;
// Where an approach ends and the trick is at its fullest. A grab with neither approach nor turning
// is there from kGrabReached until kGrabLeft already, which in a clip of 0.55 s is from 0.2 s to
// 0.31 s.
constexpr float kGrabHeight = 0.5f;
constexpr float kGrabLeft = 0.56f;
// These shares have to keep their rising order and stay below 1: Grab appends its keys without
// sorting them, Clip finds them by binary search, and the slopes divide by the time between
// neighbours.
constexpr float kBackOnBoard = 0.8f;

constexpr float kFlipSeconds = 0.45f;
constexpr float kLongFlipSeconds = 0.55f;
constexpr float kGrabSeconds = 0.55f;
constexpr float kLongGrabSeconds = 0.7f;
// The unique tricks get more time because they go through up to three poses on the way. Three
// poses of a flip are 0.15 of the clip apart, which is 0.117 s here but would be 0.068 s with
// kFlipSeconds.
constexpr float kUniqueFlipSeconds = 0.78f;
constexpr float kUniqueGrabSeconds = 0.88f;

/// Appends the poses at even steps after the clip's last key, the last of them one step before `end`.
void SpreadKeys(Clip& clip, const std::vector<Pose>& poses, float end) {
    // Worked out before the loop, which moves the back of the list. One more than the number of
    // poses leaves a gap for the caller's own key at `end`: three poses between 0.08 and 0.68 are
    // 0.15 apart and land at 0.23, 0.38 and 0.53.
    const float step = (end - clip.keys.back().time) / static_cast<float>(poses.size() + 1);
    for (const Pose& pose : poses) clip.keys.push_back({clip.keys.back().time + step, pose});
}

/// The board turns evenly by `spin` while the rider goes through the poses and completes any turn begun in them.
Move Flip(AnimationId id, float seconds, Vec3 spin, const std::vector<Pose>& poses) {
    // The key at kFlick tilts the board while its spin, which is assigned further down, is still
    // 0.
    Clip clip{seconds, {{0, Air()}, {kFlick, Air().Board(0, 17, 0).Tilt(0, 0, 14)}}};
    SpreadKeys(clip, poses, kCatch);
    // There must be at least one pose, since back() of an empty list is undefined. The last pose
    // alone decides how far the rider's turn is carried on, so a trick that goes round more than
    // once has to list its turns in growing order.
    const Pose end = Air().WoundLike(poses.back());
    // The rider is back in the landing stance here, apart from the board's place and the arms,
    // which settle by the last key.
    clip.keys.push_back({kCatch, end.Board(0, 22, 0).Hands(Free(46, 4, 18), Free(44, -12, 14))});
    clip.keys.push_back({1, end});
    // Replaces any spin that the poses had, so a flip's spin belongs in the argument. The clamp
    // gives 0 up to kFlick and the full spin from kCatch on: with {-360, 0, 0}, a single pose at
    // 0.38 gets -180. As all keys in between lie on one straight line, the board doesn't slow down
    // at the poses.
    for (Key& key : clip.keys) key.pose.spin = spin * glm::clamp((key.time - kFlick) / (kCatch - kFlick), 0.0f, 1.0f);
    return {id, clip, kQuickBlend};
}

/// By way of `approach` to `height`. Turns of the rider or the board that are half done there go on to the end.
Move Grab(AnimationId id, float seconds, const Pose& height, const std::vector<Pose>& approach = {}) {
    // Angles may go beyond a full circle. Winding the end to match the height lets a figure finish
    // its rotation on the way down instead of going back the way it came.
    const Pose end = Air().WoundLike(height);
    // If a turn or spin is left here, the rotation is still under way at the height, and the keys
    // that would hold the pose are left out below. Two equal keys in a row have a slope of 0
    // between them, which would stop the turn in mid-air.
    const bool keepsTurning = end.turn != Vec3(0) || end.spin != Vec3(0);
    Clip clip{seconds, {{0, Air()}}};
    // One approach pose comes at 0.25, two at 0.17 and 0.33, three at 0.125, 0.25 and 0.375. An
    // empty list adds nothing.
    SpreadKeys(clip, approach, kGrabHeight);
    // Not used after an approach, whose third pose at 0.375 would already be later than
    // kGrabReached and break the order of the keys.
    if (approach.empty() && !keepsTurning) clip.keys.push_back({kGrabReached, height});
    clip.keys.push_back({kGrabHeight, height});
    if (!keepsTurning) clip.keys.push_back({kGrabLeft, height});
    // This key and the last have the same turn and spin, so the rotation is over by now and the
    // final fifth of the clip only settles the board.
    clip.keys.push_back({kBackOnBoard, end.Board(0, 17, 0)});
    clip.keys.push_back({1, end});
    return {id, clip, kQuickBlend};
}

/// Feet drawn up clear of the board.
Pose Clear() {
    return Air()
        .Board(0, 44, 0)
        .Toss(0, -27, 0)
        .Hips(0, 104, -10)
        .Spine(18, 8, 0)
        .Head(18, 15, 0)
        .Knees(24)
        .Hands(Free(42, 26, 16), Free(44, -6, 14));
}

/// Legs wide, for a board that turns end over end between them.
Pose Straddle() {
    // Derived from Clear, so a change there shows here too. The feet go 46 towards either end and
    // leave the middle free for spins about z, such as the {0, 0, 360} of the impossible.
    return Clear().Hips(0, 112, -12).Toss(0, -16, 10).Feet(Deck(46, -6, 12), Deck(-46, -6, 12)).Knees(40);
}

/// Upright and off the board, which is for the hands to deal with.
Pose Leap() {
    // Pelvis, spine and head are zeroed so that tricks can set their own lean from upright. The
    // feet are placed with Free, not Deck, and so don't follow the board when a trick lifts it
    // away.
    return Air().Hips(0, 100, 0).Pelvis(0, 0, 0).Spine(0, 0, 0).Head(0, 0, 0).Feet(Free(6, -58, -18), Free(8, -64, 6));
}

/// With the board held across the body by both ends.
Pose Holding(float height, float forward) {
    // The grips are places on the board, 32 to either side of its middle. A caller can raise, tilt
    // or spin the board afterwards and the hands go along.
    return Leap().Board(0, height, forward).Hands(Grip(32, 0), Grip(-32, 0));
}

// Serves two tricks: as it stands for ANIMATION_METHOD, and with turns of 380 and 900 degrees for
// ANIMATION_1080_METHOD.
Pose Method() {
    return Tuck()
        .Board(0, 62, -36)
        .Tilt(95, 0, 0)
        .Hips(0, 92, 10)
        .Pelvis(-4, 10, 0)
        .Spine(-22, 18, -10)
        .Head(-8, 35, 0)
        .Knees(8)
        .Hands(Grip(6, -11), Raised());
}

// Three grabs rest on this pose, the mute itself, the Japan and the McTwist, so a change here
// alters them all.
Pose Mute() {
    return Tuck().Tilt(-12, -22, 6).Spine(26, -22, 0).Head(-20, 50, -15).Hands(Grip(4, 11), Free(50, 18, -22));
}

// Also the base of the one-footed version, which replaces only the left foot.
Pose TailGrab() {
    return Tuck()
        .Board(4, 36, 2)
        .Tilt(0, 0, -28)
        .Hips(-6, 92, -10)
        .Spine(14, -12, 18)
        .Hands(Free(42, 38, 12), Grip(-40, 0, 3));
}

Moves MakeUniqueFlips() {
    // The poses below are const, and a chained call yields a changed copy. That is why one base
    // can serve several keys, which then differ only in what they name.
    const Pose tiptoe =
        Clear().Hips(0, 122, 0).Pelvis(0, 0, 0).Spine(-6, 0, 0).Head(-10, 0, 12).Hands(Free(-4, 52, 10));
    // The entry adds the pelvis and the turn: the pelvis rolls to 110, 175 and back to 110 while
    // the turn goes from 0 to 130 and 280, so the spinning happens with the head down.
    const Pose headDown = Leap().Board(0, 12, 0).Hips(0, 108, 0).Hands(Spread()).Feet(Free(40, -64, 8)).Knees(30);
    const Pose wide = Straddle().Spine(-8, 0, 0).Hands(Free(58, 18, -8));
    // The leg is drawn up here and kicks out in the second and third pose. Those two are nearly
    // alike, with the foot at 60 and 62, which keeps the leg out for a moment instead of pulling
    // it straight back.
    const Pose chamber = Clear().Hands(AtChin(), OnHip()).LeftFoot(Free(10, -30, 26));
    // The figure stays the same in all three keys and only its turn grows, by 210 from 150 to 360
    // and 570. Equal steps keep the rider's speed even, while the board spins with the opposite
    // sign, by -360 from key to key.
    const Pose whirl = Clear()
                           .Hips(0, 126, 0)
                           .Pelvis(0, 0, 0)
                           .Spine(0, 0, 0)
                           .Head(0, 0, 0)
                           .Knees(0)
                           .Feet(Deck(6, 0), Deck(-6, 0))
                           .Hands(Free(-12, 58, 2));
    // Lying face down with the head bent back. Two tricks build on it, and both have just two
    // poses, which come at 0.28 and 0.48.
    const Pose prone = Leap().Hips(0, 92, -10).Pelvis(88, 0, 0).Head(-45, 0, 0).Board(0, 24, 0);
    // Lying on the side. The turns about x of 70, 180 and 290 roll the body along its length, as
    // the board spins 1080 about its own.
    const Pose log =
        Leap().Hips(-6, 92, 0).Pelvis(0, 0, -88).Board(0, 24, 0).Hands(Free(-10, 58, 2)).Feet(Free(0, -79, 0));
    const Pose gasp = Clear().Spine(-24, 0, 0).Head(-20, 0, 0).Hands(Free(50, 8, -22));
    // The half un-flip has no spin: its board goes over to -185 and comes back through -90 by
    // Tilt, because Flip would overwrite a Spin in the poses and can only wind one way. The
    // inhaler moves its board by Toss, out and up to the mouth, on top of the regular spin.
    return {
        Flip(ANIMATION_TIPTOE_THROUGH_TULIPS, kUniqueFlipSeconds, {-360, -180, 0},
             {tiptoe.Feet(Deck(6, 0).Angled(55, 0), Deck(-10, 6, 26).Angled(55, 0)),
              tiptoe.Feet(Deck(10, 6, 26).Angled(55, 0), Deck(-6, 0).Angled(55, 0)).Head(-10, 0, -12),
              tiptoe.Feet(Deck(6, 0).Angled(55, 0), Deck(-10, 6, 26).Angled(55, 0))}),
        Flip(ANIMATION_KICKFLIP_TO_HEADSPIN, kUniqueFlipSeconds, {-720, 0, 0},
             {headDown.Pelvis(0, 0, 110), headDown.Hips(0, 116, 0).Pelvis(0, 0, 175).Turn(0, 130, 0),
              headDown.Pelvis(0, 0, 110).Turn(0, 280, 0)}),
        Flip(ANIMATION_ATOM_SMASHER, kUniqueFlipSeconds, {720, 540, 0},
             {wide, Tuck().Board(0, 58, 4).Toss(0, -42, 0).Hips(0, 104, -14).Hands(Free(-16, -8, 46)),
              wide.Hands(Raised())}),
        Flip(ANIMATION_KARATE_KICKFLIP, kUniqueFlipSeconds, {-360, 180, 0},
             {chamber, chamber.Hips(0, 108, 0).Pelvis(0, 20, 42).Head(0, 50, -20).LeftFoot(Free(60, -44, 26)),
              chamber.Hips(4, 108, 0).Pelvis(0, 20, 48).Head(0, 50, -20).LeftFoot(Free(62, -42, 26))}),
        Flip(ANIMATION_HALF_UN_FLIP, kUniqueFlipSeconds, {0, 0, 0},
             {Clear().Tilt(-90, 0, 0).Feet(Free(14, -30, 26)),
              Clear().Tilt(-185, 0, 0).Feet(Free(18, -34, 26)).Hands(Free(34, 0, 20)).Head(10, 0, 22),
              Clear().Tilt(-90, 0, 0).Feet(Free(14, -30, 26))}),
        Flip(ANIMATION_BLENDER, kUniqueFlipSeconds, {0, -1440, 0},
             {whirl.Turn(0, 150, 0), whirl.Turn(0, 360, 0), whirl.Turn(0, 570, 0)}),
        Flip(ANIMATION_MISSION_UNPOSSIBLE, kUniqueFlipSeconds, {0, 0, 720},
             {prone.Hips(0, 112, -10).Hands(Spread()).Feet(Free(36, -68, -8)),
              prone.Hips(0, 98, -10).Hands(Free(54, 26, -8)).Feet(Free(42, -64, -14))}),
        Flip(ANIMATION_BELLY_FLIP, kUniqueFlipSeconds, {360, 360, 0},
             {prone.Pelvis(70, 0, 0).Hands(Raised()).Toss(0, 20, 0),
              prone.Hips(0, 74, 0).Spine(-35, 0, 0).Hands(Free(36, -20, -40)).Feet(Free(8, -60, -36))}),
        Flip(ANIMATION_LOG_ROLLER, kUniqueFlipSeconds, {1080, 0, 0},
             {log.Turn(70, 0, 0), log.Turn(180, 0, 0), log.Turn(290, 0, 0)}),
        Flip(ANIMATION_INHALER, kUniqueFlipSeconds, {-720, 0, 360},
             {gasp.Toss(0, 10, 50), gasp.Toss(0, 92, 46), Clear().Spine(38, 0, 0).Hands(AtChin()).Toss(0, 10, 60)}),
    };
}

// In these entries the height is written first and the approach after it, although the approach is
// played first.
Moves MakeUniqueGrabs() {
    const Pose overhead = Holding(172, 6);
    const Pose atMouth = Holding(138, 26).Head(8, 0, 0);
    const Pose guitar = Leap()
                            .Board(14, 96, 20)
                            .Tilt(-90, 0, 30)
                            .Spine(-18, 0, 0)
                            .Head(-20, 25, 0)
                            .LeftHand(Grip(34, 0))
                            .Feet(Free(34, -56, 30), Free(22, -54, -34));
    const Pose peel = Leap().Board(12, 104, 34).Tilt(0, 0, 88).LeftHand(Grip(-22, 0)).Head(10, 0, 0);
    // The board climbs from 50 to 72 and 116 while its spin grows from 40 to 120 and 215, so each
    // kick of the feet seems to send it higher.
    const Pose juggle = Leap().Hands(Free(-8, -34, -16)).Spine(-8, 0, 0).Board(0, 50, 44);
    const Pose ball = Tuck()
                          .Board(0, 50, 8)
                          .Spine(36, 0, 0)
                          .Head(20, 0, 0)
                          .Knees(8)
                          .Feet(Deck(9, 0), Deck(-9, 0))
                          .Hands(Grip(40, 0, 3), Grip(-40, 0, 3));
    // The supporting hand is at the middle of the board. The spin is 0, 400 and 990 at three
    // equally spaced keys, so the board gathers speed: 400 in the first step and 590 in the
    // second.
    const Pose rotor = Leap().Board(-14, 184, 4).Hands(OnHip(), Deck(0, 0, -4)).Head(-25, 0, 0).Feet(Free(2, -78, -6));
    const Pose runner = Leap().Pelvis(14, 80, 0).Board(-4, 96, 24).Tilt(90, 0, 0).RightHand(Grip(4, 10));
    // Used as the first approach pose and again as the height, with the legs swapped in between.
    // That makes one full cycle of running by the middle of the clip.
    const Pose stride = runner.Feet(Free(2, -38, 52), Free(2, -52, -50)).LeftHand(Free(6, -30, -30));
    const Pose rodeo = Tuck().Tilt(0, 0, 22).Hands(Grip(34, -8), Raised());
    const Pose slate = Leap().Board(6, 106, 36).Tilt(-30, 0, 0).Head(28, 0, 0).LeftHand(Grip(26, 0));
    // The spin goes through 180, 560 and 940. The last two steps are 380 each, which keeps the
    // speed even once the board is going.
    const Pose propeller = Leap()
                               .Pelvis(25, 80, 0)
                               .Board(72, 112, 0)
                               .Tilt(0, 90, 0)
                               .Feet(Free(2, -72, -26))
                               .Hands(Deck(0, -6), Spread())
                               .Head(-25, 0, 0);
    const Pose breaker = Leap()
                             .Board(0, 30, 0)
                             .Hips(0, 94, 0)
                             .Pelvis(0, 0, 105)
                             .Knees(30)
                             .Hands(OnHip(), Grip(-22, 0, 3))
                             .Feet(Free(44, -56, 26), Free(30, -34, 30));
    const Pose spike = Leap().Board(-34, 170, 6).Tilt(0, 0, 70).Hands(OnHip(), Grip(0, 10)).Feet(Free(18, -52, 0));
    const Pose flex = Tuck().Board(0, 24, 0).Pelvis(0, 0, 0).Hips(0, 94, -4).Knees(42).Spine(-8, 0, 0);
    const Pose yoYo = Leap().Head(25, -25, 0).Feet(Free(-2, -50, -30)).LeftHand(OnHip());
    // The turn about y grows by 210 per key, from 140 to 350 and 560. The x angle meanwhile swings
    // from 20 to -20 and back to 0, which makes the rider reel.
    const Pose dizzy = Tuck().Hands(AtTemple());
    // Unlike Flip, Grab keeps the spins and turns written in the poses, so they have to grow from
    // key to key. The 1080 method reaches 380 at 0.25 and 900 at 0.5, which leaves 180 up to the
    // next whole turn for the way back to the board.
    return {
        Grab(ANIMATION_UPSIDE_THE_HEAD, kUniqueGrabSeconds,
             Leap()
                 .Board(-22, 146, 4)
                 .Tilt(0, 0, 80)
                 .Head(0, 0, -32)
                 .Spine(0, 0, -14)
                 .Hands(Spread(), Grip(-32, 0))
                 .Feet(Free(34, -62, 10)),
             {Leap().Board(-68, 128, 14).Tilt(0, 0, 125).RightHand(Grip(-32, 0)).Head(0, -40, 0)}),
        Grab(ANIMATION_MUMMY, kUniqueGrabSeconds,
             Leap().Turn(-55, 0, 0).Board(0, 88, -16).Tilt(90, 0, 90).Feet(Free(-3, -79, 0)).Hands(Free(-4, 2, 61))),
        Grab(ANIMATION_PEACE_TO_YOU, kUniqueGrabSeconds,
             Tuck()
                 .Turn(0, -60, 0)
                 .Tilt(0, 0, 24)
                 .Spine(0, -15, -10)
                 .Head(-15, -10, 15)
                 .Hands(Grip(38, 0, 3), Free(22, 44, 34))),
        Grab(ANIMATION_PEEL_THE_WRAPPER, kUniqueGrabSeconds, peel.RightHand(Free(54, -20, 10)).Head(-10, 0, 14),
             {peel.RightHand(Grip(38, 0)), peel.RightHand(Free(34, -18, 30)), peel.RightHand(Grip(38, 0))}),
        Grab(ANIMATION_BIG_BRAIN, kUniqueGrabSeconds,
             Leap().Board(0, 177, 0).Hands(AtTemple()).Knees(60).Feet(Free(-12, -26, 22)), {Holding(120, 44)}),
        Grab(ANIMATION_SOOOO_AWESOME, kUniqueGrabSeconds,
             overhead.Tilt(-80, 0, 0).Spine(-14, 0, 0).Head(-20, 0, 0).Feet(Free(62, -44, 18)).Knees(30),
             {Holding(90, 44)}),
        Grab(ANIMATION_NO_HANDS_JUGGLE, kUniqueGrabSeconds,
             juggle.Board(0, 116, 48).Spin(0, 0, 215).Head(-18, 0, 0).LeftFoot(Free(0, -12, 70)),
             {juggle.Spin(0, 0, 40).LeftFoot(Free(0, -46, 48)),
              juggle.Board(0, 72, 48).Spin(0, 0, 120).RightFoot(Free(0, -30, 54))}),
        Grab(ANIMATION_GLOBE_TRAVELLER, kUniqueGrabSeconds,
             Leap().Board(46, 146, 18).Spin(0, 810, 0).Hands(Deck(0, 0, -5), OnHip()).Head(-18, 45, 0),
             {Leap().Board(-30, 70, 44).Spin(0, 200, 0),
              Leap().Board(24, 104, 48).Spin(0, 480, 0).LeftHand(Deck(0, 0, -5))}),
        Grab(ANIMATION_CANNONBALL, kUniqueGrabSeconds, ball.Turn(215, 0, 0).Shift(0, 20, 0), {ball.Turn(60, 0, 0)}),
        Grab(ANIMATION_HELICOPTER, kUniqueGrabSeconds, rotor.Spin(0, 990, 0),
             {Holding(132, 46), rotor.Spin(0, 400, 0)}),
        Grab(ANIMATION_AIR_RUN, kUniqueGrabSeconds, stride,
             {stride, runner.Feet(Free(2, -52, -50), Free(2, -38, 52)).LeftHand(Free(0, -8, 38))}),
        Grab(ANIMATION_VERTIGO_GO, kUniqueGrabSeconds, dizzy.Turn(0, 560, 28).Head(-20, 0, 25),
             {dizzy.Turn(20, 140, 0).Head(15, 0, -25), dizzy.Turn(-20, 350, 10).Head(-20, 0, 0)}),
        Grab(ANIMATION_BIG_AIR_GUITAR_SOLO, kUniqueGrabSeconds, guitar.RightHand(Free(30, 52, 0)),
             {guitar.RightHand(Free(24, 26, 36)), guitar.RightHand(Grip(-16, 0, -6)).Head(25, 25, 0)}),
        Grab(ANIMATION_LIEN_AIR_RODEO, kUniqueGrabSeconds, rodeo.Turn(0, 200, 35).RightHand(Free(4, 56, -18)),
             {rodeo.Turn(0, 50, 30).RightHand(Free(36, 46, 14)), rodeo.Turn(0, 120, -15).RightHand(Free(-6, 50, 30))}),
        Grab(ANIMATION_CONDOR_BIG_HUG, kUniqueGrabSeconds,
             Leap()
                 .Board(0, 112, 18)
                 .Tilt(-90, 0, 80)
                 .Hands(Free(-26, -6, 28), Free(-26, -20, 28))
                 .Head(6, 35, 20)
                 .Feet(Free(0, -56, -36)),
             {Leap().Board(0, 76, 44).Tilt(-60, 0, 50).Spine(-20, 0, 0).Hands(Free(58, 20, -8))}),
        Grab(ANIMATION_BOARD_ON_THE_COB, kUniqueGrabSeconds,
             atMouth.Board(-14, 142, 24).Spin(-200, 0, 0).Head(8, -14, 0),
             {Holding(100, 42), atMouth.Board(16, 142, 24).Spin(-90, 0, 0).Head(8, 14, 0)}),
        Grab(ANIMATION_CALCULATOR, kUniqueGrabSeconds, slate.RightHand(AtTemple()).Head(10, 0, 18),
             {slate.RightHand(Grip(-16, 0, 3)), slate.RightHand(Grip(-8, 0, 22)), slate.RightHand(Grip(0, 0, 3))}),
        Grab(ANIMATION_PROPELLER, kUniqueGrabSeconds, propeller.Spin(0, 0, 940),
             {propeller.Spin(0, 0, 180), propeller.Spin(0, 0, 560)}),
        Grab(ANIMATION_BRING_THA_CARDBOARD, kUniqueGrabSeconds, breaker.Turn(0, 230, 0),
             {breaker.Turn(0, 70, 0).Pelvis(0, 0, 70)}),
        Grab(ANIMATION_ENDZONE_DANCE, kUniqueGrabSeconds, spike.Knees(55).LeftHand(Raised()),
             {spike.Board(-44, 100, 24).Knees(50), spike.Knees(-18)}),
        Grab(ANIMATION_ODRIEMANIA, kUniqueGrabSeconds,
             flex.Hands(Free(58, 22, 0), AtTemple()).Spine(-8, 0, 20).Head(-10, 55, 0),
             {flex.Hands(Free(26, 26, 2)), flex.Spine(30, 0, 0).Hands(Free(-12, -34, 24))}),
        Grab(ANIMATION_1080_METHOD, kUniqueGrabSeconds, Method().Turn(0, 900, 0), {Method().Turn(0, 380, 0)}),
        Grab(ANIMATION_DUCK_AND_COVER, kUniqueGrabSeconds,
             Holding(148, 22).Pelvis(22, 0, 0).Spine(34, 0, 0).Head(25, 0, 0).Tilt(28, 0, 0).Feet(Free(0, -26, 24)),
             {Holding(110, 48).Head(-35, 0, 0)}),
        Grab(ANIMATION_YO_YO, kUniqueGrabSeconds, yoYo.Board(-52, 8, 26).Spin(-900, 0, 0).RightHand(Free(30, -36, 24)),
             {yoYo.Board(-48, 20, 24).Spin(-200, 0, 0).RightHand(Free(30, -36, 24)),
              yoYo.Board(-48, 112, 26).Spin(-540, 0, 0).RightHand(Free(30, -6, 26))}),
    };
}

Moves Joined(Moves first, const Moves& second) {
    // `first` is the function's own list, so it can be extended and returned without another copy.
    // Ids aren't checked for duplicates.
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

// The sign tells related tricks apart: kick flips spin by -360 about x and heel flips by 360,
// backside shoveits by -180 about y and frontside ones by 180. Combined tricks fill in several
// axes, like the varial's {-360, -180, 0}. A spin of 180 isn't undone at the end of the clip.
Moves MakeFlips() {
    const Pose kick = Clear().LeftFoot(Deck(46, -20, 6).Angled(30, 30));
    const Pose scissors = Clear().Feet(Deck(34, 18, 4), Deck(-28, -24, 0).Angled(30, 0));
    // A single pose comes half way through the spin. With two poses, a third and two thirds of it
    // are done, so the double kick flip's second kick starts at -480 of -720.
    return Joined(
        {
            Flip(ANIMATION_KICK_FLIP, kFlipSeconds, {-360, 0, 0}, {kick}),
            Flip(ANIMATION_HEEL_FLIP, kFlipSeconds, {360, 0, 0}, {Clear().LeftFoot(Deck(42, 28, 8).Angled(-35, 10))}),
            Flip(ANIMATION_IMPOSSIBLE_FLIP, kLongFlipSeconds, {0, 0, 360}, {Straddle().RightFoot(Deck(-12, -8, 4))}),
            Flip(ANIMATION_BACKSIDE_SHOVEIT_FLIP, kFlipSeconds, {0, -180, 0}, {Clear().RightFoot(Deck(-24, -22, -8))}),
            Flip(ANIMATION_FRONTSIDE_SHOVEIT_FLIP, kFlipSeconds, {0, 180, 0}, {Clear().RightFoot(Deck(-24, 24, -8))}),
            Flip(ANIMATION_BACK_FOOT_KICK_FLIP, kFlipSeconds, {-360, 0, 0},
                 {Clear().Tilt(0, 0, -14).Head(18, -25, 0).RightFoot(Deck(-50, -20, 6).Angled(30, -30))}),
            Flip(ANIMATION_VARIAL_KICK_FLIP, kFlipSeconds, {-360, -180, 0}, {kick.RightFoot(Deck(-24, -18, 0))}),
            Flip(ANIMATION_360VARIAL_FLIP, kLongFlipSeconds, {-360, -360, 0}, {scissors}),
            Flip(ANIMATION_HARD_FLIP, kLongFlipSeconds, {180, 0, 180}, {Straddle().Tilt(0, 25, 0)}),
            Flip(ANIMATION_FINGER_FLIP, kLongFlipSeconds, {360, 0, 0},
                 {Tuck().Tilt(0, 0, 16).Toss(0, -10, 0).LeftHand(Deck(40, 0, -8)), Clear().LeftHand(Free(34, 40, 22))}),
            Flip(ANIMATION_ZED_ZED_FLIP, kLongFlipSeconds, {360, 360, 0},
                 {scissors.Toss(16, -27, 14).Spine(14, 35, 0), Straddle().Toss(-16, -27, -8).Spine(14, -30, 0)}),
            Flip(ANIMATION_DOUBLE_KICK_FLIP, kLongFlipSeconds, {-720, 0, 0},
                 {kick, kick.Hips(0, 110, -10).Hands(Raised())}),
        },
        MakeUniqueFlips());
}

Moves MakeGrabs() {
    // No grab in this list has an approach, so the hand moves straight to the board and stays from
    // 0.36 to 0.56 of the clip. The McTwist differs: its turn is half done at the height, so it
    // gets a single key there and keeps rotating.
    return Joined(
        {
            Grab(ANIMATION_INDY_GRAB, kGrabSeconds,
                 Tuck().Board(8, 38, 4).Tilt(-14, 0, -12).Hands(Free(44, 38, -10), Grip(-4, 11))),
            Grab(ANIMATION_TAIL_GRAB, kGrabSeconds, TailGrab()),
            Grab(ANIMATION_NOSE_GRAB, kGrabSeconds,
                 Tuck()
                     .Board(-4, 36, 2)
                     .Tilt(0, 0, 32)
                     .Hips(4, 92, -10)
                     .Spine(14, 20, -14)
                     .Hands(Grip(40, 0, 3), Free(48, 30, -8))),
            Grab(ANIMATION_BENIHANA, kLongGrabSeconds,
                 Tuck()
                     .Board(22, 58, 18)
                     .Tilt(0, 0, -14)
                     .Hips(-8, 98, -6)
                     .Spine(18, 25, 0)
                     .Feet(Deck(30, 0).Angled(0, 40), Free(30, -66, -32))
                     .Hands(Free(40, 42, 0), Grip(-40, 0, 3))),
            Grab(ANIMATION_MELON, kGrabSeconds,
                 Tuck().Board(10, 40, -4).Tilt(18, 16, 8).Spine(10, 22, -14).Hands(Grip(2, -11), Free(46, 34, 14))),
            Grab(ANIMATION_JAPAN, kLongGrabSeconds,
                 Mute()
                     .Board(0, 54, -22)
                     .Tilt(62, -15, 10)
                     .Hips(0, 92, 2)
                     .Knees(4)
                     .Spine(20, -30, -12)
                     .RightHand(Raised())),
            Grab(ANIMATION_METHOD, kLongGrabSeconds, Method()),
            Grab(ANIMATION_STALEFISH, kGrabSeconds,
                 Tuck()
                     .Board(-6, 42, -4)
                     .Tilt(22, -18, -10)
                     .Spine(6, -26, 18)
                     .Head(-10, 55, 0)
                     .Hands(Free(34, 46, 16), Grip(-8, -11))),
            Grab(ANIMATION_AIRWALK, kLongGrabSeconds,
                 Leap()
                     .Pelvis(14, 50, 0)
                     .Spine(16, 10, 0)
                     .Board(8, 56, 0)
                     .Tilt(60, 0, 35)
                     .Hands(Grip(40, 0), Free(52, 26, -10))
                     .Feet(Free(8, -56, -50), Free(10, -46, 62))),
            Grab(ANIMATION_MUTE, kGrabSeconds, Mute()),
            Grab(ANIMATION_ONEFOOT_TAILGRAB, kLongGrabSeconds, TailGrab().LeftFoot(Free(46, 4, 62))),
            Grab(ANIMATION_MCTWIST, kLongGrabSeconds, Mute().Turn(190, 200, 0).Shift(0, 20, 0)),
        },
        MakeUniqueGrabs());
}

}  // namespace datagen::motion
