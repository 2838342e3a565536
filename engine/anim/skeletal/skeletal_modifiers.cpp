/*
 * Changes a skeleton's current pose: one modifier copies a matrix into one node, the other bends a
 * two-bone limb so that its end reaches a target. Both check that the skeleton is still attached
 * and posed, refresh the bone matrices along the node chain, and write their result to the
 * interpolator's poses. A pose write leaves the matrices behind, so a later step that reads them
 * has to refresh them first. Init comes before Attach, because it drops any attachment and sets
 * the nodes that Attach uses.
 */
#include "engine/anim/skeletal/skeletal_modifiers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/core/kit_math.h"
#include "engine/render/model/iclump.h"
#include "platform/kit/anim/interpolator.h"
#include "platform/kit/frame.h"
#include "platform/kit/hierarchy.h"

namespace ormo {
namespace {

using kit::Vec3;

// A vector shorter than this has no direction worth trusting. It serves for centimetres and for sines alike.
constexpr float kNoLength = 1e-5f;

Vec3 GetBonePosition(const kit::CHierarchy& skeleton, int node) {
    return Vec3(skeleton.GetMatrices()[node][kit::kPosition]);
}

kit::NodePose& GetPose(kit::CHierarchy& skeleton, int node) {
    return skeleton.GetInterpolator()->GetPoses()[node];
}

/// `world` as seen from a node's bone.
kit::NodePose RelativeToBone(const CMatrix& world, const kit::CHierarchy& skeleton, int node) {
    return kit::ToPose(kit::Concat(ToKit(world), kit::Inverse(skeleton.GetMatrices()[node])));
}

// A root node hangs from the skeleton's frame, unless kHierarchyLocalSpace leaves the frame out of
// the bone matrices.
kit::Matrix GetParentMatrix(const kit::CHierarchy& skeleton, int node) {
    const int parent = skeleton.GetParentIndex(node);
    if (parent != kit::CHierarchy::kNoNode) return skeleton.GetMatrices()[parent];
    const kit::CFrame* frame = skeleton.GetParentFrame();
    return frame && !(skeleton.GetFlags() & kit::kHierarchyLocalSpace) ? frame->GetWorldMatrix() : kit::kIdentity;
}

Vec3 UnitOr(const Vec3& vector, const Vec3& fallback) {
    const float length = glm::length(vector);
    return length > kNoLength ? vector / length : fallback;
}

// A direction along y has no cross product with y, but x is then perpendicular to it.
Vec3 AnyPerpendicular(const Vec3& direction) {
    return UnitOr(glm::cross(direction, Vec3(0, 1, 0)), Vec3(1, 0, 0));
}

/// Between unit vectors. Unlike an arc cosine it keeps its precision near 0, where a limb at rest is.
float AngleBetween(const Vec3& a, const Vec3& b) {
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b));
}

/// Turns a node, after its own rotation, about an axis given in the space of the bone matrices.
void TurnNode(kit::CHierarchy& skeleton, int node, const Vec3& axis, float radians) {
    // Poses are relative to the parent, so the axis goes into the parent's space. It is normalised
    // again because a scaled parent would change its length.
    const Vec3 localAxis = UnitOr(kit::TransformVector(axis, kit::Inverse(GetParentMatrix(skeleton, node))), axis);
    glm::quat& rotation = GetPose(skeleton, node).rotation;
    rotation = glm::angleAxis(radians, localAxis) * rotation;
}

}  // namespace

std::span<const int> CSkeletalModifierImpl::GetEndNode() const {
    // Starts at the parent of the first attached node. With ancestors 0, 1, 4 and nodes 7, 8, 9,
    // m_uChainStart is 3 and the result is 4, 7, 8, 9.
    return GetNodeChain().subspan(HasAncestors() ? m_uChainStart - 1 : 0);
}

void CSkeletalModifierImpl::AttachWithChain(kit::CHierarchy* hierarchy, IClump* clump, std::span<const int> nodes) {
    // Both are set before the chain, because SetNodeChain finds the ancestors through GetSkeleton.
    m_pHierarchy = hierarchy;
    m_clump = clump;
    SetNodeChain(nodes);
}

