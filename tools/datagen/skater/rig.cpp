#include "tools/datagen/skater/rig.h"

#include <array>
#include <utility>

namespace datagen::rig {
namespace {

constexpr int kLegNodeCount = kRightThigh - kLeftThigh;
constexpr int kArmNodeCount = kRightCollar - kLeftCollar;

/// Mirrored playback reflects each arm bone's turn in a way of its own. These half turns of the right arm's bones, as
/// factors on their axes, make each of those reflections a true mirror image.
constexpr Vec3 kUnturned{1, 1, 1};
constexpr Vec3 kHalfTurnAboutX{1, -1, -1};
constexpr Vec3 kHalfTurnAboutY{-1, 1, -1};

struct Joint {
    Bone bone;
    Bone parent;
    Vec3 position;               ///< In the model's space.
    Vec3 rightAxes = kUnturned;  ///< Of its opposite.
};

/// The middle and the left side.
constexpr Joint kJoints[] = {
    {kPelvis, kRoot, {0, 92, 0}},
    {kLeftThigh, kPelvis, {9, 88, 0}},
    {kLeftShin, kLeftThigh, {9, 48, 0}},
    {kLeftFoot, kLeftShin, {9, kAnkleHeight, 0}},
    {kLeftToes, kLeftFoot, {9, 2, 12}},
    {kSpine, kPelvis, {0, 100, 0}},
    {kChest, kSpine, {0, 117, 0}},
    {kNeck, kChest, {0, 139, 0}},
    {kHead, kNeck, {0, 145, 0}},
    {kCrown, kHead, {0, kHeight, 0}},
    {kLeftCollar, kChest, {4, 134, 0}, kHalfTurnAboutY},
    {kLeftUpperArm, kLeftCollar, {18, 134, 0}, kHalfTurnAboutY},
    {kLeftForearm, kLeftUpperArm, {46, 134, 0}, kHalfTurnAboutY},
    {kLeftHand, kLeftForearm, {72, 134, 0}, kHalfTurnAboutX},
    {kLeftFingers, kLeftHand, {81, 134, 0}, kHalfTurnAboutX},
    {kBoard, kRoot, {0, kDeckHeight, 0}},
};

Matrix MakeMatrix(Vec3 axes, Vec3 position) {
    Matrix matrix = kit::kIdentity;
    for (int axis = 0; axis < 3; ++axis) matrix[axis][axis] = axes[axis];
    matrix[3] = {position, 1.0f};
    return matrix;
}

struct Rig {
    std::vector<Node> nodes;
    std::array<Matrix, kBoneCount> bindMatrices;
};

Rig BuildRig() {
    Rig rig{.nodes = std::vector<Node>(kBoneCount)};
    const auto place = [&](int bone, int parent, const Matrix& matrix) {
        rig.bindMatrices[bone] = matrix;
        rig.nodes[bone] = {bone, parent, kit::Concat(matrix, kit::Inverse(rig.bindMatrices[parent]))};
    };
    rig.bindMatrices[kRoot] = kit::kIdentity;
    rig.nodes[kRoot].id = kRoot;
    for (const auto& [bone, parent, position, rightAxes] : kJoints) {
        place(bone, parent, MakeMatrix(kUnturned, position));
        if (GetOpposite(bone) == bone) continue;
        place(GetOpposite(bone), GetOpposite(parent), MakeMatrix(rightAxes, position * Vec3(-1, 1, 1)));
    }

    // A spare node is a leaf of the last real bone before it, which keeps the list depth first.
    int lastBone = kRoot;
    for (int node = 0; node < kBoneCount; ++node) {
        if (rig.nodes[node].id == node) {
            lastBone = node;
        } else {
            place(node, lastBone, rig.bindMatrices[lastBone]);
        }
    }
    return rig;
}

const Rig& GetRig() {
    static const Rig rig = BuildRig();
    return rig;
}

}  // namespace

const std::vector<Node>& GetSkeleton() {
    return GetRig().nodes;
}

const Matrix& GetBindMatrix(int bone) {
    return GetRig().bindMatrices.at(bone);
}

Vec3 GetBindPosition(int bone) {
    return Vec3(GetBindMatrix(bone)[3]);
}

Bone GetOpposite(Bone bone) {
    for (const auto& [left, count] : {std::pair{kLeftThigh, kLegNodeCount}, {kLeftCollar, kArmNodeCount}}) {
        if (bone >= left && bone < left + count) return Bone(bone + count);
        if (bone >= left + count && bone < left + 2 * count) return Bone(bone - count);
    }
    return bone;
}

}  // namespace datagen::rig
