// CClump: the skeleton, its poses, and the frames and modifiers that are tied to it.
#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "engine/render/core/core.h"
#include "engine/render/core/frame.h"
#include "engine/render/core/kit_math.h"
#include "engine/render/model/bone_mirror.h"
#include "engine/render/model/clump.h"
#include "engine/render/model/hierarchy_update.h"
#include "engine/render/model/iskeletal_modifier.h"
#include "engine/render/utility/irender_utility_mgr.h"
#include "platform/kit/anim/interpolator.h"
#include "platform/kit/atomic.h"
#include "platform/kit/clump.h"
#include "platform/kit/geometry.h"
#include "platform/kit/hierarchy.h"
#include "platform/kit/skin.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

/// The first entry of `chain` whose node's parent is not the entry before it, as far as the chain names nodes. Asked
/// only where contracts are checked.
[[maybe_unused]] std::optional<size_t> FindBrokenLink(const kit::CHierarchy& skeleton, std::span<const int32_t> chain) {
    const auto isNode = [&](int32_t node) { return node >= 0 && node < skeleton.GetNodeCount(); };
    // Chains of no or one entry pass. If nodes 1 and 3 are both children of node 0, the chain 0,
    // 1, 3 answers 2, because the parent of 3 is not 1.
    for (size_t i = 1; i < chain.size() && isNode(chain[i - 1]) && isNode(chain[i]); ++i) {
        if (skeleton.GetParentIndex(chain[i]) != chain[i - 1]) return i;
    }
    return std::nullopt;
}

/// Searches below `parent`, depth first. A match ends the walk of its siblings only, and the last one met wins.
template <class Predicate>
kit::CFrame* FindFrameBelow(const kit::CFrame& parent, const Predicate& matches) {
    // `parent` itself is not tested, so FindNodeFrame tests the root before it calls this.
    kit::CFrame* found = nullptr;
    for (const auto& child : parent.GetChildren()) {
        if (matches(*child)) return child.get();
        if (kit::CFrame* below = FindFrameBelow(*child, matches)) found = below;
    }
    return found;
}

/// The turn that takes the mirror image of a node's partner to the node's own rest rotation.
glm::quat MirrorCorrection(const kit::CInterpolator& restPose, int node) {
    const glm::quat partner = GetRemappedFrame(restPose, node, 0).rotation;
    // Keeping w and x while negating y and z mirrors a rotation across the plane x = 0.
    const glm::quat mirrored(partner.w, partner.x, -partner.y, -partner.z);
    // For unit rotations the conjugate is the inverse, so `mirrored` times the result gives back
    // the node's rest rotation. It is the identity where the two sides are exact mirror images.
    return glm::conjugate(mirrored) * restPose.GetPoses()[node].rotation;
}

}  // namespace

// Takes the skeleton from a frame below the clump's own one. If none carries a hierarchy,
// m_skeleton and the atomics stay as they are.
void CClump::BindSkeleton(const kit::CClump& clump) {
    const kit::CFrame* root =
        FindFrameBelow(*clump.GetFrame(), [](const kit::CFrame& frame) { return frame.GetHierarchy() != nullptr; });
    if (!root) return;
    m_skeleton = root->GetHierarchy();
    m_skeleton->SetFlags(m_skeleton->GetFlags() | kit::kHierarchyUpdateOwnMatrices |
                         kit::kHierarchyUpdateWorldMatrices);
    // All atomics are given the one skeleton, so a single update of its matrices serves them all.
    for (const auto& atomic : clump.GetAtomics()) atomic->SetHierarchy(m_skeleton);
    m_skeleton->Attach();
}

int32_t CClump::GetNodeIndex(int32_t nodeId) const {
    return m_skeleton ? m_skeleton->FindNodeIndex(nodeId) : kit::CHierarchy::kNoNode;
}

kit::CFrame* CClump::FindNodeFrame(int32_t nodeId) const {
    if (!m_frame || nodeId == kit::CFrame::kNoNodeId) return nullptr;
    kit::CFrame& root = *m_frame->GetRwFrame();
    const auto hasId = [nodeId](const kit::CFrame& frame) { return frame.GetNodeId() == nodeId; };
    return hasId(root) ? &root : FindFrameBelow(root, hasId);
}

// Found frames are remembered by id and the same wrapper is answered from then on. Failures are
// not remembered, so a later call searches again.
OrmoPtr<IFrame> CClump::GetNodeFrame(int32_t nodeId) {
    if (const auto known = m_nodeFrames.find(nodeId); known != m_nodeFrames.end()) return known->second;

    kit::CFrame* frame = nullptr;
    if (!m_skeleton) {
        frame = FindNodeFrame(nodeId);
    } else if (const int32_t index = GetNodeIndex(nodeId); index != kit::CHierarchy::kNoNode) {
        // The skeleton learns its node frames here, on first demand. BuildCurrentPose and
        // HideNodeAtomic read them from the skeleton and pass over nodes that have none.
        if (!m_skeleton->GetNodeFrame(index)) m_skeleton->SetNodeFrame(index, FindNodeFrame(nodeId));
        frame = m_skeleton->GetNodeFrame(index);
    }
    if (!frame) return nullptr;
    return m_nodeFrames[nodeId] = CFrame::Wrap(frame->shared_from_this());
}

