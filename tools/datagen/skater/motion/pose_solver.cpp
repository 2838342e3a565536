/*
 * Turns a Pose into a rotation and translation for each node of the skeleton. The constructor sets
 * up the frames that limbs can be anchored to; the torso is then placed and nudged repeatedly
 * until anchored hands and feet come closer to their targets, and only then are the legs and arms
 * bent as two-bone chains. Until the last step, m_bones holds each bone's position in the figure's
 * space and its turn away from the bind pose, and a bone can be placed only after its parent.
 * ToLocalPoses finally converts these to poses relative to the parent.
 */
#include "tools/datagen/skater/motion/pose_solver.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace datagen::motion {
namespace {

using namespace rig;
using glm::quat;
using kit::NodePose;

constexpr Vec3 kAxisX{1, 0, 0};
constexpr Vec3 kAxisY{0, 1, 0};
constexpr Vec3 kAxisZ{0, 0, 1};
constexpr quat kNoTurn{1, 0, 0, 0};

constexpr float kPalmLength = 8;  // from the wrist
// From the middle of the sole to the ankle, which lies nearer the heel when the toes reach further
// than the heel does.
constexpr Vec3 kAnkleFromSole{0, kAnkleHeight, (kHeelLength - kToeLength) / 2};
/// Of a limb's length. One that is stretched quite straight snaps at its joint.
constexpr float kLongestReach = 0.985f;

// Moving the hips for one limb changes the distance of the others, so the corrections are
// repeated. The count is fixed; nothing tests whether the reach was attained.
constexpr int kReachPasses = 12;
// Of each centimetre that a hand falls short, in one pass.
constexpr float kStoopPerShortfall = 0.009f;  // radians
constexpr float kShiftPerShortfall = 0.3f;

// Shares of a loss of balance: the board follows a little, and the spine and the arms fight it.
constexpr float kBoardLeanShare = 0.45f;
constexpr float kSpineLeanShare = 0.8f;
constexpr float kHandLiftPerDegree = 2.8f;

// Degrees.
constexpr float kRelaxedFingers = 20;
constexpr float kGrippingFingers = 75;
constexpr float kHangingFoot = 20;

/// An elbow points to kRestElbow while its arm is along kRestArm, and is carried along from there. This leaves only
/// one direction without an answer, and that is through the rider's back. For the left arm.
constexpr Vec3 kRestArm{0.707f, 0, 0.707f};
constexpr Vec3 kRestElbow{0.55f, -0.63f, -0.55f};

// `inner` is applied first, so a chain reads from the outermost space on the left to the innermost
// on the right.
NodePose operator*(const NodePose& outer, const NodePose& inner) {
    return {outer.rotation * inner.rotation, outer.rotation * inner.translation + outer.translation};
}

// The conjugate is the inverse only of a unit quaternion, so rotations must be normalized.
NodePose Inverse(const NodePose& pose) {
    const quat back = glm::conjugate(pose.rotation);
    return {back, back * -pose.translation};
}

Vec3 Apply(const NodePose& frame, Vec3 point) {
    return frame.rotation * point + frame.translation;
}

Bone OnSide(Bone left, Side side) {
    return side == kLeft ? left : GetOpposite(left);
}

/// Factors that take a direction of the left side to the given one.
Vec3 Outwards(Side side) {
    return {side == kLeft ? 1 : -1, 1, 1};
}

float GetLength(Bone from, Bone to) {
    return glm::distance(GetBindPosition(from), GetBindPosition(to));
}

// Weights needn't add up to 1, but their sum must not be 0. With 0.5 on the deck and 1.5 free, the
// free share is 0.75.
float GetShare(const Limb& limb, Anchor anchor) {
    float total = 0;
    for (const glm::vec4& place : limb.places) total += place.w;
    return limb.places[anchor].w / total;
}

/// The rotation whose X runs along a bone and whose Z is the axis of its hinge.
quat MakeBoneFrame(Vec3 along, Vec3 hinge) {
    // Both directions must be of unit length and at right angles, or the matrix is no rotation.
    return glm::quat_cast(glm::mat3(along, glm::cross(hinge, along), hinge));
}

struct TwoBones {
    Bone upper;
    Bone lower;
    float lowerLength;
    Vec3 bindBend;  ///< Where the joint would point if it bent in the bind pose.

