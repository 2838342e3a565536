/*
 * Builds clips for figures that stand about, as lists of key poses. Every pose starts from Idle()
 * and is varied by chained setters, which return a changed copy and overwrite a value instead of
 * adding to it, so one base pose can branch into several keys. The skater's pastimes pass through
 * Pastime, which puts the idle pose at both ends. The characters start from an empty-handed pose
 * instead, and hand their keys to Cycle or Sequence directly.
 */
#include "tools/datagen/skater/motion/moves.h"
#include "tools/datagen/skater/motion/stances.h"

namespace datagen::motion {
namespace {

/// From the idle pose through `poses`, `times` over, and back.
Clip Pastime(float seconds, const std::vector<Pose>& poses, int times = 1) {
    std::vector<Pose> all{Idle()};
    for (int pass = 0; pass < times; ++pass) all.insert(all.end(), poses.begin(), poses.end());
    // Angles are interpolated as plain numbers, so an unwound idle pose here would spin the board
    // all the way back. After a last spin of 1080 the closing pose gets 1080 as well. `poses` must
    // not be empty, since its last element is read.
    all.push_back(Idle().WoundLike(poses.back()));
    return Sequence(seconds, all);
}

/// Shifts the weight and looks about.
Clip Waiting(const Pose& pose) {
    // These hips are a position, not an offset: they replace those of `pose`, whatever they were.
    const Pose shifted = pose.Hips(-2, 90, 0).Pelvis(0, 0, -3).Spine(0, 0, 3);
    return Cycle(5, {pose, pose.Spine(-1, 4, -3).Head(-3, 18, 0), shifted, shifted.Spine(3, -4, 3).Head(2, -16, 0)});
}

/// A character has no board. Should its model have one after all, it lies behind the heels.
Pose EmptyHanded() {
    return Idle().Board(0, 0, -30).Tilt(0, 0, 0).Hands(Hanging());
}

}  // namespace

std::vector<NamedClip> MakeIdleClips() {
    // The hands are gripped to the board itself, so `overhead` and its sideways tilts need only
    // move the board and the hands follow.
    const Pose lifted = Idle().Board(0, 110, 24).Tilt(-90, 0, 0).Hands(Grip(30, 0), Grip(-30, 0));
    const Pose overhead = lifted.Board(0, 176, 0).Head(-15, 0, 0);
    const Pose sniff = Idle().LeftHand(Free(14, 44, 0)).Head(28, 55, 0).Spine(4, 10, 6);
    const Pose brush = Idle().Spine(0, 25, -6).Head(20, 55, 0);
    // A negative roll leans the head to the left, towards the left hand that comes up to it.
    const Pose ear = Idle().Head(0, 0, -18);
    const Pose groove = Idle().Knees(26);
    // The head looks to the right, because the left hand reaches across the chest: its `out` is
    // negative in both keys.
    const Pose dust = Idle().Head(25, -30, 0);
    // Foot and hand are both placed on the ground, so they stay together however the torso is
    // solved: the hand's first key is 12 above the sole's middle and 4 ahead of it.
    const Pose kneel = Idle()
                           .Hips(4, 48, -20)
                           .Pelvis(35, 10, 0)
                           .Spine(30, 0, 0)
                           .Head(10, 0, 0)
                           .Knees(22)
                           .LeftFoot(Ground(16, 0, 20).Angled(0, 10));
    // The hand rests on the board's long axis, 42 from the middle, and the clip spins the board in
    // pitch, which is about that axis. So the board revolves while the hand stays where it is.
    const Pose twirl = Idle().RightHand(Deck(42, 0)).Head(20, -35, 0).LeftHand(OnHip());
    // The hand is placed from the shoulder, so the toss carries the board away without it.
    const Pose thrown = Idle().RightHand(Free(20, 10, 30)).Head(-30, -25, 0).LeftHand(OnHip());
    return {
        {"idle_BrdUp_n", Waiting(Idle()), ANIMATION_IDLE},
        {"idle_stretch_n",
         Pastime(3.2f, {lifted, overhead, overhead.Spine(0, 0, 16).Board(-10, 170, 0).Tilt(-90, 0, 24),
                        overhead.Spine(0, 0, -16).Board(10, 170, 0).Tilt(-90, 0, -24), overhead, lifted}),
         ANIMATION_IDLE_STRETCH},
        {"idle_Armpit_n",
         Pastime(2.4f, {sniff, sniff.Head(36, 60, 0), Idle().Spine(-10, -8, 0).Head(-18, -35, 0).LeftHand(AtChin()),
                        Idle().Head(-10, -25, 0).LeftHand(Free(6, 14, 26))}),
         ANIMATION_IDLE_ARMPIT},
        {"idle_Asswipe_n", Pastime(2, {brush.LeftHand(Free(-4, -38, -18)), brush.LeftHand(Free(2, -54, -18))}, 3),
         ANIMATION_IDLE_ASSWIPE},
        {"idle_CleanEar_n", Pastime(2, {ear.LeftHand(Free(0, 20, 5)), ear.LeftHand(Free(4, 23, 8)).Head(0, 0, -22)}, 3),
         ANIMATION_IDLE_CLEANEAR},
        {"idle_Dance_n",
         Pastime(2.8f,
                 {groove.Hips(6, 84, 0).Pelvis(0, 12, 10).Spine(0, 0, -6).LeftHand(Free(22, 46, 10)).Head(-14, 25, 0),
                  groove.Hips(-5, 78, -4).Pelvis(8, -12, -10).LeftHand(Free(-24, -34, 24)).Head(14, -20, 0)},
                 4),
         ANIMATION_IDLE_DANCE},
        {"idle_DustOff_n", Pastime(1.8f, {dust.LeftHand(Free(-28, 4, 14)), dust.LeftHand(Free(-24, -18, 30))}, 3),
         ANIMATION_IDLE_DUSTOFF},
        {"idle_Shoelace_n", Pastime(3, {kneel.LeftHand(Ground(16, 12, 24)), kneel.LeftHand(Ground(24, 20, 26))}, 3),
         ANIMATION_IDLE_SHOELACE},
        {"menu_spinboard_01_n",
         Pastime(2.2f, {twirl, twirl.Spin(500, 0, 0), twirl.Spin(900, 0, 0), twirl.Spin(1080, 0, 0)})},
        {"menu_spinboard_01_s",
         Pastime(1.8f, {Idle().Hips(0, 82, -4), thrown.Toss(-6, 100, 22).Spin(0, 130, 0),
                        thrown.Toss(-6, 96, 22).Spin(0, 250, 0), Idle().Hips(0, 84, -4).Spin(0, 360, 0)})},
    };
}

std::vector<NamedClip> MakeCharacterClips() {
    const Pose calm = EmptyHanded();
    const Pose hail = calm.LeftHand(OnHip()).Spine(0, 0, -7).Head(-4, 0, 6);
    const Pose waveOut = hail.RightHand(Free(40, 40, 10));
    const Pose waveIn = hail.RightHand(Free(8, 52, 12));
    // One limb serves both hands because `out` is mirrored for the right one. Ground places are
    // not mirrored, so `cheer` gives each foot its own, with x and yaw of opposite sign.
    const Pose squat = calm.Hips(0, 72, -8).Pelvis(16, 0, 0).Knees(20).Hands(Free(10, 4, 22));
    const Pose cheer = calm.Hips(0, 118, 0).Spine(-10, 0, 0).Head(-18, 0, 0).Hands(Raised()).Feet(
        Ground(20, 34, -6).Angled(35, 14), Ground(-20, 34, -6).Angled(35, -14));
    // The hand is about 61 from the shoulder, just inside the arm's reach of 62, so the arm is
    // nearly straight. The clip's second key draws it in to about 56, which makes a small jab.
    const Pose point = calm.LeftHand(OnHip()).RightHand(Free(16, 10, 58)).Spine(0, 10, 0).Head(0, -20, 0);
    const Pose sad = calm.Spine(18, 0, 0).Hands(Free(2, -56, 18));
    return {
        {"stand", Waiting(calm)},
        {"wave", Cycle(3, {calm, waveOut, waveIn, waveOut, waveIn, waveOut, calm, calm.Head(0, 8, 0), calm})},
        {"celebrate", Cycle(1.5f, {squat, cheer, squat, cheer.Hands(Raised(), OnHip()), calm.Hands(Raised())})},
        {"talk",
         Cycle(2.6f, {calm.RightHand(Free(10, -30, 32)).Head(4, 0, 4), calm.Hands(Free(24, -24, 30)).Head(-6, 0, 0),
                      calm.LeftHand(Free(10, -26, 36)).Head(5, 8, -4), calm.Hands(OnHip())})},
        {"point", Sequence(2, {calm, point, point.RightHand(Free(16, 14, 52)), point, calm})},
        {"shake_head", Sequence(2, {calm, sad.Head(20, 25, 0), sad.Head(20, -25, 0), sad.Head(20, 25, 0),
                                    sad.Head(20, -25, 0), calm})},
    };
}

}  // namespace datagen::motion