void CSkeletalModifierImpl::SetNodeChain(std::span<const int> nodes) {
    m_chain.clear();
    const kit::CHierarchy* skeleton = GetSkeleton();
    if (skeleton && !nodes.empty()) {
        // Only the first node's ancestors are looked up, nearest first, and the reversal below
        // puts the root in front. Gaps between the given nodes are not filled.
        for (int node = skeleton->GetParentIndex(nodes.front()); node != kit::CHierarchy::kNoNode;
             node = skeleton->GetParentIndex(node)) {
            m_chain.push_back(node);
        }
    }
    std::ranges::reverse(m_chain);
    m_uChainStart = m_chain.size();
    m_chain.insert(m_chain.end(), nodes.begin(), nodes.end());
}

void CSkeletalModifierImpl::Reset(uint32_t flags) {
    m_uFlags = flags;
    m_pHierarchy = nullptr;
    m_clump.Reset();
}

kit::CHierarchy* CSkeletalModifierImpl::GetSkeleton() const {
    // The raw pointer is only compared until the clump confirms it, so a skeleton that is gone is
    // not touched.
    const OrmoPtr<IClump> clump = m_clump.Lock();
    return clump && clump->GetSkeleton() == m_pHierarchy ? m_pHierarchy : nullptr;
}

kit::CHierarchy* CSkeletalModifierImpl::GetPosedSkeleton(std::span<const int> nodes) const {
    kit::CHierarchy* skeleton = GetSkeleton();
    if (!skeleton || !skeleton->GetInterpolator()) return nullptr;
    const auto count =
        std::min(std::ssize(skeleton->GetMatrices()), std::ssize(skeleton->GetInterpolator()->GetPoses()));
    return std::ranges::all_of(nodes, [&](int node) { return node >= 0 && node < count; }) ? skeleton : nullptr;
}

// Call only after GetPosedSkeleton has succeeded, as the clump must be alive here.
void CSkeletalModifierImpl::RefreshMatrices(std::span<const int> chain) const {
    // A chain's first node is taken as it stands, so a modifier that moves the root needs the whole skeleton done.
    m_clump.Lock()->RefreshSkeleton(HasAncestors() ? chain : std::span<const int>());
}

bool CBoneTransformModifier::Init(int node, uint32_t flags, const CMatrix* source) {
    Reset(flags);
    m_iNode = node;
    m_pSource = source;
    return true;
}

void CBoneTransformModifier::Attach(kit::CHierarchy* hierarchy, IClump* clump) {
    AttachWithChain(hierarchy, clump, std::array{m_iNode});
}

bool CBoneTransformModifier::Apply() {
    kit::CHierarchy* skeleton = GetPosedSkeleton(std::array{m_iNode});
    if (!skeleton || !m_pSource) return false;
    RefreshMatrices(GetNodeChain());

    const kit::NodePose wanted =
        HasAncestors() ? RelativeToBone(*m_pSource, *skeleton, GetEndNode().front()) : kit::ToPose(ToKit(*m_pSource));
    kit::NodePose& pose = GetPose(*skeleton, m_iNode);
    if (GetFlags() & kModifyPosition) pose.translation = wanted.translation;
    if (GetFlags() & kModifyRotation) pose.rotation = wanted.rotation;
    return true;
}

bool CIkModifier::Init(int root, int middle, int end, uint32_t flags, CMatrix* target) {
    Reset(flags);
    m_fWeight = m_fTargetWeight = 1;
    m_fBlendTimeLeft = 0;
    m_iRoot = root;
    m_iMiddle = middle;
    m_iEnd = end;
    m_fUpperLength = m_fLowerLength = 0;
    m_ownTarget.SetIdentity();
    m_pTarget = target ? target : &m_ownTarget;
    return true;
}

void CIkModifier::Attach(kit::CHierarchy* hierarchy, IClump* clump) {
    // Compared before AttachWithChain replaces the old skeleton. Attaching to the same one keeps
    // the measured lengths.
    if (hierarchy != GetSkeleton()) m_fUpperLength = m_fLowerLength = 0;
    AttachWithChain(hierarchy, clump, std::array{m_iRoot, m_iMiddle, m_iEnd});
}

void CIkModifier::BlendTo(float weight, float seconds) {
    // A repeated request doesn't slow a blend under way: with 0.2 s left towards 1, BlendTo(1,
    // 0.5) is ignored.
    if (weight == m_fTargetWeight && seconds >= m_fBlendTimeLeft) return;
    m_fTargetWeight = weight;
    m_fBlendTimeLeft = seconds;
    if (seconds <= 0) m_fWeight = weight;
}

void CIkModifier::Update(float seconds) {
    if (m_fBlendTimeLeft <= 0) return;
    // Taking the step's share of the time left gives a steady rate: from 0 to 1 with 0.4 s left,
    // steps of 0.1 s give 0.25, then 0.5. The cap lands a long last step on the target.
    m_fWeight += std::min(seconds / m_fBlendTimeLeft, 1.0f) * (m_fTargetWeight - m_fWeight);
    m_fBlendTimeLeft -= seconds;
}