// With a skeleton `node` is an index into it; without one it is a node id that is looked up among
// the frames. The answer points at the live matrix, so it shows later updates and must not outlive
// its owner.
const CMatrix* CClump::GetNodeMatrix(int32_t node) const {
    if (m_skeleton)
        return node >= 0 && node < m_skeleton->GetNodeCount() ? &ViewAsMatrix(m_skeleton->GetMatrices()[node])
                                                              : nullptr;
    const kit::CFrame* frame = FindNodeFrame(node);
    return frame ? &ViewAsMatrix(frame->GetStoredWorldMatrix()) : nullptr;
}

void CClump::SetBindPose() {
    if (!m_skeleton || !GetKitClump()) return;
    const kit::CSkin* skin = nullptr;
    for (const auto& atomic : GetKitClump()->GetAtomics()) {
        // With several skinned atomics, the last skin is used.
        if (atomic->GetGeometry() && atomic->GetGeometry()->GetSkin()) skin = atomic->GetGeometry()->GetSkin().get();
    }
    if (!skin) return;

    const std::span<kit::Matrix> matrices = m_skeleton->GetMatrices();
    // Skin and skeleton may differ in size. Nodes beyond the shorter of the two keep their
    // matrices.
    for (size_t node = 0; node < std::min(matrices.size(), skin->inverseBindMatrices.size()); ++node) {
        // Undoing the inverse bind matrix gives the bind matrix: if it moves a bone by -5, the
        // result places that bone at 5.
        matrices[node] = kit::Inverse(skin->inverseBindMatrices[node]);
    }
}

// An empty chain updates the whole skeleton. Otherwise each entry has to be a child of the one
// before it. A clump without a skeleton only marks its frame dirty.
void CClump::UpdateSkeleton(std::span<const int32_t> chain) {
    if (!m_skeleton) {
        if (m_frame) m_frame->MarkDirty();
        return;
    }
    ORMO_CHECK_MSG(!FindBrokenLink(*m_skeleton, chain), "entry %zu of the chain is no child of the one before it",
                   FindBrokenLink(*m_skeleton, chain).value_or(0));
    uint32_t flags = kSkeletonFromFrames;
    // Outside a transition the pose comes from the frames. During one it does not, and the
    // retarget flag and its height are passed on only if retargeting is on.
    if (m_transition) flags = m_bRetarget ? uint32_t{kSkeletonRetarget} : 0;
    const float height = flags == kSkeletonRetarget ? m_fRetargetHeight : 0;
    if (chain.empty()) {
        UpdateHierarchyMatrices(*m_skeleton, {}, flags, height);
    } else {
        UpdateHierarchyChainMatrices(*m_skeleton, {}, flags, height, chain);
    }
}

void CClump::RefreshSkeleton(std::span<const int32_t> chain) {
    UpdateSkeleton(chain);
}

void CClump::UpdateSkeletonAndLinks() {
    UpdateSkeleton();
    // Must follow the skeleton update, or the followers would lag behind their nodes.
    // AttachFrameToNode has taken them off their parents, so a world matrix can be set as their
    // own.
    for (const auto& [node, follower] : m_frameLinks) follower->SetMatrix(node->GetWorldMatrix());
}

void CClump::SetRetarget(bool retarget) {
    m_bRetarget = retarget;
    // The node frames must keep the model's own bone offsets, which retargeting reads from them.
    if (retarget && m_skeleton) m_skeleton->SetFlags(m_skeleton->GetFlags() & ~kit::kHierarchyUpdateOwnMatrices);
}

std::shared_ptr<kit::CInterpolator> CClump::CreateInterpolator() const {
    return m_skeleton ? std::make_shared<kit::CInterpolator>(m_skeleton->GetNodeCount()) : nullptr;
}

std::shared_ptr<kit::CInterpolator> CClump::BuildCurrentPose() {
    const auto pose = CreateInterpolator();
    if (!pose) return nullptr;
    m_skeleton->Attach();
    for (int node = 0; node < m_skeleton->GetNodeCount(); ++node) {
        // A node without a frame keeps the pose a new interpolator starts with.
        if (const kit::CFrame* frame = m_skeleton->GetNodeFrame(node))
            pose->GetPoses()[node] = kit::ToPose(frame->GetMatrix());
    }
    return pose;
}

// Built once from the node frames as they stand at the first call, then kept: later movement of
// the frames and a later change of copy mode don't alter it. Null while there is no skeleton.
std::shared_ptr<kit::CInterpolator> CClump::BuildReferencePose() {
    if (m_referencePose || !m_skeleton) return m_referencePose;
    const auto current = BuildCurrentPose();
    if (GetPoseCopyMode() == kPoseCopyPlain) return m_referencePose = current;

    m_referencePose = CreateInterpolator();
    for (int node = 0; node < m_skeleton->GetNodeCount(); ++node)
        m_referencePose->GetPoses()[node].rotation = MirrorCorrection(*current, node);
    return m_referencePose;
}

