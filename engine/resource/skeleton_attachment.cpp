/*
 * Copies one model part onto a target model's skeleton. The search walks the target's frame tree
 * for the frame that carries the hierarchy, the part's own frame supplies the node id, and the
 * copy is hung on the bone found under that id.
 */
#include "engine/resource/skeleton_attachment.h"

#include "platform/kit/atomic.h"
#include "platform/kit/clump.h"
#include "platform/kit/frame.h"
#include "platform/kit/hierarchy.h"

namespace ormo {
namespace {

/// The first frame below `frame`, depth first, that carries a skeleton.
const kit::CFrame* FindSkeletonFrame(const kit::CFrame& frame) {
    // The frame passed in is not tested itself, only those below it.
    for (const auto& child : frame.GetChildren()) {
        if (child->GetHierarchy()) return child.get();
        if (const kit::CFrame* found = FindSkeletonFrame(*child)) return found;
    }
    return nullptr;
}

}  // namespace

bool AttachAtomicToSkeleton(const kit::CAtomic& part, kit::CClump& target) {
    const kit::CFrame* skeletonFrame = target.GetFrame() ? FindSkeletonFrame(*target.GetFrame()) : nullptr;
    if (!skeletonFrame || !part.GetFrame()) return false;

    kit::CHierarchy& skeleton = *skeletonFrame->GetHierarchy();
    skeleton.Attach();
    kit::CFrame* bone = skeleton.GetNodeFrame(skeleton.FindNodeIndex(part.GetFrame()->GetNodeId()));
    if (!bone) return false;

    // Cloning waits until the bone is known, so a failed lookup adds no atomic to the target.
    auto copy = part.Clone();
    copy->SetFrame(bone->shared_from_this());
    target.AddAtomic(std::move(copy));
    return true;
}

}  // namespace ormo
