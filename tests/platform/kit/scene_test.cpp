/*
 * Exercises the scene kit through its public calls: frames, bone hierarchies, skins, clumps,
 * worlds and cameras, and then the contracts that stop a misuse. The scenes are built in memory
 * without a device, and are small enough for the expected positions to be worked out by hand.
 * Frames carry the placement: atomics and cameras take theirs from the frame they hold, and a
 * frame takes its own from its ancestors. Some tests destroy objects in a chosen order, since the
 * links between them must not outlast either end.
 */
#include <glm/geometric.hpp>
#include <gmock/gmock.h>

#include "platform/kit/atomic.h"
#include "platform/kit/camera.h"
#include "platform/kit/clump.h"
#include "platform/kit/geometry.h"
#include "platform/kit/hierarchy.h"
#include "platform/kit/image.h"
#include "platform/kit/light.h"
#include "platform/kit/pixel_codec.h"
#include "platform/kit/raster.h"
#include "platform/kit/skin.h"
#include "platform/kit/world.h"
#include "tests/support/platform/broken_contract.h"

namespace kit {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The conversion to Vec3 lets matrix rows and plain vectors share one matcher, and the tolerance
// absorbs the rounding of rotations.
MATCHER_P3(IsAt, x, y, z, "") {
    return glm::distance(Vec3(arg), Vec3(x, y, z)) < 1e-3f;
}

// The parent must keep its child alive, because a caller may drop the returned pointer, as the
// first test does with its middle frame.
std::shared_ptr<CFrame> AddFrame(CFrame& parent, const Vec3& position, int nodeId = CFrame::kNoNodeId) {
    auto frame = std::make_shared<CFrame>();
    frame->Translate(position, Combine::kReplace);
    frame->SetNodeId(nodeId);
    parent.AddChild(frame);
    return frame;
}

TEST(KitFrame, WorldMatrixFollowsItsAncestorsUntilTheyGo) {
    auto root = std::make_shared<CFrame>();
    const auto leaf = AddFrame(*AddFrame(*root, {1, 0, 0}), {0, 2, 0});
    EXPECT_THAT(leaf->GetWorldMatrix()[kPosition], IsAt(1, 2, 0));

    // The leaf stands at (1, 2, 0) in the root's space. The quarter turn about y takes that to (0,
    // 2, -1). The kAfter step adds (10, 0, 0) unturned, while the kBefore step is turned with the
    // rest, so its (0, 0, 5) arrives as (5, 0, 0): together (15, 2, -1).
    root->Rotate({0, 1, 0}, 90, Combine::kReplace);
    root->Translate({10, 0, 0}, Combine::kAfter);
    root->Translate({0, 0, 5}, Combine::kBefore);
    EXPECT_THAT(leaf->GetWorldMatrix()[kPosition], IsAt(15, 2, -1));

    // This overrides the world matrix but not the local one, which is why the leaf is back at its
    // own (0, 2, 0) once the root has gone.
    leaf->SetWorldMatrix(Translation({7, 7, 7}));
    EXPECT_THAT(leaf->GetWorldMatrix()[kPosition], IsAt(7, 7, 7));
    // The root is an ancestor of the leaf, so accepting it as a child would close a loop.
    EXPECT_FALSE(leaf->AddChild(root));

    // The middle frame has no other owner and goes with the root; the leaf lives on through this
    // test's pointer.
    root.reset();
    EXPECT_EQ(leaf->GetParent(), nullptr);
    EXPECT_THAT(leaf->GetWorldMatrix()[kPosition], IsAt(0, 2, 0));
}

TEST(KitHierarchy, PushAndPopFlagsSpellTheTree) {
    // A push saves the current parent, each node then becomes the parent of the next, and a pop
    // goes back to the saved one. Node 1 saves 0; node 2 saves 1 and returns to it at once, so
    // node 3 is its sibling; node 3's pop brings back 0 for node 4.
    const CHierarchy hierarchy(
        {{10, 0, 0}, {11, 1, kNodePush}, {12, 2, kNodePush | kNodePop}, {13, 3, kNodePop}, {14, 4, kNodePop}});
    std::vector<int> parents;
    // The loop goes one past the last node on purpose: that index answers -1, like the root.
    for (int node = 0; node <= hierarchy.GetNodeCount(); ++node) parents.push_back(hierarchy.GetParentIndex(node));
    EXPECT_THAT(parents, ElementsAre(-1, 0, 1, 1, 0, -1));
    EXPECT_EQ(hierarchy.FindNodeIndex(13), 3);
    EXPECT_EQ(hierarchy.FindNodeIndex(99), CHierarchy::kNoNode);
}

TEST(KitSkin, GeometrySortsWeightsAndRefusesAMisfit) {
    auto skin = std::make_shared<CSkin>();
    // By descending weight the bones come out as 2 (0.5), 5 (0.3) and 7 (0.2). The fourth slot
    // weighs nothing, so its bone 0 doesn't count as used.
    skin->vertexBones = {{7, 2, 5, 0}};
    skin->vertexWeights = {{0.2f, 0.5f, 0.3f, 0}};
    skin->FindUsedBones();
    EXPECT_EQ(skin->maxWeights, 3);
    // The skin describes one vertex and this geometry has two.
    EXPECT_FALSE(CGeometry::Create(2, 0, 0)->SetSkin(skin));
    ASSERT_TRUE(CGeometry::Create(1, 0, 0)->SetSkin(skin));
    EXPECT_THAT(skin->vertexBones[0], ElementsAre(2, 5, 7, 0));
    EXPECT_THAT(skin->usedBones, ElementsAre(2, 5, 7));
}

TEST(KitClump, CloneHasItsOwnFramesAndSkeletonAndSharesGeometry) {
    CClump clump(std::make_shared<CFrame>());
    const auto hip = AddFrame(*clump.GetFrame(), {0, 1, 0}, 1);
    const auto knee = AddFrame(*hip, {0, 1, 0}, 2);
    hip->SetHierarchy(std::make_shared<CHierarchy>(std::vector<HierarchyNode>{{1, 0, 0}, {2, 1, kNodePop}}));
    // The nodes' ids 1 and 2 are those given to hip and knee, so the frames must be in place
    // before this call ties them to the nodes.
    hip->GetHierarchy()->Attach();
    const auto atomic = std::make_shared<CAtomic>(CGeometry::Create(3, 1, 0), knee);
    atomic->SetHierarchy(hip->GetHierarchy());
    clump.AddAtomic(atomic);

    const auto clone = clump.Clone();
    clone->GetFrame()->Translate({5, 0, 0}, Combine::kAfter);
    const CAtomic& copy = *clone->GetAtomics().at(0);
    EXPECT_EQ(copy.GetGeometry(), atomic->GetGeometry());
    EXPECT_NE(copy.GetHierarchy(), atomic->GetHierarchy());
    // Node 1 is the knee, which carries the atomic; in the clone it has to lead to the cloned
    // knee, not to the original.
    EXPECT_EQ(copy.GetHierarchy()->GetNodeFrame(1), copy.GetFrame().get());
    EXPECT_THAT(copy.GetWorldMatrix()[kPosition], IsAt(5, 2, 0));
    EXPECT_THAT(atomic->GetWorldMatrix()[kPosition], IsAt(0, 2, 0));
}

TEST(KitWorld, MembersAndWorldsUnlinkWhicheverDiesFirst) {
    auto world = std::make_unique<CWorld>();
    auto clump = std::make_unique<CClump>();
    const auto atomic = std::make_shared<CAtomic>();
    clump->AddAtomic(atomic);
    // Adding the clump brings in its atomic, and neither the second add nor adding the atomic
    // itself may list it twice.
    world->Add(*clump);
    world->Add(*clump);
    world->Add(*atomic);
    EXPECT_THAT(world->GetAtomics(), ElementsAre(atomic.get()));

    CWorld other;
    // Joining another world takes the clump out of the first, which then has nothing to remove.
    other.Add(*clump);
    EXPECT_THAT(world->GetAtomics(), IsEmpty());
    EXPECT_FALSE(world->Remove(*clump));
    // The atomic itself survives through the test's pointer, yet it leaves the world along with
    // its clump.
    clump.reset();
    EXPECT_THAT(other.GetAtomics(), IsEmpty());

    CCamera camera;
    CLight light(LightType::kAmbient);
    world->Add(camera);
    world->Add(light);
    world.reset();
    EXPECT_EQ(camera.GetWorld(), nullptr);
    EXPECT_EQ(light.GetWorld(), nullptr);
}

TEST(KitWorld, RefusesNodesThatAreNotOneTree) {
    // In a WorldNode, true means a sector and false a plane, followed by its index. Plane 0 is the
    // root.
    const auto accepts = [](size_t sectorCount, std::vector<std::pair<WorldNode, WorldNode>> forks) {
        std::vector<WorldPlane> planes;
        for (const auto& [left, right] : forks) planes.push_back({.left = left, .right = right});
        return CWorld().SetSectors({sectorCount, WorldSector{{}, CGeometry::Create(0, 0, 0), {}}}, planes, {});
    };
    // Plane 0 leads to sector 0 and plane 1, which leads to sectors 1 and 2: each is reached
    // exactly once.
    EXPECT_TRUE(accepts(3, {{{true, 0}, {false, 1}}, {{true, 1}, {true, 2}}}));
    EXPECT_FALSE(accepts(3, {{{true, 0}, {false, 1}}, {{true, 1}, {false, 0}}})) << "a cycle";
    EXPECT_FALSE(accepts(2, {{{true, 0}, {true, 0}}})) << "a sector twice";
    EXPECT_FALSE(accepts(2, {{{true, 0}, {true, 2}}})) << "a missing sector";
    EXPECT_FALSE(accepts(0, {}));
}

TEST(KitCamera, PixelRayAndViewMatrixAgreeInBothProjections) {
    CCamera camera;
    camera.raster = CRaster::Create({200, 100, RasterType::kCamera});
    camera.lens = {.viewWindow = {1, 0.5f}, .nearClip = 1, .farClip = 10};
    // At the far clip of 10, the view window of 1 by 0.5 reaches 10 to the side and 5 up.
    EXPECT_THAT(camera.GetPixelRay({0, 0}).end, IsAt(10, 5, 10)) << "the right row points to the picture's left";

    camera.SetFrame(std::make_shared<CFrame>());
    camera.GetFrame()->SetMatrix(Concat(Rotation({1, 2, 3}, 40), Translation({4, 5, 6})));
    camera.lens.viewOffset = {0.1f, -0.2f};
    for (const Projection projection : {Projection::kPerspective, Projection::kParallel}) {
        camera.lens.projection = projection;
        // Pixel (50, 75) of 200 x 100 lies at 0.25 and 0.75 of the picture. The view matrix must
        // give those fractions back, after a division by depth in perspective and without one in
        // parallel.
        const Vec3 seen = TransformPoint(camera.GetPixelRay({50, 75}).end, camera.GetViewMatrix());
        const float spread = projection == Projection::kParallel ? 1 : seen.z;
        EXPECT_THAT(Vec3(seen.x / spread, seen.y / spread, seen.z), IsAt(0.25f, 0.75f, 10));
    }
    EXPECT_FALSE(camera.BeginUpdate()) << "there is no device";
}

TEST(KitContracts, ACallerThatBreaksThemIsStoppedWhereTheyAreStated) {
    // Each entry pairs the text that the breach must report with a function that commits it.
    const std::pair<const char*, void (*)()> breaches[] = {
        {"pixel (3, 0) of 3 x 2", [] { CImage::Create(3, 2)->GetPixel(3, 0); }},
        {"pixel (0, -1) of 3 x 2", [] { CImage::Create(3, 2)->SetPixel(0, -1, kWhite); }},
        {"a pixel set at depth 8", [] { CImage::Create(3, 2, 8)->SetPixel(0, 0, kWhite); }},
        {"2 colours from 3 bytes",
         [] {
             std::array<Color, 2> colors;
             // Two colours of 16 bits need 4 bytes.
             FindPixelLayout(kRaster565)->Decode(std::array<uint8_t, 3>{}, colors);
         }},
        {"a block of 8 bytes, compression 2",
         [] {
             std::array<Color, kBlockSize * kBlockSize> colors;
             // A BC2 block takes 16 bytes, twice what is given here.
             DecodeBlock(Compression::kBc2, std::array<uint8_t, 8>{}, colors);
         }},
        {"upload levels of a target",
         [] {
             CRaster::Create({4, 4, RasterType::kCamera})->MakeUploadLevels();
         }},
        {"a copy from type 4 into type 2",
         [] {
             EXPECT_TRUE(CRaster::Create({4, 4, RasterType::kCamera})->CopyFrom(*CRaster::Create({4, 4}), false));
         }},
        {"clear flags 0x4", [] { CCamera().Clear(kBlack, 0x4); }},
        {"lock flags 0x1000", [] { CGeometry::Create(3, 1, kGeometryPositions)->Lock(0x1000); }},
        {"sector 1 of 1",
         [] {
             CWorld().GetBounds({true, 1});
         }},
        {"plane 0 of 0",
         [] {
             CWorld().GetBounds({false, 0});
         }},
        {"not made with std::make_shared",
         [] { CFrame().SetHierarchy(std::make_shared<CHierarchy>(std::vector<HierarchyNode>(1))); }},
        {"not made with std::make_shared",
         [] {
             // A frame on the stack has no shared owner for the hierarchy to refer to.
             CFrame loose;
             CHierarchy(std::vector<HierarchyNode>(1)).SetNodeFrame(0, &loose);
         }},
    };
    for (const auto& [text, breach] : breaches) {
        SCOPED_TRACE(text);
        EXPECT_BROKEN_CONTRACT(breach(), text);
    }
}

}  // namespace
}  // namespace kit
