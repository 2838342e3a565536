/*
 * Keeps the pose copy mode and the table of bone partners for the whole program, and finds partner
 * nodes and their poses. GetRemappedFrame asks FindPartner, which shifts the node by its base and
 * looks it up with GetRemappedNode. A node out of range falls back to itself, and a missing pose
 * to the identity.
 */
#include "engine/render/model/bone_mirror.h"

#include "platform/kit/anim/interpolator.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

int32_t g_poseCopyMode = kPoseCopyMirrored;
std::span<const int32_t> g_boneRemapTable;

}  // namespace

void SetPoseCopyMode(int32_t mode) {
    ORMO_CHECK_MAIN_THREAD();
    g_poseCopyMode = mode;
}

int32_t GetPoseCopyMode() {
    return g_poseCopyMode;
}

void SetBoneRemapTable(std::span<const int32_t> table) {
    ORMO_CHECK_MAIN_THREAD();
    for (size_t node = 0; platform::kContractsChecked && node < table.size(); ++node) {
        const int32_t partner = table[node];
        // A node without a counterpart passes by naming itself.
        ORMO_CHECK_MSG(partner >= 0 && static_cast<size_t>(partner) < table.size() && table[partner] == int32_t(node),
                       "entry %zu of %zu names %d, which is not its partner", node, table.size(), partner);
    }
    g_boneRemapTable = table;
}

std::span<const int32_t> GetBoneRemapTable() {
    return g_boneRemapTable;
}

int GetRemappedNode(int node) {
    return node >= 0 && node < std::ssize(g_boneRemapTable) ? g_boneRemapTable[node] : node;
}

// With a base of 10, node 2 reads entry 12. If that holds 15 the partner is 5, provided that
// `nodeCount` is at least 6.
int FindPartner(int node, int baseNode, int nodeCount) {
    const int partner = GetRemappedNode(baseNode + node) - baseNode;
    return partner >= 0 && partner < nodeCount ? partner : node;
}

kit::NodePose GetPoseOrIdentity(const kit::CInterpolator& interpolator, int node) {
    const auto poses = interpolator.GetPoses();
    return node >= 0 && node < std::ssize(poses) ? poses[node] : kit::NodePose();
}

kit::NodePose GetRemappedFrame(const kit::CInterpolator& interpolator, int node, int baseNode) {
    return GetPoseOrIdentity(interpolator, FindPartner(node, baseNode, static_cast<int>(interpolator.GetNodeCount())));
}

}  // namespace ormo
