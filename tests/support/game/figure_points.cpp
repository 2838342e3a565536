/*
 * Keeps a fixed table of points on the skater's figure, each an offset from a bone in the bind
 * pose. A caller goes through the table, converts each point to its bone's space and applies that
 * bone's current matrix.
 */
#include "tests/support/game/figure_points.h"

namespace test {
namespace {

namespace rig = datagen::rig;

constexpr float kHalfDeck = rig::kDeckLength / 2, kHalfWidth = rig::kDeckWidth / 2;

// The bind pose holds the arms straight out, the left one to +X.
const FigurePoint kPoints[] = {
    {"left elbow", rig::kLeftForearm, {}},
    {"left wrist", rig::kLeftHand, {}},
    {"left finger tips", rig::kLeftFingers, {rig::kFingerLength, 0, 0}},
    {"right elbow", rig::kRightForearm, {}},
    {"right wrist", rig::kRightHand, {}},
    {"right finger tips", rig::kRightFingers, {-rig::kFingerLength, 0, 0}},
    {"head", rig::kHead, {}},
    {"crown", rig::kCrown, {}},
    {"nose", rig::kBoard, {0, 0, kHalfDeck}},
    {"tail", rig::kBoard, {0, 0, -kHalfDeck}},
    {"left edge", rig::kBoard, {kHalfWidth, 0, 0}},
    {"right edge", rig::kBoard, {-kHalfWidth, 0, 0}},
};

}  // namespace

ormo::CVector3 FigurePoint::GetPlaceOnBone() const {
    // The sum is a point in the model's space, which the inverse bind matrix takes into the
    // bone's.
    const kit::Vec3 place = kit::Inverse(rig::GetBindMatrix(bone)) * glm::vec4(rig::GetBindPosition(bone) + offset, 1);
    return {place.x, place.y, place.z};
}

std::span<const FigurePoint> GetReachingPoints() {
    return kPoints;
}

}  // namespace test
