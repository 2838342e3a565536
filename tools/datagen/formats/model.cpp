/*
 * Builds an engine clump from lists of nodes and parts. ToKitClump hangs the bones and frames
 * under one root, gives the first bone the hierarchy, and then makes an atomic for each part. The
 * tree has to be complete by then, because MakeGeometry reads world matrices from it for the skin
 * and its bounds. EncodeDff reaches ToKitClump through CPackage.
 */
#include "tools/datagen/formats/model.h"

#include <algorithm>

#include "platform/kit/atomic.h"
#include "platform/kit/clump.h"
#include "platform/kit/frame.h"
#include "platform/kit/hierarchy.h"
#include "platform/kit/particles/emitter.h"
#include "tools/datagen/formats/package.h"

namespace datagen {
namespace {

constexpr size_t kMaxBones = 255;
/// Limbs reach beyond the pose in which they were modelled, and must not be culled there.
constexpr float kSkinBoundsMargin = 1.5f;

using Frames = std::vector<std::shared_ptr<kit::CFrame>>;

Frames MakeFrames(std::span<const Node> nodes, kit::CFrame& root) {
    Frames frames;
    for (const Node& node : nodes) {
        // The size of `frames` is the index of the node at hand, so a parent must be an earlier
        // node or the root. The first node can therefore hang on the root alone.
        Require(node.parent >= kModelRoot && node.parent < std::ssize(frames), "node %zu comes before its parent",
                frames.size());
        auto frame = std::make_shared<kit::CFrame>();
        frame->SetNodeId(node.id);
        frame->SetMatrix(node.matrix);
        (node.parent == kModelRoot ? root : *frames[node.parent]).AddChild(frame);
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::shared_ptr<kit::CHierarchy> MakeHierarchy(std::span<const Node> bones) {
    Require(bones.size() <= kMaxBones, "a skeleton has more than %zu bones", kMaxBones);
    std::vector<kit::HierarchyNode> nodes;
    for (int index = 0; index < std::ssize(bones); ++index) {
        const auto later = bones.subspan(index + 1);
        // Looking at later bones is enough, since earlier ones have already been compared with
        // this one.
        Require(bones[index].id >= 0 && std::ranges::count(later, bones[index].id, &Node::id) == 0,
                "bone %d needs an id of its own", index);
        // Push marks a bone with a sibling still to come, pop one without children. Parents -1, 0,
        // 1, 0 give no flag, push, pop and pop.
        const bool hasLaterSibling = std::ranges::count(later, bones[index].parent, &Node::parent) > 0;
        const bool isLeaf = std::ranges::count(later, index, &Node::parent) == 0;
        nodes.push_back(
            {bones[index].id, index, (hasLaterSibling ? kit::kNodePush : 0u) | (isLeaf ? kit::kNodePop : 0u)});
    }

    auto hierarchy = std::make_shared<kit::CHierarchy>(std::move(nodes));
    // The nodes carry flags but no parents, so the parents that follow from the flags are compared
    // with the list. Parents -1, 0, 0, 1 are refused, as bone 1's child comes after bone 2. Bone 0
    // is left out because MakeFrames has already tied it to the root.
    for (int index = 1; index < std::ssize(bones); ++index) {
        Require(bones[index].parent != kModelRoot && hierarchy->GetParentIndex(index) == bones[index].parent,
                "the skeleton is not listed depth first at bone %d", index);
    }
    return hierarchy;
}

// One weighted face makes the whole part skinned, and MakeSkin then demands weights of all its
// vertices.
bool IsSkinned(const Mesh& mesh) {
    return std::ranges::any_of(mesh.faces,
                               [](const Face& face) { return std::ranges::max(face.corners[0].weights) > 0; });
}

std::shared_ptr<kit::CGeometry> MakeGeometry(const Part& part, const kit::CFrame& frame, const Frames& bones) {
    std::vector<Matrix> inverseBindMatrices;
    if (IsSkinned(part.mesh)) {
        Require(!bones.empty(), "a skinned mesh needs a skeleton");
        // The order is that of the skeleton, which the bone indices in the vertices refer to.
        for (const auto& bone : bones) inverseBindMatrices.push_back(kit::Inverse(bone->GetWorldMatrix()));
    }
    auto geometry =
        ToKitGeometry(part.mesh.faces, GetGeometryFormat(part.mesh), part.mergeVertices, inverseBindMatrices);
    geometry->GetMaterials() = ToKitMaterials(part.mesh);
    if (geometry->GetSkin()) {
        // The sphere was computed in the model's space, where skinned vertices lie, and is moved
        // into the space of the atomic's frame. If that frame has no scale, a radius of 80 ends up
        // as 120.
        kit::Sphere bounds = kit::TransformSphere(geometry->GetBoundingSphere(), kit::Inverse(frame.GetWorldMatrix()));
        bounds.radius *= kSkinBoundsMargin;
        geometry->SetBoundingSphere(bounds);
    }
    return geometry;
}

}  // namespace

std::vector<Matrix> GetModelMatrices(std::span<const Node> nodes) {
    std::vector<Matrix> matrices;
    for (const Node& node : nodes) {
        // Parents come first, so their matrices are already in the model's space. A parent that is
        // not yet in the list makes `at` throw.
        matrices.push_back(node.parent == kModelRoot ? node.matrix
                                                     : kit::Concat(node.matrix, matrices.at(node.parent)));
    }
    return matrices;
}

std::shared_ptr<kit::CClump> ToKitClump(const Model& model) {
    const auto root = std::make_shared<kit::CFrame>();
    const Frames bones = MakeFrames(model.skeleton, *root);
    const Frames frames = MakeFrames(model.frames, *root);
    if (!bones.empty()) bones.front()->SetHierarchy(MakeHierarchy(model.skeleton));

    auto clump = std::make_shared<kit::CClump>(root);
    for (const Part& part : model.parts) {
        Require(part.bone < std::ssize(bones) && part.frame < std::ssize(frames), "a part hangs on a missing node");
        // A bone takes precedence over a frame, and with neither the part hangs on the root.
        const auto& frame = part.bone >= 0 ? bones[part.bone] : part.frame >= 0 ? frames[part.frame] : root;
        auto atomic = std::make_shared<kit::CAtomic>(MakeGeometry(part, *frame, bones), frame);
        atomic->SetFlag(kit::kAtomicRender, part.visible);
        atomic->SetFlag(kit::kAtomicCollisionTest, part.solid);
        atomic->surface.effectsEnabled = HasEffects(part.mesh);
        if (!part.emitters.empty()) atomic->SetAttachment(std::make_shared<kit::CEmitterSet>(part.emitters));
        clump->AddAtomic(std::move(atomic));
    }
    return clump;
}

Bytes EncodeDff(const Model& model) {
    return CPackage().AddModel(model).GetBytes();
}

}  // namespace datagen