std::shared_ptr<kit::CInterpolator> CClump::GetReferencePose() {
    return BuildReferencePose();
}

void CClump::SetShowSkeleton(bool show) {
    // Rebuilds only when the setting really changes.
    if (std::exchange(m_bShowSkeleton, show) != show) RebuildBoneTable();
}

// The table holds bare pointers to the skeleton and its matrices, so it has to be rebuilt whenever
// m_skeleton changes.
void CClump::RebuildBoneTable() {
    m_boneTable.reset();
    if (!m_bShowSkeleton || !m_skeleton) return;

    m_boneTable = std::make_unique<ClumpBoneTable>();
    m_boneTable->skeleton = m_skeleton.get();
    std::vector<ClumpBoneEntry>& entries = m_boneTable->entries;
    // Sized in full before the loop, because entries point at their parents within this vector and
    // growing it later would break those pointers.
    entries.resize(m_skeleton->GetNodeCount());
    for (int node = 0; node < m_skeleton->GetNodeCount(); ++node) {
        const int parent = m_skeleton->GetParentIndex(node);
        entries[node] = {node, GetNodeMatrix(node), parent == kit::CHierarchy::kNoNode ? nullptr : &entries[parent]};
    }
}

void CClump::DrawBones() const {
    if (!m_boneTable) return;
    const OrmoPtr<IRenderUtilityMgr> shapes = GetSystemPtr<CCore>()->GetRenderUtilityMgr();
    for (const ClumpBoneEntry& bone : m_boneTable->entries) {
        // A root has no parent and draws nothing, so 20 nodes with one root give 19 lines.
        if (bone.parent) shapes->DrawLine(bone.parent->matrix->GetPos(), bone.matrix->GetPos());
    }
}

void CClump::AttachFrameToNode(IFrame* frame, int32_t nodeId) {
    const OrmoPtr<IFrame> node = GetNodeFrame(nodeId);
    if (!node || !frame) return;
    frame->GetRwFrame()->Detach();
    // Repeated links are not filtered. If a frame is tied to two nodes, the later link is applied
    // last and wins, and DetachFrameFromNode removes both.
    m_frameLinks.push_back({node->GetRwFrame(), frame->GetRwFrame()});
}

void CClump::DetachFrameFromNode(IFrame* frame) {
    if (frame)
        std::erase_if(m_frameLinks, [&](const ClumpFrameLink& link) { return link.follower == frame->GetRwFrame(); });
}

void CClump::HideNodeAtomic(int32_t nodeIndex, bool hide) {
    const kit::CFrame* frame = m_skeleton ? m_skeleton->GetNodeFrame(nodeIndex) : nullptr;
    if (!frame || !GetKitClump()) return;
    const auto& atomics = GetKitClump()->GetAtomics();
    // Searched from the back: only the last atomic on the node's frame is switched, and others on
    // that frame keep their flag.
    const auto last = std::find_if(atomics.rbegin(), atomics.rend(),
                                   [&](const auto& atomic) { return atomic->GetFrame().get() == frame; });
    if (last != atomics.rend()) (*last)->SetFlag(kit::kAtomicRender, !hide);
}

int32_t CClump::AttachObject(ISkeletalModifier* modifier) {
    if (!modifier) return -1;
    modifier->Attach(m_skeleton.get(), this);
    // A modifier that is already listed is attached again but not listed twice, and its existing
    // index is answered.
    if (FindAttachedObject(modifier) < 0) m_modifiers.emplace_back(modifier);
    return FindAttachedObject(modifier);
}

void CClump::DetachObject(ISkeletalModifier* modifier) {
    const int32_t index = FindAttachedObject(modifier);
    if (index < 0) return;
    // The last entry fills the gap, so order and indices are not stable: removing index 0 of three
    // moves index 2 to 0. An index from AttachObject holds only until the next removal.
    std::swap(m_modifiers[index], m_modifiers.back());
    m_modifiers.pop_back();
}

int32_t CClump::FindAttachedObject(ISkeletalModifier* modifier) const {
    const auto found = std::ranges::find(m_modifiers, modifier, &OrmoPtr<ISkeletalModifier>::Get);
    return found == m_modifiers.end() ? -1 : static_cast<int32_t>(found - m_modifiers.begin());
}

uint32_t CClump::GetAttachedCount() const {
    return static_cast<uint32_t>(m_modifiers.size());
}

OrmoPtr<ISkeletalModifier> CClump::GetAttached(uint32_t index) const {
    return index < m_modifiers.size() ? m_modifiers[index] : nullptr;
}

void CClump::UpdateAttached() {
    // A modifier with nothing to pose leaves the skeleton as it is.
    for (const auto& modifier : m_modifiers) (void)modifier->Apply();
}

// Runs the modifier once without listing it, so UpdateAttached won't repeat it.
bool CClump::ApplyModifier(ISkeletalModifier* modifier) {
    if (!modifier) return false;
    modifier->Attach(m_skeleton.get(), this);
    return modifier->Apply();
}

}  // namespace ormo
