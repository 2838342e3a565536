/*
 * Checks how a rider's model is posed against the surface, with a simple pole of bones in place of
 * a character. MakePole builds the skeleton and a still animation, and the test resets a body on a
 * slope, then advances model, IK targets and upright correction in that order each frame. Bone
 * positions are read after UpdateSkeleton.
 */
#include "engine/render/core/iframe.h"
#include "tests/engine/anim/rig.h"
#include "tests/game/physics/test_park.h"

namespace zb_skateboarding {
namespace {

/// A pole of fourteen bones, held straight by an animation. The last two stand for the spine.
OrmoPtr<IClump> MakePole() {
    const kit::NodePose bone{.translation = {0, 10, 0}};
    const auto clump = std::make_shared<kit::CClump>(std::make_shared<kit::CFrame>());
    std::vector<kit::HierarchyNode> nodes;
    std::vector<std::vector<kit::StandardKey>> tracks;
    std::vector<std::shared_ptr<kit::CFrame>> frames{clump->GetFrame()};
    for (int node = 0; node < 14; ++node) {
        frames.push_back(std::make_shared<kit::CFrame>());
        frames.back()->SetNodeId(node);
        // The list starts with the clump's own frame, so frames[node] is the parent of the bone
        // just added and the bones form a single chain.
        frames[node]->AddChild(frames.back());
        nodes.push_back({node, node, 0});
        // Two equal keys keep the pose constant at any time in the animation.
        tracks.push_back({{0, bone}, {1, bone}});
    }
    frames[1]->SetHierarchy(std::make_shared<kit::CHierarchy>(nodes));

    const auto model = CreateObject<CBlendDff>();
    EXPECT_TRUE(model->InitWithClump(clump, "pole", false));
    const OrmoPtr<IClump> pole = GetSystemPtr<CCore>()->CreateClump();
    pole->SetDff(model);
    pole->Run();
    pole->PlayAnimationData(rig::MakeData(kit::CAnimation::Create(kit::InterleaveTracks(tracks), 1)));
    return pole;
}

TEST_F(Park, TheModelStandsUnderTheSphereAndItsSpineRightsItselfOnASlope) {
    const OrmoPtr<IClump> model = MakePole();
    CTestRider standing;
    AddRider(standing, model);
    const CVector3 position(100, 200, 300);
    const CVector3 slope = Normalized({1, 2, 0});
    standing.body->Reset(&position, nullptr, &slope);
    EXPECT_TRUE(IsNear(model->GetFrame()->GetMatrix().GetPos(), position - slope * 8));

    for (int frame = 0; frame < 180; ++frame) {
        model->Advance(0.001f);
        standing.body->UpdateIkTargets();
        standing.body->UpdateUpright(kFrameTimeStep);
    }
    model->UpdateSkeleton();
    // A bone's rotation moves its children and not itself. The span from 11 to 12 still leans with
    // the slope, while the span from 12 to 13 has turned vertical, so the correction sits in bone
    // 12.
    EXPECT_TRUE(IsNear(rig::GetPosition(*model, 12) - rig::GetPosition(*model, 11), slope * 10, 0.01f));
    EXPECT_TRUE(IsNear(rig::GetPosition(*model, 13) - rig::GetPosition(*model, 12), kAxisY * 10, 0.05f));
}

}  // namespace
}  // namespace zb_skateboarding
