/*
 * Builds the tricks that are held for a while: manuals, grinds, lip tricks and skitches. Each
 * table pairs an id with a looping clip, and MakeHeld turns the pair into a lead-in that carries
 * three versions of the loop, plus a separate exit move where an exit id is given. The loop's
 * first key ties these together, since the lead-in ends in it and the exit starts from it. Stances
 * such as OnTail and Poised are shared by several tables, while Slide and OnCoping fit a stance to
 * the rail.
 */
#include "tools/datagen/skater/motion/moves.h"
#include "tools/datagen/skater/motion/stances.h"

namespace datagen::motion {
namespace {

// Takes the place of the family's own lead-in time for a trick with an exit, whose pose is farther
// from the entry: 0.3 s instead of 0.16 s, or 0.26 s for lip tricks.
constexpr float kLongLeadInSeconds = 0.3f;
constexpr float kExitSeconds = 0.3f;
// For lead-ins only. Exits are left with the default of Move, kUsualBlend.
constexpr float kLeadInBlend = 0.12f;

// Depths below the deck's top, for Pose::OnRail.
constexpr float kUnderDeck = rig::kDeckThickness;
constexpr float kUnderTruck = rig::kDeckHeight - kRailHeight;
constexpr float kTip = 33;  // along the board: the middle of the nose

// A whole turn, so that a Cycle ends facing the way it began and repeats without a jump.
constexpr Vec3 kOneTurn{0, 360, 0};

// What the tricks of one table have in common. `lean` points to the member of Pose that leaning
// changes, which lets manuals use leanAhead while the other families keep the default.
struct Family {
    Pose entry;
    float Pose::*lean = &Pose::lean;
    float fullLean = 14;  ///< Degrees.
    float leadInSeconds = 0.16f;
};

struct HeldTrick {
    AnimationId id;
    Clip hold;
    /// For one that leaves the riding pose too far to be blended back.
    AnimationId exit = kNoAnimation;
};

Clip Leaning(Clip clip, float Pose::*lean, float degrees) {
    // Sets the same angle in all keys, replacing what was there, so the lean is steady through the
    // loop and fits at its seam. `clip` is a copy, and the level version stays as it is.
    for (Key& key : clip.keys) key.pose.*lean = degrees;
    return clip;
}

/// Gives each its lead-in , its two leaning versions, and its way back to standing.
Moves MakeHeld(const Family& family, const std::vector<HeldTrick>& tricks) {
    const auto& [entry, lean, fullLean, leadInSeconds] = family;
    Moves moves;
    for (const auto& [id, hold, exit] : tricks) {
        // Both the lead-in and the exit meet the loop in this pose. Putting another pose first in
        // a trick's Cycle therefore changes all three clips.
        const Pose& held = hold.keys.front().pose;
        // Move expects the holds in this order: level, left, right. The outer two lean by -11 and
        // 11 degrees for manuals, and by -10 and 10 for lip tricks. The lead-in is a Sequence of
        // two poses, so it eases out of the entry and into the held pose.
        moves.push_back({id,
                         Sequence(exit == kNoAnimation ? leadInSeconds : kLongLeadInSeconds, {entry, held}),
                         kLeadInBlend,
                         {hold, Leaning(hold, lean, -fullLean), Leaning(hold, lean, fullLean)}});
        // An exit follows directly after its trick and has no holds. It passes through a crouch at
        // 0.225 s and stands at 0.3 s, whichever family the trick is from.
        if (exit != kNoAnimation) moves.push_back({exit, {kExitSeconds, {{0, held}, {0.75f, Crouch()}, {1, Stand()}}}});
    }
    return moves;
}

/// See-saws the free arms.
Clip Balancing(const Pose& pose) {
    Pose swayed = pose;
    // The second key bends the spine 5 further to one side, raises the left arm by 12 and lowers
    // the right. The offset is scaled by `w`, so a hand with a 0 there isn't moved. Cycle adds the
    // way back, which makes it 0.45 s in each direction.
    swayed.spine.z += 5;
    for (const Side side : {kLeft, kRight}) {
        glm::vec4& hand = swayed.hands[side].places[kFree];
        hand.y += hand.w * (side == kLeft ? 12.0f : -12.0f);
    }
    return Cycle(0.9f, {pose, swayed});
}

/// Knees bent and arms out.
Pose Poised() {
    return Stand().Hips(0, 82, -9).Pelvis(16, 8, 0).Spine(10, 12, 0).Hands(Free(46, -4, 22), Free(46, -14, 14));
}

/// Standing tall, square to the board's side.
Pose Upright() {
    // The angles are zeroed so that tricks which tip the whole body, like Headstand with its
    // pelvis at 178, start from a straight figure.
    return Stand().Hips(0, 96, -3).Pelvis(0, 0, 0).Spine(0, 0, 0).Head(0, 0, 0);
}

// OnTail and OnNose are counterparts: here the Wheelie is positive and the hips are at -18, there
// it is negated and the hips are at 18. Callers pass a positive roll to both.
Pose OnTail(float roll = 20) {
    return Poised().Wheelie(roll).Hips(-18, 90, -7).Spine(8, 14, -10).Feet(Deck(14, 0).Angled(0, 25), Deck(-31, 0, 1));
}

// The rear foot stays nearer the middle and the front foot goes to the nose, the reverse of
// OnTail. A larger roll only tips the board further, and callers that need the weight elsewhere
// move the hips themselves.
Pose OnNose(float roll = 20) {
    return Poised().Wheelie(-roll).Hips(18, 90, -7).Spine(8, 18, 10).Feet(Deck(31, 0, 1).Angled(0, 15), Deck(-14, 0));
}

// The pelvis is turned by 90, so the rider faces along the board and not to its side. Both feet
// lie behind the knees at the same place along the board, 7 to either side of its middle line.
Pose Kneeling() {
    return Forwards().Hips(2, 52, 0).Pelvis(0, 90, 0).Spine(0, 0, 0).Knees(4).Feet(Deck(-32, -7, 10).Angled(100, 90),
                                                                                   Deck(-32, 7, 10).Angled(100, 90));
}

// The base of two tricks, which shift the hips for their own balance: to -24 on the tilted board
// of the manual, and to 8 for lying down in the grind.
Pose Sitting() {
    return Forwards()
        .Hips(-18, 22, 0)
        .Pelvis(-18, 90, 0)
        .Spine(22, 0, 0)
        .Knees(14)
        .Feet(Deck(30, -6, 2).Angled(0, 90), Deck(30, 6, 2).Angled(0, 90));
}

/// Upside down on the head, whose crown is `height` above the origin.
Pose Headstand(float height) {
    // With the body upside down the hips are 78 above the crown. Passing rig::kDeckHeight
    // therefore stands the head on the deck.
    return Upright().Hips(0, height + 78, 0).Pelvis(0, 0, 178).Feet(Free(34, -68, 8)).Knees(25).Hands(Spread());
}

/// On one hand on the coping, with the board in the air.
Pose HandPlant() {
    // The figure is tipped over by Turn, and the left hand keeps its grip on the board. The right
    // hand is placed with Ground, so it stays where it is when the invert sways between 155 and
    // 162 degrees.
    return Tuck()
        .Turn(0, 0, 155)
        .Shift(-14, 22, -14)
        .Spine(6, 0, 0)
        .Pelvis(10, 0, 0)
        .Head(-25, 0, 0)
        .Hands(Grip(4, 11), Ground(0, 5, 0));
}

/// The board crosses the rail, which is `along` from its middle. The rider faces the travel, or for a `yaw` below 0
/// has the back to it.
Clip Slide(const Pose& pose, float yaw, float along) {
    // For a yaw above 0 the spine turns by -10 and the head by 0, as the body already faces the
    // right way. Below 0 it is 30 and 70, to look over the shoulder. Of the spine only the
    // sideways bend is taken from `pose`, so that OnNose keeps its 10 and OnTail its -10. The head
    // and the turn of `pose` are replaced.
    const float look = yaw > 0 ? -1.0f : 1.0f;
    return Balancing(pose.Turn(0, yaw, 0)
                         .Spine(10, 20 * look + 10, pose.spine.z)
                         .Head(0, 35 * look + 35, 0)
                         .OnRail(along, kUnderDeck));
}

/// Puts the middle of the board's trucks on the coping, with the rider looking down into the ramp.
Pose OnCoping(const Pose& pose) {
    // The depth differs from the one in Slide: here the trucks bear on the coping, there the
    // underside of the deck lies on the rail.
    return pose.Turn(0, -90, 0).OnRail(0, kUnderTruck);
}

}  // namespace

Moves MakeManuals() {
    // With the hips down at 58 and the knees wide, the two keys tilt the board by 10 and -10 in
    // turn, which makes the waddle. At 0.45 s for the cycle, one step takes 0.225 s.
    const Pose duck = OnNose(12).Hips(8, 58, -10).Pelvis(24, 60, 0).Spine(0, 10, 0).Head(-20, 10, 0).Knees(40);
    const Pose flower = OnTail().Spine(-6, 10, -14).LeftFoot(Free(-4, -42, 4)).Knees(50).Hips(-28, 94, -3);
    const Pose chef = OnTail(28).LeftHand(OnHip()).Head(14, 0, 0);
    // The steepest wheelie of the manuals. It brings the front end up to where the left hand can
    // hold it at 40, while both feet stand on the rear half and the right hand works on the
    // underside.
    const Pose fixer = Crouch()
                           .Wheelie(48)
                           .Hips(-34, 62, -12)
                           .Pelvis(20, 45, 0)
                           .Head(5, 20, 0)
                           .Feet(Deck(-14, 0), Deck(-32, 0, 1))
                           .LeftHand(Grip(40, 0, 2));
    const Pose showman = OnTail(30).Pelvis(-6, 20, 0).Spine(-14, 0, -6).LeftHand(OnHip());
    // The guard is listed twice in the entry, before each punch. Without the second one the arms
    // would cross from the left punch straight into the right one.
    const Pose boxer = OnNose(14).Pelvis(10, 45, 0).Head(5, 20, 0);
    const Pose navel = Sitting().Wheelie(14).Hips(-24, 24, 0).Spine(38, 0, 0).Head(40, 0, 0).LeftHand(Free(50, -4, 0));
    // The turn of 180 is part of the held pose, so the long lead-in swings the rider round within
    // 0.3 s. The two keys then only move the head and spine, looking to one side and the other.
    const Pose lost = OnNose().Turn(0, 180, 0).Pelvis(10, 40, 0).LeftHand(Free(-12, 26, 20)).RightHand(OnHip());
    // Used as the only pose of a Cycle with kOneTurn. That gives two equal keys 360 degrees apart,
    // and because the slope is the same on both sides of the seam, the rider goes round at a
    // steady 450 degrees a second.
    const Pose cutter = Crouch()
                            .Wheelie(18)
                            .Hips(-20, 58, -10)
                            .Feet(Free(4, 14, 76), Deck(-28, 0, 1))
                            .Hands(Spread(), Free(-6, -10, 20));
    const Pose surfer = Forwards()
                            .Wheelie(-16)
                            .Hips(32, 92, 0)
                            .Pelvis(-12, 88, 0)
                            .Head(8, 0, 0)
                            .Feet(Deck(35, -6, 2).Angled(0, 90), Deck(35, 6, 2).Angled(0, 90));
    // Manuals lean along the board, through leanAhead, and not to the side. The casper and the
    // one-footed shoveit have a Spin of 180 in their pose, which the lead-in of 0.16 s plays as a
    // quick half turn of the board.
    return MakeHeld(
        {.entry = Stand(), .lean = &Pose::leanAhead, .fullLean = 11},
        {
            {ANIMATION_MANUAL_TAIL, Balancing(OnTail())},
            {ANIMATION_MANUAL_NOSE, Balancing(OnNose())},
            {ANIMATION_CASPER_SLIDE, Balancing(OnTail().Board(0, 9, 0).Tilt(0, 0, 22).Spin(180, 0, 0).Feet(
                                         Deck(16, 0, -9).Angled(-15, 20), Deck(-32, 0, 0)))},
            {ANIMATION_SHOVEIT_ONEFOOT_MANUAL,
             Balancing(OnTail().Spin(0, 180, 0).Hips(-28, 92, -5).LeftFoot(Free(56, -18, 50)))},
            {ANIMATION_DUCK_WALK,
             Cycle(0.45f, {duck.Hands(Free(6, -16, 6)).Tilt(0, 10, -12),
                           duck.Hands(Free(34, -6, -10)).Tilt(0, -10, -12).Head(5, 10, 0)}),
             ANIMATION_DUCK_WALK_EXIT},
            {ANIMATION_FLOWER_CHILD, Cycle(1.4f, {flower.Hands(Free(34, 46, 8), Free(-14, 52, 8)),
                                                  flower.Spine(-6, 10, 10).Hands(Free(-14, 52, 8), Free(34, 46, 8))})},
            {ANIMATION_SPATULA_MASTER, Cycle(0.7f, {chef.RightHand(Free(4, -36, 36)), chef.RightHand(Free(4, -32, 52)),
                                                    chef.RightHand(Free(6, 12, 40)).Head(-35, 0, 0)})},
            {ANIMATION_MR_FIXIT, Cycle(0.36f, {fixer.RightHand(Grip(22, 8, -8)), fixer.RightHand(Free(14, 24, 22))}),
             ANIMATION_MR_FIXIT_EXIT},
            {ANIMATION_SHOWBOAT, Cycle(0.6f, {showman.RightHand(Free(44, 38, 8)).Head(-10, -25, 0),
                                              showman.RightHand(Free(6, 54, 12)).Head(-10, 10, 0)})},
            {ANIMATION_THE_GREATEST,
             Cycle(0.8f,
                   {boxer.Hands(Free(-8, 2, 22)), boxer.Hands(Free(4, 6, 60), Free(-8, 2, 22)),
                    boxer.Hands(Free(-8, 2, 22)), boxer.Spine(8, 45, 10).Hands(Free(-8, 2, 22), Free(-12, 6, 60))}),
             ANIMATION_THE_GREATEST_EXIT},
            {ANIMATION_BELLY_BUTTON_LINT,
             Cycle(1.3f, {navel.RightHand(Free(-16, -28, 14)), navel.RightHand(Free(-14, -24, 18)),
                          navel.Spine(14, 0, 0).Head(0, -15, 12).RightHand(Free(-6, 14, 36))}),
             ANIMATION_BELLY_BUTTON_LINT_EXIT},
            {ANIMATION_WRONG_WAY_MANUAL, Cycle(1.5f, {lost.Head(-8, 55, 0), lost.Head(-8, -15, 0).Spine(8, -10, 10)}),
             ANIMATION_WRONG_WAY_MANUAL_EXIT},
            {ANIMATION_360_CHEESE_CUTTER, Cycle(0.8f, {cutter}, kOneTurn), ANIMATION_360_CHEESE_CUTTER_EXIT},
            {ANIMATION_RIDING_THE_NOSE, Balancing(surfer.Hands(Free(46, -6, -34)))},
            {ANIMATION_SHINE_HEAD_SPIN, Cycle(0.7f, {Headstand(rig::kDeckHeight)}, kOneTurn),
             ANIMATION_SHINE_HEAD_SPIN_EXIT},
        });
}

Moves MakeGrinds() {
    // The slides tip the board by only 7 degrees, where a manual's default is 20, while `blunt`
    // stands it up at 42. Hips are moved to 22 or -22 to bring the weight over the end that lies
    // on the rail.
    const Pose nose = OnNose(7).Hips(22, 84, -8);
    const Pose tail = OnTail(7).Hips(-22, 84, -8);
    const Pose blunt = OnNose(42).Hips(22, 94, -8);
    // The tilt, hips and arms set here come through Slide. A head or a twist of the spine would
    // not, as Slide sets its own.
    const Pose lip = Crouch().Hips(-4, 72, -13).Tilt(0, 0, 9).Hands(Free(46, 28, 10), Free(50, -22, 0));
    // Only the right hand is left to the entry, which strums through four places in 0.55 s, about
    // 0.14 s for each.
    const Pose rocker = Kneeling().Pelvis(-28, 90, 0).Spine(-16, 0, 0).Head(-15, 0, 0).LeftHand(Free(44, 6, 26));
    const Pose dreamer = Forwards().RightFoot(Free(4, -58, -48)).Pelvis(24, 85, 0).Spine(-18, 0, 0);
    const Pose vain = Upright().Hips(4, 92, -3).Pelvis(0, 20, 8);
    const Pose archer = Poised().Pelvis(0, 0, 10).Spine(-6, 0, 14).Head(-15, 70, 0).Knees(30).LeftHand(Free(58, 18, 6));
    // Lying on the back, with one foot on the board and the other hanging free. The second key
    // only loosens the spine and swings that foot, and with 1.6 s for both ways it passes for slow
    // breathing.
    const Pose asleep = Sitting()
                            .Hips(8, 21, 0)
                            .Pelvis(-84, 90, 0)
                            .Spine(14, 0, 0)
                            .Head(14, 0, 0)
                            .Hands(Free(-8, 26, -8))
                            .Feet(Deck(38, -3, 3).Angled(0, 90), Free(-12, -44, 44));
    const Pose rider = Upright().Hips(-6, 92, 4).Pelvis(0, 30, 10).Head(0, 40, 0).RightFoot(Free(34, -68, 10));
    const Pose robot = Upright().Hips(0, 86, -5).Knees(34);
    // Each lock is listed three times in a row. Equal neighbours have no slope between them, so of
    // the 0.9 s the pose stands still for 0.3 s, snaps across in 0.15 s, stands for another 0.3 s
    // and snaps back.
    const Pose lockLeft = robot.Hands(Free(28, 32, 2), Free(28, -32, 2)).Head(0, 60, 0);
    const Pose lockRight = robot.Hands(Free(28, -32, 2), Free(28, 32, 2)).Head(0, -60, 0).Hips(-6, 80, -5);
    const Pose king = Forwards().Wheelie(-10).Hips(20, 96, 0).Pelvis(4, 90, 0).Spine(-22, 0, 0).Head(-16, 0, 0).Feet(
        Deck(26, -6).Angled(0, 90), Deck(26, 6).Angled(0, 90));
    // A spin of -90 about x stands the board on its long edge. The lead-in rolls it there, and as
    // the pose is far from riding, the trick has an exit to bring it back.
    const Pose edge = Poised().Board(0, 3, 0).Spin(-90, 0, 0).Hips(0, 98, -6).Feet(Deck(22, 0, 11), Deck(-22, 0, 11));
    const Pose wiggle = Poised().Hands(Free(14, 10, 26)).Spine(14, 0, 0);
    // Grinds are entered from the jump, hence Air. Slides at the nose take kTip and those at the
    // tail -kTip. The FS version of a slide has the opposite sign of yaw, and at the tail the pair
    // is swapped: the nose slide has 85 and -80, the tail slide -80 and 85. Tricks that don't go
    // through Slide keep the board lengthwise on the rail and call no OnRail.
    return MakeHeld(
        {.entry = Air()},
        {
            {ANIMATION_5050, Balancing(Poised())},
            {ANIMATION_50, Balancing(OnTail(24))},
            {ANIMATION_NOSE_GRIND, Balancing(OnNose(22))},
            {ANIMATION_BOARD_SLIDE, Slide(Poised(), 85, 0)},
            {ANIMATION_FS_BOARD_SLIDE, Slide(Poised(), -80, 0)},
            {ANIMATION_NOSE_SLIDE, Slide(nose, 85, kTip)},
            {ANIMATION_FS_NOSE_SLIDE, Slide(nose, -80, kTip)},
            {ANIMATION_TAIL_SLIDE, Slide(tail, -80, -kTip)},
            {ANIMATION_FS_TAIL_SLIDE, Slide(tail, 85, -kTip)},
            {ANIMATION_NOSEBLUNT_SLIDE, Slide(blunt, -75, kTip)},
            {ANIMATION_FS_NOSEBLUNT_SLIDE, Slide(blunt, 80, kTip)},
            {ANIMATION_LIP_SLIDE, Slide(lip, -105, -6)},
            {ANIMATION_FS_LIP_SLIDE, Slide(lip, 105, -6)},
            {ANIMATION_ONEFOOT_GRIND,
             Balancing(OnNose(12).Hips(24, 92, -4).Pelvis(10, 20, -30).RightFoot(Free(46, -62, -14)))},
            {ANIMATION_KNEE_SLIDE_POWER_CHORD,
             Cycle(0.55f, {rocker.RightHand(Free(-12, -34, 22)), rocker.RightHand(Free(44, -30, -18)),
                           rocker.RightHand(Raised()), rocker.RightHand(Free(10, 10, 54))}),
             ANIMATION_KNEE_SLIDE_POWER_CHORD_EXIT},
            {ANIMATION_DANDELIONS_OF_LOVE,
             Cycle(1.2f, {dreamer.Hands(Free(-14, 4, 26), AtChin()),
                          dreamer.Hands(Free(-14, 4, 26), Free(50, 30, 14)).Head(-14, -35, -12)})},
            {ANIMATION_FRO_FLUFF, Cycle(0.4f, {vain.Hands(AtTemple(), Free(14, 38, 4)).Head(-8, 20, 10),
                                               vain.Hands(Free(14, 38, 4), AtTemple()).Head(-8, 20, -10)})},
            {ANIMATION_ORIONS_BELT, Cycle(1.1f, {archer.RightHand(Free(-40, 10, 26)), archer.RightHand(Free(-4, 6, 16)),
                                                 archer.RightHand(Free(4, 6, 14))})},
            {ANIMATION_TAKING_A_NAP, Cycle(1.6f, {asleep, asleep.Spine(6, 0, 0).RightFoot(Free(-12, -38, 52))}),
             ANIMATION_TAKING_A_NAP_EXIT},
            {ANIMATION_TROLLEY_RIDER,
             Cycle(0.5f,
                   {rider.Hands(Free(-4, 60, 4), Spread()), rider.Hands(Free(-2, 36, 12), Spread()).Hips(-8, 88, 6)}),
             ANIMATION_TROLLEY_RIDER_EXIT},
            {ANIMATION_RAISE_THE_ROOF, Cycle(0.45f, {robot.Hips(0, 78, -8).Hands(Free(18, 24, 8)),
                                                     robot.Hips(0, 92, -3).Hands(Free(12, 58, 4)).Head(-20, 0, 0)})},
            {ANIMATION_POP_AND_LOCK_REPLAY,
             Cycle(0.9f, {lockLeft, lockLeft, lockLeft, lockRight, lockRight, lockRight})},
            {ANIMATION_REY_DEL_MUNDO, Balancing(king.Hands(Free(60, 10, -10))), ANIMATION_REY_DEL_MUNDO_EXIT},
            {ANIMATION_THE_EDGE, Balancing(edge), ANIMATION_THE_EDGE_EXIT},
            {ANIMATION_WIGGLE_IT,
             Cycle(0.36f, {wiggle.Hips(10, 78, -14).Pelvis(22, 24, 12).Tilt(0, -14, 0),
                           wiggle.Hips(-10, 78, -14).Pelvis(22, -24, -12).Tilt(0, 14, 0)}),
             ANIMATION_WIGGLE_IT_EXIT},
        });
}

Moves MakeLipTricks() {
    // Shared by two plants that stand on the left foot. The lean plant takes over that foot on the
    // ground and changes the body, the board, the right foot and both hands.
    const Pose boneless = Crouch()
                              .Board(-34, 44, 8)
                              .Tilt(0, 0, 38)
                              .Hips(-10, 84, -12)
                              .Pelvis(20, 20, 0)
                              .Feet(Ground(6, 2, -10).Angled(0, 50), Deck(-20, 0))
                              .Hands(Free(46, 34, 0), Grip(10, 11));
    // The only pose of its trick. Cycle turns it by 360 degrees in 0.75 s, and since it has no
    // exit, it is left by blending alone.
    const Pose windmill = Upright()
                              .Hips(0, 44, 0)
                              .Pelvis(-105, 0, 0)
                              .Spine(-20, 0, 0)
                              .Head(40, 0, 0)
                              .Shift(0, -8, 0)
                              .Knees(30)
                              .Board(44, 88, 44)
                              .Tilt(-130, 0, 20)
                              .Feet(Deck(0, 0), Free(54, -48, 30))
                              .Hands(Free(46, -10, -14));
    // The supporting hand is on the ground and the other holds the board, and both stay put
    // through the loop. Only the legs move, opening from 2 to 30 and closing again.
    const Pose gymnast = Upright()
                             .Hips(0, 108, 0)
                             .Pelvis(0, 0, 165)
                             .Head(-25, 0, 0)
                             .Feet(Free(2, -78, -8))
                             .Board(-74, 66, 0)
                             .Tilt(0, 0, 70)
                             .Hands(Grip(0, 10), Ground(0, 5, 0));
    // Headstand gives the body and this adds the hands, one gripping the board beneath the head.
    // OnCoping comes last and places the whole stance, so it works for upright and inverted poses
    // alike.
    const Pose peace = OnCoping(Headstand(rig::kDeckHeight).Hands(Grip(-26, 6, 3), Free(40, -10, 36)));
    const Pose lolly = OnCoping(Upright())
                           .Board(8, 106, 30)
                           .Tilt(-90, 0, 90)
                           .Hands(Grip(-34, 0), OnHip())
                           .Feet(Ground(2, 2, 14).Angled(0, -90), Ground(2, 2, -14).Angled(0, -90));
    const Pose thinker = OnCoping(Crouch()
                                      .Hips(0, 50, -22)
                                      .Pelvis(18, 0, 0)
                                      .Spine(28, 14, 0)
                                      .Head(5, -10, 0)
                                      .Knees(8)
                                      .Feet(Deck(12, 0), Deck(-12, 0))
                                      .Hands(Free(-14, -30, 30), AtChin()));
    // One foot stays on the board and the other is drawn up. In the second key the hips sink from
    // 92 to 87 with the standing foot unmoved, so the bob comes from its knee as the arms flap
    // down.
    const Pose crane = OnCoping(Upright().Hips(-8, 92, -3).Knees(4).Feet(Free(0, -34, 34), Deck(-8, 0)));
    const Pose shaker = OnCoping(Poised().Spine(0, 0, 0).Head(0, 0, 0));
    const Pose dunker = Upright()
                            .Hips(0, 94, 0)
                            .Pelvis(0, 0, -8)
                            .Spine(-8, 0, -10)
                            .Head(-25, -20, 0)
                            .Board(-22, 186, 6)
                            .Tilt(0, 0, 20)
                            .Feet(Ground(0, 2, 0), Free(52, -50, -22))
                            .Hands(Free(48, -32, 0), Grip(0, 0, -4));
    // The hips are left to the entry, which lowers them from 54 to 30 while the hand keeps its
    // place on the ground. The supporting arm has to bend for that, which makes the push-up.
    const Pose plank = Upright()
                           .Pelvis(78, 90, 0)
                           .Head(-35, 0, 0)
                           .Board(-122, 4, 0)
                           .Tilt(0, 90, 0)
                           .Knees(0)
                           .Feet(Deck(10, 0, 6).Angled(60, 0), Deck(-10, 0, 6).Angled(60, 0))
                           .Hands(Free(-12, -34, -16), Ground(2, 5, 8));
    // Both feet are at the rear end of the board. The second key drops the hips from about 96 to
    // 74 and tilts the board by 6, so that it seems to give under the weight.
    const Pose diver = Upright()
                           .Shift(-30, -6, 0)
                           .Pelvis(10, -90, 0)
                           .Knees(0)
                           .Feet(Deck(-30, 6, 1).Angled(0, -90), Deck(-30, -6, 1).Angled(0, -90));
    // Lip tricks begin from a crouch and take 0.26 s to get into place, or 0.3 s if they have an
    // exit. The rock to fakie balances the deck's middle on the coping and see-saws between
    // wheelies of 14 and 2 degrees. The darkside stall flips the board over by a spin of 180
    // during its lead-in.
    return MakeHeld(
        {.entry = Crouch(), .fullLean = 10, .leadInSeconds = 0.26f},
        {
            {ANIMATION_NOSE_STALL_LIP, Balancing(OnNose(8).Hips(24, 84, -8).OnRail(kTip, kUnderDeck))},
            {ANIMATION_AXLE_STALL_LIP, Balancing(OnCoping(Poised().Head(15, 0, 0)))},
            {ANIMATION_ROCK_FAKIE_LIP,
             Cycle(1.0f, {OnTail(14).OnRail(0, kUnderDeck), OnTail(2).Hips(-14, 84, -8).OnRail(0, kUnderDeck)})},
            {ANIMATION_INVERT_LIP, Cycle(1.2f, {HandPlant(), HandPlant().Turn(0, 12, 162)}), ANIMATION_INVERT_LIP_LAND},
            {ANIMATION_BS_BONELESS_LIP, Balancing(boneless)},
            {ANIMATION_WINDMILL_KING, Cycle(0.75f, {windmill}, kOneTurn)},
            {ANIMATION_FINGERFLIP_GYMNAST_PLANT_LIP, Cycle(1.0f, {gymnast, gymnast.Feet(Free(30, -72, -8))})},
            {ANIMATION_HEADSTAND_PEACE_SIGN, Cycle(1.0f, {peace, peace.Feet(Free(48, -62, 4))}),
             ANIMATION_HEADSTAND_PEACE_SIGN_EXIT},
            {ANIMATION_SWEET_TOOTH,
             Cycle(0.7f, {lolly.Head(22, 10, 0).Spine(10, 0, 0), lolly.Head(-22, 10, 0).Board(8, 98, 28)}),
             ANIMATION_SWEET_TOOTH_EXIT},
            {ANIMATION_THINKER, Cycle(2.0f, {thinker, thinker.Head(12, 5, 10)}), ANIMATION_THINKER_EXIT},
            {ANIMATION_CRANE,
             Cycle(1.3f, {crane.Hands(Free(46, 38, 4)), crane.Hands(Free(54, 22, 8)).Hips(-8, 87, -5)}),
             ANIMATION_CRANE_EXIT},
            {ANIMATION_SHAKE_AND_BAKE,
             Cycle(0.28f, {shaker.Hands(Free(4, 22, 30), Free(-30, 14, 30)).Pelvis(8, 16, 8),
                           shaker.Hands(Free(-6, -12, 34), Free(-22, -20, 34)).Pelvis(8, -16, -8)}),
             ANIMATION_SHAKE_AND_BAKE_EXIT},
            {ANIMATION_BIG_J, Balancing(dunker), ANIMATION_BIG_J_EXIT},
            {ANIMATION_ONE_HANDED_PUSHUP,
             Cycle(0.9f, {plank.Hips(-44, 54, 0), plank.Hips(-42, 30, 0).Pelvis(88, 90, 0)})},
            {ANIMATION_BONELESS_LEAN_PLANT,
             Balancing(boneless.Pelvis(0, 20, 32)
                           .Spine(-10, 0, 12)
                           .Hips(-26, 76, -10)
                           .Board(-30, 96, 44)
                           .Tilt(-70, 0, 30)
                           .RightFoot(Free(20, -50, 48))
                           .Hands(Grip(30, 0), Spread())),
             ANIMATION_BONELESS_LEAN_PLANT_EXIT},
            {ANIMATION_DIVING_BOARD,
             Cycle(0.6f, {diver.Hips(-28, 96, 0).Hands(Free(-14, 58, 8)),
                          diver.Hips(-22, 74, 0).Tilt(0, 0, 6).Spine(24, 0, 0).Hands(Free(-14, 46, 36))})},
            {ANIMATION_DARKSIDE_STALL, Balancing(Poised()
                                                     .Board(0, -8, 0)
                                                     .Spin(180, 0, 0)
                                                     .Hips(0, 76, -9)
                                                     .Feet(Deck(33, 0, 0), Deck(-33, 0, 0))
                                                     .Knees(26))},
        });
}

Moves MakeSkitches() {
    // The game hangs the skater from the right hand in either stance, so the hands hold on side by side.
    const Pose towed = Forwards()
                           .Hips(-20, 66, 0)
                           .Pelvis(28, 84, 0)
                           .Spine(14, 6, 0)
                           .Head(-36, 0, 0)
                           .Knees(16)
                           .Hands(Ground(64, 84, -5), Ground(64, 84, 5));
    // Behind a vehicle on a rail the board is tipped by 16, with the hips 4 further back and 6
    // higher. The hands keep the places they have in `towed`.
    const Pose onRail = towed.Wheelie(16).Hips(-24, 72, 0);
    // The hands are at the same Ground places in both keys of a loop, so the grip stays still and
    // only the body bobs, by 3 on the ground and 2 on the rail. Leaning uses the defaults of
    // Family, 14 degrees to either side. Both tricks have a release, so both get the long lead-in.
    return MakeHeld({.entry = Stand()},
                    {
                        {ANIMATION_SKITCH_GRAB, Cycle(0.5f, {towed, towed.Hips(-21, 63, 0)}), ANIMATION_SKITCH_RELEASE},
                        {ANIMATION_SKITCH_GRIND_GRAB, Cycle(0.3f, {onRail, onRail.Hips(-25, 70, 0)}),
                         ANIMATION_SKITCH_GRIND_RELEASE},
                    });
}

}  // namespace datagen::motion