    float GetReach() const { return (GetLength(upper, lower) + lowerLength) * kLongestReach; }
};

TwoBones GetLeg(Side side) {
    return {OnSide(kLeftThigh, side), OnSide(kLeftShin, side), GetLength(kLeftShin, kLeftFoot), kAxisZ};
}

// The palm's length counts as part of the forearm, so that the palm and not the wrist arrives at
// the target. Elbows bend backwards, where knees bend forwards.
TwoBones GetArm(Side side) {
    return {OnSide(kLeftUpperArm, side), OnSide(kLeftForearm, side), GetLength(kLeftForearm, kLeftHand) + kPalmLength,
            -kAxisZ};
}

/// Works in the figure's space: the rider's, before the pose's turn and shift.
class CSolver {
public:
    explicit CSolver(const Pose& pose);

    std::vector<NodePose> Solve();

private:
    void PlaceTorso();
    void HelpHandsReach();
    void HelpFeetReach();
    void PlaceLeg(Side side);
    void PlaceArm(Side side);
    void Bend(const TwoBones& bones, Vec3 target, Vec3 bend);
    /// Gives a bone its turn away from the bind pose, at the end of its parent.
    void Place(Bone bone, const quat& turn);
    Vec3 GetJoint(Bone bone) const;

    Vec3 Locate(const Limb& limb, Side side, const NodePose& freeFrame) const;
    Vec3 GetPalmTarget(Side side) const;
    Vec3 GetAnkleTarget(Side side) const;
    quat GetPlantedFootTurn(Side side) const;
    std::vector<NodePose> ToLocalPoses() const;