bool CIkModifier::Apply() {
    kit::CHierarchy* skeleton = GetPosedSkeleton(std::array{m_iRoot, m_iMiddle, m_iEnd});
    if (!skeleton) return false;
    RefreshMatrices(GetNodeChain());
    if (!MeasureBones(*skeleton)) return false;

    if (GetFlags() & kModifyPosition) Reach(*skeleton);
    if (GetFlags() & kModifyRotation) OrientEnd(*skeleton);
    return true;
}

bool CIkModifier::MeasureBones(const kit::CHierarchy& skeleton) {
    const auto measured = [this] { return m_fUpperLength > 0 && m_fLowerLength > 0; };
    // Measured once and then kept. A zero length is measured again at the next Apply.
    if (!measured()) {
        const Vec3 middle = GetBonePosition(skeleton, m_iMiddle);
        m_fUpperLength = glm::distance(middle, GetBonePosition(skeleton, m_iRoot));
        m_fLowerLength = glm::distance(GetBonePosition(skeleton, m_iEnd), middle);
    }
    return measured();
}

void CIkModifier::Reach(kit::CHierarchy& skeleton) {
    const auto position = [&](int node) { return GetBonePosition(skeleton, node); };
    const Vec3 root = position(m_iRoot);
    // Weight 0 aims at where the end already is, and so leaves the limb alone.
    const Vec3 wanted = glm::mix(position(m_iEnd), ToKit(m_pTarget->GetPos()), std::min(m_fWeight, 1.0f));
    const float fullDistance = glm::distance(wanted, root);
    if (!(fullDistance > kNoLength)) return;
    const Vec3 aim = (wanted - root) / fullDistance;
    // A target out of reach gets a straight limb that points at it.
    const float distance = std::min(fullDistance, m_fUpperLength + m_fLowerLength);

    // Swing the upper bone until it stands off the aim by the triangle's angle, on the side to which the joint bends.
    const float cosine = (m_fUpperLength * m_fUpperLength + distance * distance - m_fLowerLength * m_fLowerLength) /
                         (2 * m_fUpperLength * distance);
    // By the law of cosines, bones of 30 and 40 at distance 50 give 0.6, about 53 degrees. Bones
    // of 30 and 10 at distance 10 give 1.5, which is no triangle, and the clamp makes that 0
    // degrees.
    const float standOff = std::acos(std::clamp(cosine, -1.0f, 1.0f));
    const Vec3 upper = UnitOr(position(m_iMiddle) - root, aim);
    const Vec3 bend = glm::cross(upper, UnitOr(position(m_iEnd) - position(m_iMiddle), upper));
    // When the upper bone already lies along the aim, the limb's own bend supplies the axis, and
    // for a straight limb any perpendicular will do.
    const Vec3 swingAxis = UnitOr(glm::cross(upper, aim), UnitOr(bend, AnyPerpendicular(upper)));
    // The first angle alone would lay the upper bone on the aim. If the joint bends the same way
    // round the axis, the bone stops short by the stand-off, otherwise it goes past.
    const float swing = AngleBetween(upper, aim) + (glm::dot(bend, swingAxis) > 0 ? -standOff : standOff);
    TurnNode(skeleton, m_iRoot, swingAxis, swing);
    // The next step needs the joint's new position. Nothing above the upper bone moved, so the
    // short chain is enough.
    RefreshMatrices(GetEndNode());

    // Then point the lower bone at the target.
    const Vec3 middle = position(m_iMiddle);
    const Vec3 lower = UnitOr(position(m_iEnd) - middle, aim);
    const Vec3 toTarget = UnitOr(root + aim * distance - middle, lower);
    // swingAxis serves when the lower bone points straight away from the target, where the cross
    // product vanishes.
    TurnNode(skeleton, m_iMiddle, UnitOr(glm::cross(lower, toTarget), swingAxis), AngleBetween(lower, toTarget));
}

void CIkModifier::OrientEnd(kit::CHierarchy& skeleton) {
    RefreshMatrices(GetNodeChain());
    GetPose(skeleton, m_iEnd).rotation = HasAncestors() ? RelativeToBone(*m_pTarget, skeleton, m_iMiddle).rotation
                                                        : kit::ToPose(ToKit(*m_pTarget)).rotation;
}

}  // namespace ormo
