/// The vocabulary in which the skater's poses are written: where the hips, the board, the hands and the feet are. The
/// joints in between are found by pose_solver.h. Poses are built by chaining:
///
///     Stand().Hips(0, 70, -8).RightHand(Grip(0, 11)).Tilt(0, 0, 20)
///
/// Everything is in the rider's space, in centimetres and degrees: +X is to the rider's left, where the board's nose
/// is, +Y is up, and +Z is where the toes point. Of three angles, the pitch bows forwards (a board's toe edge down),
/// the yaw turns towards the nose, and the roll leans towards the tail (a board's nose up).
#pragma once

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <type_traits>

#include "tools/datagen/skater/rig.h"

namespace datagen::motion {

enum Side { kLeft, kRight, kSideCount };

/// What a hand or a foot is placed on.
enum Anchor {
    kOnDeck,    ///< The board, as if it were not tossed or spun.
    kOnBoard,   ///< The board itself.
    kOnGround,  ///< Unmoved by the figure's turn and shift.
    kFree,      ///< Its own shoulder or hip.
    kAnchorCount,
};

/// The place of a palm or of the middle of a sole.
struct Limb {
    /// A point for each anchor, weighted by its w, so that a limb passes smoothly from one anchor to another.
    std::array<glm::vec4, kAnchorCount> places{};
    /// Of a foot, against its anchor.
    Vec3 angles{0};

    Limb Angled(float pitch, float yaw, float roll = 0) const;
};

/// Along the board from its middle, across it, and above its top.
Limb Deck(float along, float across, float above = 0);
Limb Grip(float along, float across, float above = 0);
Limb Ground(float x, float y, float z);
/// From the shoulder as the chest is turned, or from the hip as the pelvis is. `out` is away from the body on either
/// side. An arm reaches 62 and a leg 80.
Limb Free(float out, float up, float forward);

/// Nothing but floats, each of which is interpolated by itself. So angles may run through several turns.
struct Pose {
    /// The yaw of the rider's space in the model's: sideways on the board, or 0 to face along the model's +Z.
    float facing = -90;
    Vec3 turn{0};         ///< Of rider and board together, about kTurnCentre.
    Vec3 shift{0};        ///< Of both, after that.
    float lean = 0;       ///< Loss of balance about the line of travel, to its right.
    float leanAhead = 0;  ///< And over the nose.

    Vec3 deck{0};  ///< From where the board lies on the ground.
    Vec3 tilt{0};
    Vec3 toss{0};  ///< A further move and turn of the board, which the feet don't follow.
    Vec3 spin{0};

    Vec3 hips{0};  ///< Only a wish: they give way so that anchored limbs reach.
    Vec3 pelvis{0};
    Vec3 spine{0};
    Vec3 head{0};
    float knees = 0;  ///< How far they point outwards.
    std::array<Limb, kSideCount> hands;
    std::array<Limb, kSideCount> feet;

    Pose Facing(float yaw) const { return With(&Pose::facing, yaw); }
    Pose Turn(float pitch, float yaw, float roll) const { return With(&Pose::turn, {pitch, yaw, roll}); }
    Pose Shift(float x, float y, float z) const { return With(&Pose::shift, {x, y, z}); }
    Pose Board(float x, float y, float z) const { return With(&Pose::deck, {x, y, z}); }
    Pose Tilt(float pitch, float yaw, float roll) const { return With(&Pose::tilt, {pitch, yaw, roll}); }
    Pose Toss(float x, float y, float z) const { return With(&Pose::toss, {x, y, z}); }
    Pose Spin(float pitch, float yaw, float roll) const { return With(&Pose::spin, {pitch, yaw, roll}); }
    Pose Hips(float x, float y, float z) const { return With(&Pose::hips, {x, y, z}); }
    Pose Pelvis(float pitch, float yaw, float roll) const { return With(&Pose::pelvis, {pitch, yaw, roll}); }
    Pose Spine(float pitch, float yaw, float roll) const { return With(&Pose::spine, {pitch, yaw, roll}); }
    Pose Head(float pitch, float yaw, float roll) const { return With(&Pose::head, {pitch, yaw, roll}); }
    Pose Knees(float yaw) const { return With(&Pose::knees, yaw); }
    Pose Hands(const Limb& left, const Limb& right) const { return With(&Pose::hands, {left, right}); }
    Pose Hands(const Limb& both) const { return Hands(both, both); }
    Pose LeftHand(const Limb& limb) const { return Hands(limb, hands[kRight]); }
    Pose RightHand(const Limb& limb) const { return Hands(hands[kLeft], limb); }
    Pose Feet(const Limb& left, const Limb& right) const { return With(&Pose::feet, {left, right}); }
    Pose Feet(const Limb& both) const { return Feet(both, both); }
    Pose LeftFoot(const Limb& limb) const { return Feet(limb, feet[kRight]); }
    Pose RightFoot(const Limb& limb) const { return Feet(feet[kLeft], limb); }

    /// Rolls the board by `roll` about the wheels that stay on the ground.
    Pose Wheelie(float roll) const;
    /// Shifts the figure so that the point `depth` below the deck's top, `along` from its middle, lies on the rail.
    Pose OnRail(float along, float depth) const;
    /// With the whole turns that bring its figure and its board nearest to those of `other`.
    Pose WoundLike(const Pose& other) const;

private:
    template <class T>
    Pose With(T Pose::*member, const std::type_identity_t<T>& value) const {
        Pose pose = *this;
        pose.*member = value;
        return pose;
    }
};

inline constexpr Vec3 kTurnCentre{0, 70, 0};
/// Of a rail's or a coping's top.
inline constexpr float kRailHeight = 2;

/// Of {pitch, yaw, roll}, applied as pitch, roll, yaw.
glm::quat ToRotation(Vec3 angles);

}  // namespace datagen::motion
