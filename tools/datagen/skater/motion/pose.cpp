/*
 * Supplies the arithmetic behind the pose vocabulary: limbs tied to one anchor, board and figure
 * offsets derived from the rig's measures, and the rotation order shared with the solver. Wheelie
 * and OnRail read angles and offsets already in the pose, so those must be set earlier in the
 * chain.
 */
#include "tools/datagen/skater/motion/pose.h"

namespace datagen::motion {
namespace {

constexpr float kFullTurn = 360;

Limb Anchored(Anchor anchor, Vec3 place) {
    Limb limb;
    limb.places[anchor] = {place, 1};
    return limb;
}

// From 0 towards 500 with a period of 180, 2.8 periods round to 3, giving 540.
Vec3 NearestTurn(Vec3 angles, Vec3 target, Vec3 period) {
    return angles + glm::round((target - angles) / period) * period;
}

}  // namespace

Limb Limb::Angled(float pitch, float yaw, float roll) const {
    return {places, {pitch, yaw, roll}};
}

Limb Deck(float along, float across, float above) {
    return Anchored(kOnDeck, {along, above, across});
}

Limb Grip(float along, float across, float above) {
    return Anchored(kOnBoard, {along, above, across});
}

Limb Ground(float x, float y, float z) {
    return Anchored(kOnGround, {x, y, z});
}

Limb Free(float out, float up, float forward) {
    return Anchored(kFree, {out, up, forward});
}

Pose Pose::Wheelie(float roll) const {
    // A positive roll lifts the nose, so the tail's axle is the pivot.
    const Vec3 axle{roll > 0 ? -rig::kAxleOffset : rig::kAxleOffset, rig::kWheelRadius - rig::kDeckHeight, 0};
    const Pose pose = Tilt(tilt.x, tilt.y, roll);
    // Cancels the axle's movement under the tilt, replacing any earlier board offset.
    return pose.With(&Pose::deck, ToRotation({0, tilt.y, 0}) * axle - ToRotation(pose.tilt) * axle);
}

Pose Pose::OnRail(float along, float depth) const {
    const Vec3 contact = Vec3(0, rig::kDeckHeight, 0) + deck + ToRotation(tilt) * Vec3(along, -depth, 0);
    // Solves for the shift that brings the turned contact point onto the rail.
    return With(&Pose::shift, Vec3(0, kRailHeight, 0) - kTurnCentre - ToRotation(turn) * (contact - kTurnCentre));
}

Pose Pose::WoundLike(const Pose& other) const {
    // A board looks the same after half a turn of yaw.
    return With(&Pose::turn, NearestTurn(turn, other.turn, Vec3(kFullTurn)))
        .With(&Pose::spin, NearestTurn(spin, other.spin, {kFullTurn, kFullTurn / 2, kFullTurn}));
}

glm::quat ToRotation(Vec3 angles) {
    const Vec3 radians = glm::radians(angles);
    return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.z, Vec3(0, 0, 1)) *
           glm::angleAxis(radians.x, Vec3(1, 0, 0));
}

}  // namespace datagen::motion