    // A reference, so the pose must outlive the solver.
    const Pose& m_pose;
    NodePose m_figure;  ///< In the model's space.
    quat m_lean;
    // Has no entry for kFree, whose frame depends on the limb and moves with the torso. Locate is
    // given that one separately, and kFree must stay behind the other anchors in the enum.
    std::array<NodePose, kFree> m_anchors;
    Vec3 m_hips;
    quat m_stoop = kNoTurn;
    /// Each placed bone's position, and its turn away from the bind pose.
    std::array<std::optional<NodePose>, kBoneCount> m_bones;
};

CSolver::CSolver(const Pose& pose) : m_pose(pose) {
    const quat turn = ToRotation(pose.turn);
    // Turns about kTurnCentre instead of the origin: the centre itself ends up displaced by the
    // shift alone.
    const NodePose inRiderSpace{turn, kTurnCentre + pose.shift - turn * kTurnCentre};
    m_figure = NodePose{ToRotation({0, pose.facing, 0})} * inRiderSpace;

    // A lean is about the model's origin and axes, however the figure is turned.
    const auto getLean = [&](float ahead, float sideways) {
        // Goes out to the model's space, leans there and comes back, which expresses the lean in
        // the figure's space.
        return Inverse(m_figure) * NodePose{ToRotation({ahead, 0, sideways})} * m_figure;
    };
    m_lean = getLean(pose.leanAhead, pose.lean).rotation;
    m_hips = Apply(getLean(pose.leanAhead, pose.lean), pose.hips);

    const NodePose deck{ToRotation(pose.tilt), GetBindPosition(kBoard) + pose.deck};
    // The board leans only sideways: of a lean of 20 degrees it takes 9, and of leanAhead nothing.
    m_anchors[kOnDeck] = getLean(0, pose.lean * kBoardLeanShare) * deck;
    // The toss stands on the left, so it moves along the figure's axes. The spin stands on the
    // right, so it turns the board about its own.
    m_anchors[kOnBoard] = NodePose{kNoTurn, pose.toss} * m_anchors[kOnDeck] * NodePose{ToRotation(pose.spin)};
    // Undoes turn and shift but not the facing, so ground places are still given along the rider's
    // axes.
    m_anchors[kOnGround] = Inverse(inRiderSpace);
}

std::vector<NodePose> CSolver::Solve() {
    PlaceTorso();
    for (int pass = 0; pass < kReachPasses; ++pass) {
        HelpHandsReach();
        HelpFeetReach();
    }
    // The limbs come last because they start from shoulders and hips that the passes above still
    // move.
    for (const Side side : {kLeft, kRight}) {
        PlaceLeg(side);
        PlaceArm(side);
    }
    // The board is modelled along Z.
    m_bones[kBoard] = m_anchors[kOnBoard] * NodePose{ToRotation({0, 90, 0})};
    return ToLocalPoses();
}

// Rebuilds the whole torso from m_hips and m_stoop, so it has to run again after either changes.
// The pelvis takes half of the stoop and the chest all of it.
void CSolver::PlaceTorso() {
    const quat halfStoop = glm::slerp(kNoTurn, m_stoop, 0.5f);
    const quat pelvis = m_lean * ToRotation(m_pose.pelvis);
    // Takes back 80% of the lean above the pelvis: when the figure leans by 20 degrees, the chest
    // keeps 4.
    const quat recoil = glm::slerp(kNoTurn, glm::conjugate(m_lean), kSpineLeanShare);
    const quat chest = m_stoop * recoil * pelvis * ToRotation(m_pose.spine);

    m_bones[kPelvis] = {halfStoop * pelvis, m_hips};
    Place(kSpine, glm::slerp(m_bones[kPelvis]->rotation, chest, 0.5f));
    Place(kChest, chest);
    // The neck takes 40% of the head's angles. Both are measured from the chest, so the shares
    // don't add up.
    Place(kNeck, chest * ToRotation(m_pose.head * 0.4f));
    Place(kHead, chest * ToRotation(m_pose.head));
    for (const Side side : {kLeft, kRight}) Place(OnSide(kLeftCollar, side), chest);
}

void CSolver::HelpHandsReach() {
    Vec3 shift{0};
    Vec3 stoop{0};
    for (const Side side : {kLeft, kRight}) {
        const TwoBones arm = GetArm(side);
        const Vec3 way = GetPalmTarget(side) - GetJoint(arm.upper);
        // Negative while the target is within reach, and nil for a wholly free hand; neither may
        // move the body. A hand 10 short pulls the hips by 3 and stoops the torso by at most 0.09
        // radians, about 5 degrees.
        const float shortfall = (glm::length(way) - arm.GetReach()) * (1 - GetShare(m_pose.hands[side], kFree));
        if (shortfall <= 0) continue;
        const Vec3 pull = glm::normalize(way) * shortfall;
        shift += pull * kShiftPerShortfall;
        stoop += glm::cross(glm::normalize(GetJoint(arm.upper) - m_hips), pull) * kStoopPerShortfall;
    }
    m_hips += shift;
    // A quaternion of 1 and half the rotation vector approximates a small turn. It isn't of unit
    // length, hence the normalizing.
    m_stoop = glm::normalize(quat(1, stoop / 2.0f) * m_stoop);
    PlaceTorso();
}

// Unlike the hands, a planted foot pulls the hips by its full shortfall. It runs after them in
// each pass, so the feet have the last word.
void CSolver::HelpFeetReach() {
    for (const Side side : {kLeft, kRight}) {
        const TwoBones leg = GetLeg(side);
        const Vec3 way = GetAnkleTarget(side) - GetJoint(leg.upper);
        const float shortfall = (glm::length(way) - leg.GetReach()) * (1 - GetShare(m_pose.feet[side], kFree));
        if (shortfall > 0) m_hips += glm::normalize(way) * shortfall;
        // Lets the second leg be measured from the hips as the first has left them. The rest of
        // the torso catches up below.
        m_bones[kPelvis]->translation = m_hips;
    }
    PlaceTorso();
}

void CSolver::PlaceLeg(Side side) {
    const TwoBones leg = GetLeg(side);
    const Vec3 target = GetAnkleTarget(side);
    const Vec3 hinge = m_bones[kPelvis]->rotation * ToRotation({0, m_pose.knees * Outwards(side).x, 0}) * kAxisX;
    // With the leg pointing down and the hinge to the left, this product points forwards, and so
    // does the knee. `knees` turns the hinge, mirrored so that both knees go outwards.
    Bend(leg, target, glm::cross(target - GetJoint(leg.upper), hinge));

    // By way of the pelvis: a foot kicked up behind is half a turn from a planted one, and could go round either way.
    const float free = GetShare(m_pose.feet[side], kFree);
    const quat& pelvis = m_bones[kPelvis]->rotation;
    const quat hanging = glm::conjugate(pelvis) * m_bones[leg.lower]->rotation * ToRotation({kHangingFoot, 0, 0});
    Place(OnSide(kLeftFoot, side),
          glm::slerp(GetPlantedFootTurn(side), pelvis, free) * glm::slerp(kNoTurn, hanging, free));
}

void CSolver::PlaceArm(Side side) {
    const TwoBones arm = GetArm(side);
    const Vec3 target = GetPalmTarget(side);
    const quat& chest = m_bones[kChest]->rotation;
    const quat carry(glm::normalize(chest * (kRestArm * Outwards(side))), glm::normalize(target - GetJoint(arm.upper)));
    Bend(arm, target, carry * chest * (kRestElbow * Outwards(side)));

    const quat hand = m_bones[arm.lower]->rotation;
    const float curl = glm::mix(kGrippingFingers, kRelaxedFingers, GetShare(m_pose.hands[side], kFree));
    Place(OnSide(kLeftHand, side), hand);
    // Half free, the fingers curl by 47.5 degrees, midway between gripping and relaxed.
    Place(OnSide(kLeftFingers, side), hand * ToRotation({0, 0, -curl * Outwards(side).x}));
}

// Finds the joint by the law of cosines and turns both bones to meet there. The target must not
// coincide with the upper joint, nor `bend` run along the way to it, or the hinge has no
// direction.
void CSolver::Bend(const TwoBones& bones, Vec3 target, Vec3 bend) {
    const float upper = GetLength(bones.upper, bones.lower);
    const float lower = bones.lowerLength;
    const Vec3 way = target - GetJoint(bones.upper);
    const Vec3 along = glm::normalize(way);
    const Vec3 hinge = glm::normalize(glm::cross(along, bend));
    // Keeps the triangle solvable: a target too near or too far is only aimed at. The margins at
    // both ends also keep the root below from going negative.
    const float span = std::clamp(glm::length(way), std::abs(upper - lower) + 1, bones.GetReach());

    // With two bones of 40 and a span of 64, the joint lies 32 along the way and 24 to the side.
    const float jointAlong = (span * span + upper * upper - lower * lower) / (2 * span);
    const Vec3 joint =
        along * jointAlong + glm::cross(hinge, along) * std::sqrt(upper * upper - jointAlong * jointAlong);

    const Vec3 bindAlong = glm::normalize(GetBindPosition(bones.lower) - GetBindPosition(bones.upper));
    // Undoes the bind direction before the new one is applied. One frame serves both bones, which
    // takes them to lie in line in the bind pose.
    const quat fromBind = glm::conjugate(MakeBoneFrame(bindAlong, glm::cross(bindAlong, bones.bindBend)));
    Place(bones.upper, MakeBoneFrame(glm::normalize(joint), hinge) * fromBind);
    Place(bones.lower, MakeBoneFrame(glm::normalize(along * span - joint), hinge) * fromBind);
}

void CSolver::Place(Bone bone, const quat& turn) {
    m_bones[bone] = {turn, GetJoint(bone)};
}

// The parent must have been placed already, for its entry is read unchecked. The offset is that of
// the bind pose, so bones never stretch.
Vec3 CSolver::GetJoint(Bone bone) const {
    const int parent = GetSkeleton()[bone].parent;
    return Apply(*m_bones[parent], GetBindPosition(bone) - GetBindPosition(parent));
}

Vec3 CSolver::Locate(const Limb& limb, Side side, const NodePose& freeFrame) const {
    const auto weigh = [](const NodePose& frame, glm::vec4 place) {
        // The place's coordinates already carry its weight, so only the translation is multiplied
        // by w. Halfway from Ground(10, 0, 0) to another anchor, the ground's entry is (5, 0, 0)
        // with w 0.5, and the division by the summed w restores the scale.
        return glm::vec4(frame.rotation * Vec3(place) + frame.translation * place.w, place.w);
    };
    glm::vec4 sum = weigh(freeFrame, limb.places[kFree] * glm::vec4(Outwards(side), 1));
    for (const Anchor anchor : {kOnDeck, kOnBoard, kOnGround}) sum += weigh(m_anchors[anchor], limb.places[anchor]);
    return Vec3(sum) / sum.w;
}

Vec3 CSolver::GetPalmTarget(Side side) const {
    const Limb& hand = m_pose.hands[side];
    const float outstretched = std::max(hand.places[kFree].x, 0.0f) / GetArm(side).GetReach();
    // Raises free arms held out sideways for balance: at a lean of 10 degrees, a hand out at half
    // the arm's reach rises by 14.
    const float lift = glm::length(Vec2(m_pose.lean, m_pose.leanAhead)) * kHandLiftPerDegree * outstretched;
    return Locate(hand, side, {m_bones[kChest]->rotation, GetJoint(GetArm(side).upper)}) + kAxisY * lift;
}

Vec3 CSolver::GetAnkleTarget(Side side) const {
    const Limb& foot = m_pose.feet[side];
    // An anchored place is that of the sole, so the ankle is offset from it. A free place is that
    // of the ankle itself, and the offset fades out with the free share.
    return Locate(foot, side, {m_bones[kPelvis]->rotation, GetJoint(GetLeg(side).upper)}) +
           GetPlantedFootTurn(side) * kAnkleFromSole * (1 - GetShare(foot, kFree));
}

quat CSolver::GetPlantedFootTurn(Side side) const {
    const Limb& foot = m_pose.feet[side];
    const quat onBoard =
        glm::slerp(m_anchors[kOnDeck].rotation, m_anchors[kOnBoard].rotation, GetShare(foot, kOnBoard));
    return glm::slerp(onBoard, m_anchors[kOnGround].rotation, GetShare(foot, kOnGround)) * ToRotation(foot.angles);
}

std::vector<NodePose> CSolver::ToLocalPoses() const {
    const auto getInModel = [&](int bone) {
        if (bone == kRoot) return NodePose();
        // m_bones holds only the turn away from the bind pose, so the bind rotation is put back on
        // the right.
        return m_figure * *m_bones[bone] * NodePose{kit::ToPose(GetBindMatrix(bone)).rotation};
    };
    std::vector<NodePose> poses;
    for (const Node& node : GetSkeleton()) {
        NodePose& pose = poses.emplace_back(kit::ToPose(node.matrix));
        // A bone that was never placed keeps its bind pose.
        if (!m_bones[node.id]) continue;
        const NodePose local = Inverse(getInModel(node.parent)) * getInModel(node.id);
        pose.rotation = glm::normalize(local.rotation);
        // Only bones directly under the root travel. The others keep their bind offset from the
        // parent, and with it their length.
        if (node.parent == kRoot) pose.translation = local.translation;
    }
    return poses;
}

}  // namespace

std::vector<NodePose> SolvePose(const Pose& pose) {
    return CSolver(pose).Solve();
}

}  // namespace datagen::motion
