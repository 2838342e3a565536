/// A small figure with two legs, and animations for it.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/anim/skeletal/hierarchical_animation_data.h"
#include "engine/render/core/core.h"
#include "engine/render/core/kit_math.h"
#include "engine/render/model/blend_dff.h"
#include "engine/render/model/iclump.h"
#include "engine/render/texture/texture.h"
#include "engine/render/texture/texture_anim.h"
#include "platform/kit/anim/animation.h"
#include "platform/kit/atomic.h"
#include "platform/kit/clump.h"
#include "platform/kit/frame.h"
#include "platform/kit/geometry.h"
#include "platform/kit/hierarchy.h"
#include "platform/kit/material.h"
#include "platform/kit/raster.h"
#include "platform/kit/texture.h"
#include "tests/support/engine/near.h"

namespace ormo::rig {

// The values follow the bones depth first and index `kBones`, the key tracks and the figure's
// nodes alike.
enum Node { kRoot, kPelvis, kLeftHip, kLeftKnee, kLeftFoot, kRightHip, kRightKnee, kRightFoot, kHead, kNodeCount };

struct Bone {
    int parent;
    uint32_t flags;
    kit::Vec3 offset;
};

// A parent comes before its children, so `MakeFigure` finds its frame already made. Offsets are
// from the parent: the left foot rests at (10, 100 - 50 - 40, 0) = (10, 10, 0). A push marks a
// child with later siblings, which need the parent's matrix again; a pop marks the last bone of a
// chain.
inline const Bone kBones[kNodeCount] = {
    {-1, 0, {0, 0, 0}},
    {kRoot, 0, {0, 100, 0}},
    {kPelvis, kit::kNodePush, {10, 0, 0}},
    {kLeftHip, 0, {0, -50, 0}},
    {kLeftKnee, kit::kNodePop, {0, -40, 0}},
    {kPelvis, kit::kNodePush, {-10, 0, 0}},
    {kRightHip, 0, {0, -50, 0}},
    {kRightKnee, kit::kNodePop, {0, -40, 0}},
    {kPelvis, kit::kNodePop, {0, 60, 0}},
};
// Swaps 2, 3, 4 with 5, 6, 7 and keeps root, pelvis and head, so applying it twice leads back to
// the start.
constexpr int32_t kSwapSides[kNodeCount] = {0, 1, 5, 6, 7, 2, 3, 4, 8};

inline std::shared_ptr<kit::CTexture> MakeKitTexture(std::string_view name) {
    return std::make_shared<kit::CTexture>(kit::CRaster::Create({.width = 2, .height = 2}), name);
}

/// Standing at the origin, with the materials "eyes" and "mouth".
inline OrmoPtr<IClump> MakeFigure() {
    const auto clump = std::make_shared<kit::CClump>(std::make_shared<kit::CFrame>());
    std::vector<std::shared_ptr<kit::CFrame>> frames;
    std::vector<kit::HierarchyNode> nodes;
    for (int node = 0; node < kNodeCount; ++node) {
        const Bone& bone = kBones[node];
        frames.push_back(std::make_shared<kit::CFrame>());
        frames[node]->SetNodeId(node);
        frames[node]->Translate(bone.offset, kit::Combine::kReplace);
        (bone.parent < 0 ? clump->GetFrame() : frames[bone.parent])->AddChild(frames[node]);
        nodes.push_back({node, node, bone.flags});
    }
    // The hierarchy sits on the root bone, a child of the clump's frame, so moving that frame
    // carries the whole figure without touching the keys.
    frames[kRoot]->SetHierarchy(std::make_shared<kit::CHierarchy>(nodes));

    const auto geometry = kit::CGeometry::Create(3, 1, kit::kGeometryPositions);
    // This order fixes the indices for `GetMaterial`: 0 is `eyes`, 1 is `mouth`.
    for (const char* name : {"eyes", "mouth"}) {
        geometry->GetMaterials().push_back(std::make_shared<kit::CMaterial>());
        geometry->GetMaterials().back()->texture = MakeKitTexture(name);
    }
    clump->AddAtomic(std::make_shared<kit::CAtomic>(geometry, frames[kHead]));

    const auto model = CreateObject<CBlendDff>();
    EXPECT_TRUE(model->InitWithClump(clump, "figure", false));
    const OrmoPtr<IClump> figure = GetSystemPtr<CCore>()->CreateClump();
    figure->SetDff(model);
    figure->Run();
    return figure;
}

// Leads to the model's own material, so what a test sets there is what the figure uses. The figure
// needs its model, and the index must be 0 or 1.
inline kit::CMaterial& GetMaterial(const IClump& figure, size_t index) {
    return *figure.GetDff()->GetClump()->GetAtomics().front()->GetGeometry()->GetMaterials()[index];
}

// The result is in world space, with the place of the figure's own frame included.
inline CVector3 GetPosition(const IClump& figure, int node) {
    return figure.GetNodeMatrix(node)->GetPos();
}

/// One second from the rest pose to one in which the given nodes are turned and moved by so much.
inline std::shared_ptr<const kit::CAnimation> MakeKeys(const std::map<int, kit::NodePose>& changes,
                                                       int nodeCount = kNodeCount) {
    std::vector<std::vector<kit::StandardKey>> tracks;
    // Nodes that `changes` leaves out hold their rest pose. Beyond the nine bones the offsets
    // repeat, so node 9 rests like node 0; a smaller count gives data for part of the figure.
    for (int node = 0; node < nodeCount; ++node) {
        const kit::NodePose rest{.translation = kBones[node % kNodeCount].offset};
        const kit::NodePose change = changes.contains(node) ? changes.at(node) : kit::NodePose();
        // A translation adds to the rest offset, so {0, 50, 0} for the pelvis ends at y = 150,
        // with half of the way done at 0.5 seconds.
        tracks.push_back({{0, rest}, {1, {change.rotation, rest.translation + change.translation}}});
    }
    return kit::CAnimation::Create(kit::InterleaveTracks(tracks), 1);
}

inline OrmoPtr<IHierarchicalAnimationData> MakeData(std::shared_ptr<const kit::CAnimation> keys,
                                                    std::string_view name = "move") {
    const auto data = CreateObject<CHierarchicalAnimationData>();
    EXPECT_TRUE(data->Init(name, std::move(keys)));
    return data;
}

/// The whole figure moves by `distance` along x in one second.
inline OrmoPtr<IHierarchicalAnimationData> MakeSlide(float distance, std::string_view name = "slide") {
    // The root rests at zero, so x is `distance` times the seconds played, which lets tests read
    // time and blend weights from it.
    return MakeData(MakeKeys({{kRoot, {.translation = {distance, 0, 0}}}}), name);
}

/// Its textures are called `prefix`, then the frame's number.
inline OrmoPtr<ITextureAnim> MakeFlipBook(const std::string& prefix) {
    const auto flipBook = CreateObject<CTextureAnim>();
    for (const char* frame : {"0", "1", "2"}) {
        flipBook->AddTextureFrame(CTexture::Wrap(prefix + frame, MakeKitTexture(prefix + frame)), {}, {1, 1, 0});
    }
    return flipBook;
}

}  // namespace ormo::rig
