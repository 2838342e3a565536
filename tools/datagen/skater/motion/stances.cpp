/*
 * Defines the stances as chains of changes to a pose. Crouch(), Air() and Forwards() start from
 * Stand(), and Tuck() from Air(), so whatever they don't set follows Stand(); Idle() is built
 * afresh. The hand places at the end fit either hand.
 */
#include "tools/datagen/skater/motion/stances.h"

namespace datagen::motion {

Pose Stand() {
    return Pose()
        .Hips(0, 90, -6)
        .Pelvis(8, 12, 0)
        .Spine(6, 18, 0)
        .Head(-6, 45, -8)
        .Knees(14)
        .Feet(Deck(18, 0).Angled(0, 25), Deck(-22, 0).Angled(0, -5))
        .Hands(Free(22, -48, 12), Free(18, -46, 20));
}

Pose Crouch() {
    return Stand()
        .Hips(-1, 66, -16)
        .Pelvis(30, 12, 0)
        .Spine(20, 16, 0)
        .Head(-22, 42, -28)
        .Knees(18)
        .Hands(Free(30, -38, 22), Free(24, -44, 16));
}

// The feet remain at their places on the deck, so raising the board is what folds the legs.
Pose Air() {
    return Stand()
        .Board(0, 12, 0)
        .Hips(0, 90, -9)
        .Pelvis(16, 10, 0)
        .Spine(12, 14, 0)
        .Head(0, 35, -12)
        .Knees(18)
        .Hands(Free(44, -12, 22), Free(42, -26, 14));
}

Pose Tuck() {
    return Air()
        .Board(0, 38, 4)
        .Hips(0, 92, -14)
        .Pelvis(22, 5, 0)
        .Spine(24, 5, 0)
        .Head(-20, 25, -12)
        .Knees(26)
        .Hands(Free(52, 22, -4));
}

Pose Forwards() {
    return Stand().Hips(-2, 93, 0).Pelvis(6, 75, 0).Spine(4, 12, 0).Head(-6, 0, 0).Knees(6).Feet(
        Deck(12, -3).Angled(0, 80), Deck(-16, 3).Angled(0, 55));
}

// The board's centre is raised by 31 from kDeckHeight, to 41. That is half of kDeckLength, so the
// tail just touches the ground when the board is on end.
Pose Idle() {
    return Pose()
        .Facing(0)
        .Hips(2, 91, 0)
        .Pelvis(0, 0, 3)
        .Spine(2, 0, -3)
        .Knees(10)
        .Feet(Ground(14, 0, 7).Angled(0, 14), Ground(-12, 0, 5).Angled(0, -12))
        .Board(-36, 31, 14)
        .Tilt(-90, 0, 90)
        .Hands(Hanging(), Grip(40, 0, 2));
}

Limb Hanging() {
    return Free(8, -59, 5);
}

Limb Spread() {
    return Free(60, 4, 4);
}

Limb Raised() {
    return Free(20, 56, 8);
}

Limb OnHip() {
    return Free(2, -38, 4);
}

Limb AtChin() {
    return Free(-15, 9, 17);
}

Limb AtTemple() {
    return Free(-2, 24, 6);
}

}  // namespace datagen::motion
