/*
 * Builds one pose by copying the pose of each part into a run of the output's nodes, beginning at
 * the part's node. Parts are updated and placed in list order, so where two runs overlap the later
 * part wins. A start node belongs to at most one part, which AddPart ensures by replacing.
 */
#include "engine/anim/skeletal/hierarchical_animation_sub.h"

#include <algorithm>

#include "engine/anim/skeletal/remapped_playback.h"

namespace ormo {

void CHierarchicalAnimationSub::Update(float seconds) {
    SetUpdateResult(kAnimNotPlaying);
    for (int index = 0; HasPart(index); ++index) {
        const Part part = m_parts[index];  // A copy: the part's events may change the list.
        part.animation->Update(seconds);
        // Once a part has reported something other than kAnimNotPlaying, later parts can't change
        // the result.
        if (GetUpdateResult() == kAnimNotPlaying) SetUpdateResult(part.animation->GetUpdateResult());
        PlacePose(part);
    }
    AdvanceEventTrack(seconds);
}

void CHierarchicalAnimationSub::PlacePose(const Part& part) {
    kit::CInterpolator* output = GetInterpolator();
    const kit::CInterpolator* pose = part.animation->GetInterpolator();
    // The whole run must fit: a pose of 30 nodes placed at node 20 needs an output of at least 50.
    // Otherwise the part is left out, since the copy would write past the end.
    if (!output || !pose || static_cast<size_t>(part.node) + pose->GetNodeCount() > output->GetNodeCount()) return;
    std::ranges::copy(pose->GetPoses(), output->GetPoses().begin() + part.node);
}

int CHierarchicalAnimationSub::AddPart(IAnimation* animation, int node) {
    const auto hierarchical = QueryPtr<IHierarchicalAnimationBase>(animation);
    const auto keyframed = QueryPtr<IHierarchicalAnimation>(animation);
    // Must come before the search below, because the list holds nodes that are already remapped.
    if (keyframed && keyframed->IsRemapped()) node = GetRemappedNode(node);
    if (!hierarchical || animation == this || node < 0) return kNoAnimationPart;

    // A node that isn't found gives the list's size, which becomes a valid index once the empty
    // part is appended. A node that is found keeps its index and gets the new animation.
    const auto index = static_cast<int>(std::ranges::find(m_parts, node, &Part::node) - m_parts.begin());
    if (!HasPart(index)) m_parts.emplace_back();
    m_parts[index] = {hierarchical, node};
    return index;
}

void CHierarchicalAnimationSub::RemovePart(int index) {
    if (HasPart(index)) m_parts.erase(m_parts.begin() + index);
}

void CHierarchicalAnimationSub::SetPartData(int index, IAnimationData* data) {
    if (HasPart(index)) Restart(*m_parts[index].animation, data);
}

}  // namespace ormo
