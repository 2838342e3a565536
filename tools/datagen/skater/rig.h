/// The one skeleton of every skater and character, and the measures of the board that the animations were made for.
///
/// Model space: the origin is on the ground under the board's centre, +Y is up, the board's nose and the travel are
/// along +Z, and +X is to the left of travel. Lengths are centimetres.
///
/// In the bind pose the body stands on the ground at the origin and faces +Z, with its arms straight out along X (the
/// left one to +X), palms down and thumbs forward. The board lies on its wheels at the origin. Animations place every
/// joint, so characters may differ in girth but not in the lengths of their bones.
#pragma once

#include <vector>

#include "tools/datagen/formats/model.h"

namespace datagen::rig {

/// A bone's id is also its index. The game's mirror table and its physics fix the numbers; those without a name are
/// spare nodes that never move.
enum Bone : int {
    kRoot = 0,
    kPelvis = 1,
    kLeftThigh = 2,
    kLeftShin = 3,
    kLeftFoot = 4,
    kLeftToes = 5,
    kRightThigh = 7,
    kRightShin = 8,
    kRightFoot = 9,
    kRightToes = 10,
    kSpine = 12,
    kChest = 13,
    kNeck = 14,
    kHead = 15,
    kCrown = 16,  ///< The top of the head.
    kLeftCollar = 17,
    kLeftUpperArm = 18,
    kLeftForearm = 19,
    kLeftHand = 24,
    kLeftFingers = 25,
    kRightCollar = 31,
    kRightUpperArm = 32,
    kRightForearm = 33,
    kRightHand = 38,
    kRightFingers = 39,
    /// Unrotated in the bind pose, in the middle of the deck's top. The game hides the parts that hang on it when an
    /// animation asks for no board.
    kBoard = 57,
    kBoneCount = 58,
};

inline constexpr float kHeight = 170.0f;
inline constexpr float kAnkleHeight = 8.0f;  ///< Above the sole.
inline constexpr float kHeelLength = 7.0f;   ///< Of a shoe, behind the ankle.
inline constexpr float kToeLength = 19.0f;   ///< Of a shoe, ahead of the ankle.
inline constexpr float kFingerLength = 8.0f;

inline constexpr float kDeckLength = 82.0f;
inline constexpr float kDeckWidth = 22.0f;
inline constexpr float kDeckThickness = 1.5f;
inline constexpr float kDeckHeight = 10.0f;  ///< Of its flat top, above the ground.
inline constexpr float kKickStart = 27.0f;   ///< From the centre to where the nose and the tail bend up.
inline constexpr float kKickRise = 4.0f;     ///< Of their tips.
inline constexpr float kAxleOffset = 22.0f;  ///< From the centre, along the board.
inline constexpr float kWheelOffset = 8.5f;  ///< From the centre, across the board.
inline constexpr float kWheelRadius = 3.0f;

/// For `Model::skeleton`.
const std::vector<Node>& GetSkeleton();
/// A bone's place in the model's space in the bind pose. Only the right arm's bones are rotated.
const Matrix& GetBindMatrix(int bone);
Vec3 GetBindPosition(int bone);
/// The same bone on the other side of the body; itself for those in the middle.
Bone GetOpposite(Bone bone);

}  // namespace datagen::rig
