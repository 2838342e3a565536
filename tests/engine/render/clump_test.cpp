/*
 * Checks clumps, the placed instances of a model, and the models behind them: animation, linked
 * frames, attached modifiers, bounds, textures, blending and merging. The tests build small models
 * from squares or a two-node figure whose head leans along x, so that expected places can be
 * worked out by hand. Several of them change a clump after asking it for something, to show which
 * answers follow the change and which stay as they were.
 */
#include <gtest/gtest.h>

#include "engine/render/collision/icollision_mgr.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/frame.h"
#include "engine/render/model/iatomic.h"
#include "engine/render/model/iskeletal_modifier.h"
#include "tests/engine/render/model_builder.h"
#include "tests/support/engine/near.h"

namespace ormo {
namespace {

// Counts the stop events and passes on whatever it hears, so it does not disturb other listeners.
class CStopCounter : public virtual IEventReceiver {
public:
    int32_t OnEvent(const Event& event) override {
        count += event.Is(CLASS_SCENE, SCENE_STOP);
        return kEventPassed;
    }
    int count = 0;
};

TEST(Clump, AppliesItsRateOnceAndReportsTheEndOfAnAnimationOnce) {
    const auto clump = Instance(Model(Figure()));
    const auto stops = CreateObject<CStopCounter>();
    clump->AddListener(stops);
    clump->PlayAnimationData(Lean(10));
    clump->SetLoopCount(1);
    clump->SetRate(2);

    clump->Advance(0.25f);
    // A step of 0.25 at rate 2 gives time 0.5, where the head has leaned by 5. A rate applied
    // twice would give time 1.
    EXPECT_FLOAT_EQ(clump->GetTime(), 0.5f);
    EXPECT_TRUE(IsNear(clump->GetNodeMatrix(clump->GetNodeIndex(kHeadId))->GetPos(), {5, kFigureHalfSize, 0}));
    EXPECT_EQ(stops->count, 0);
    // These two steps add 0.6 each and carry the time past the end. The second must not report the
    // end again.
    clump->Advance(0.3f);
    clump->Advance(0.3f);
    EXPECT_EQ(stops->count, 1);
}

TEST(Clump, CarriesLinkedFramesWithTheirNodes) {
    const auto clump = Instance(Model(Figure()), {0, 0, 7});
    const auto hat = CFrame::New();
    clump->AttachFrameToNode(hat, kHeadId);
    clump->PlayAnimationData(Lean(10));
    clump->Advance(0.5f);
    EXPECT_TRUE(IsNear(hat->GetWorldMatrix().GetPos(), {5, kFigureHalfSize, 7}));

    clump->DetachFrameFromNode(hat);
    clump->Advance(0.25f);
    // The clump has moved on, but the detached hat stays at its last world place and does not fall
    // back to the origin.
    EXPECT_TRUE(IsNear(hat->GetWorldMatrix().GetPos(), {5, kFigureHalfSize, 7}));
}

TEST(Clump, KeepsNothingThatPointsIntoAReplacedModel) {
    const auto clump = Instance(Model(Figure()));
    const auto manager = Core()->GetCollisionMgr();
    const auto volume = clump->CreateCollisionVolume(kVolumeSphere, manager, false);
    // The modifier is given the address of the pose, so the pose is declared here to outlive it.
    const CMatrix pose;
    clump->AttachObject(Core()->CreateBoneTransformModifier(1, kModifyPosition, &pose));
    clump->SetShowSkeleton(true);
    clump->PlayAnimationData(Lean(10));
    const auto oldPose = clump->GetReferencePose();
    EXPECT_EQ(clump->GetReferencePose(), oldPose);

    clump->SetDff(Model(Figure()));
    clump->GetFrame()->Translate({3, 0, 0}, kCombineReplace);
    EXPECT_EQ(clump->GetAttachedCount(), 0u);
    EXPECT_FALSE(clump->GetAnimationData());
    EXPECT_NE(clump->GetReferencePose(), oldPose);
    // The parent link of the second bone has to lead to the matrix of the new skeleton's root.
    EXPECT_EQ(clump->GetBoneTable()->entries[1].parent->matrix, clump->GetNodeMatrix(0));
    // Unlike the modifier and the animation, the collision volume stays with the clump and follows
    // its frame after the change of model.
    EXPECT_TRUE(IsNear(volume->GetPosition(), {3, 0, 0}));
    // The manager belongs to the shared core, so the volume is taken out before the test ends.
    manager->RemoveVolume(volume);
}

TEST(Clump, AnswersNothingForWhatItLacks) {
    const auto empty = Core()->CreateClump();
    const auto rigid = Instance(Model(Assemble({{Square(1)}})));
    // One clump has no model at all and the other has a model without a skeleton. The calls must
    // do nothing on both, and the questions must answer null or an empty name.
    for (const auto& clump : {empty, rigid}) {
        clump->PlayAnimationData(Lean(1));
        clump->SetBindPose();
        clump->AttachFrameToNode(CFrame::New(), kHeadId);
        clump->HideNodeAtomic(0, true);
        clump->SetLod(9, Figure().get(), 1);
        clump->ClearLods();
        clump->Advance(1);
        EXPECT_FALSE(clump->GetAnimationData());
        EXPECT_FALSE(clump->GetReferencePose());
        EXPECT_FALSE(clump->GetNodeFrame(kHeadId));
        EXPECT_FALSE(clump->GetNodeMatrix(0));
        EXPECT_FALSE(clump->GetTexture("skin"));
        EXPECT_EQ(clump->GetTextureName(0), "");
    }
    EXPECT_FALSE(empty->GetBoundingSphere());
    EXPECT_FALSE(empty->CreateCollisionVolume(kVolumeBox, Core()->GetCollisionMgr(), true));
    EXPECT_FALSE(Instance(Model(Figure()))->GetNodeFrame(999));
}

TEST(Clump, FillsTheGapOfADetachedModifierWithTheLast) {
    const auto clump = Instance(Model(Figure()));
    const CMatrix pose;
    std::vector<OrmoPtr<ISkeletalModifier>> modifiers;
    for (int index = 0; index < 3; ++index) {
        modifiers.push_back(Core()->CreateBoneTransformModifier(1, kModifyPosition, &pose));
        EXPECT_EQ(clump->AttachObject(modifiers.back()), index);
    }
    // Attaching a modifier a second time adds nothing and answers the index it already has.
    EXPECT_EQ(clump->AttachObject(modifiers[1]), 1);
    clump->DetachObject(modifiers[0]);
    // The last modifier moves from 2 into the freed slot 0, so an index kept from an earlier
    // attachment may be out of date after a detachment.
    EXPECT_EQ(clump->FindAttachedObject(modifiers[2]), 0);
    EXPECT_EQ(clump->GetAttachedCount(), 2u);
}

TEST(Clump, EnclosesItsAtomicsInEitherOrder) {
    const float diagonal = std::sqrt(2.0f);
    const Piece big{Square(10)};
    const Piece inside{Square(1), {2, 0, 0}};
    const Piece apart{Square(10), {40, 0, 0}};
    const std::tuple<std::vector<Piece>, float, float> kCases[] = {
        {{big, inside}, 0, 10 * diagonal}, {{inside, big}, 0, 10 * diagonal}, {{big, apart}, 20, 20 + 10 * diagonal}};
    for (const auto& [pieces, centre, radius] : kCases) {
        const auto sphere = Instance(Model(Assemble(pieces)), {0, 5, 0})->GetBoundingSphere();
        EXPECT_TRUE(IsNear(sphere->GetCentre(), {centre, 5, 0}));
        EXPECT_NEAR(sphere->GetRadius(), radius, 1e-3f);
    }
}

TEST(Clump, LeavesASphereAloneThatIsStillHeld) {
    const auto clump = Instance(Model(Assemble({{Square(1)}})));
    const auto before = clump->GetBoundingSphere();
    clump->GetFrame()->Translate({9, 0, 0}, kCombineAfter);
    EXPECT_TRUE(IsNear(clump->GetBoundingSphere()->GetCentre(), {9, 0, 0}));
    // The sphere handed out earlier is not updated in place, so a holder keeps the bounds as they
    // were when it asked.
    EXPECT_TRUE(IsNear(before->GetCentre(), {}));
}

TEST(Clump, MeasuresItsBoxAgainOnlyWhenAsked) {
    const auto clump = Instance(Model(Assemble({{Square(1)}})), {0, -10, 0});
    clump->GetAtomics()->Get(0)->GetFrame()->Translate({5, 0, 0}, kCombineAfter);
    // Without a flag the box still ignores the atomic's shift by 5, though it includes the clump's
    // own place: its top is at -10 + 1 = -9.
    EXPECT_TRUE(IsNear(clump->GetBoundingBox(0)->GetMax(), {1, -9, 0}));
    EXPECT_TRUE(IsNear(clump->GetBoundingBox(kBoundsExact)->GetMax(), {6, -9, 0}));
    EXPECT_TRUE(IsNear(clump->GetBoundingBox(kBoundsRecompute)->GetMin(), {4, -11, 0}));
}

TEST(Clump, FindsMaterialsByExactAliasOrByTextureNameInAnyCase) {
    const auto wheel = FlatTexture("Wheel");
    wheel->sampling.addressU = kit::Address::kClamp;
    const auto clump = Instance(Model(Assemble({{Square(1, wheel)}, {Square(1)}, {Square(1, wheel)}})));
    // The square without a texture is not counted, and the two that share the wheel count
    // separately.
    EXPECT_EQ(clump->GetTextureCount(), 2u);
    EXPECT_TRUE(clump->AddMaterialAlias("WHEEL", "tyre"));
    EXPECT_FALSE(clump->AddMaterialAlias("wheel", "tyre"));
    EXPECT_FALSE(clump->GetTexture("TYRE"));

    const auto plain = Core()->CreateTexture(2, 2, kFormatA8R8G8B8, kAlphaNone, {}, false);
    EXPECT_TRUE(clump->SetTexture("tyre", plain));
    EXPECT_EQ(clump->GetTexture("tyre")->GetTexture(), plain->GetTexture());
    EXPECT_EQ(plain->GetTexture()->sampling.addressV, kit::Address::kNone);
    clump->ReplaceTexture("wheel", FlatTexture("rim"));
    // The alias named only the first wheel, which is plain by now. The second still carried the
    // old name and is the one replaced, at index 1.
    EXPECT_EQ(clump->GetTextureName(1), "rim");
}

TEST(Model, BlendsOnlyWithModelsOfItsOwnShape) {
    const auto geometry = Square(1);
    const auto model = Model(Assemble({{geometry}}));
    const auto source = Model(Assemble({{Square(2)}}));
    // Both attempts are refused and leave the model as it was: the first has a target of two
    // atomics instead of one, the second a geometry of only three vertices.
    model->SetBlendSources(source, Model(Assemble({{Square(4)}, {Square(4)}})), 0.5f, true);
    model->SetBlendSources(source, Model(Assemble({{kit::CGeometry::Create(3, 0, kit::kGeometryPositions)}})), 0.5f,
                           true);
    EXPECT_FALSE(model->HasBlendSources());
    EXPECT_EQ(geometry->GetPositions()[2].x, 1);

    model->SetBlendSources(source, Model(Assemble({{Square(4)}})), 0.5f, true);
    // Blending writes into the model's own geometry. Halfway between 2 and 4 the corner is at 3,
    // and at a share of 1 it reaches 4.
    EXPECT_EQ(geometry->GetPositions()[2].x, 3);
    EXPECT_EQ(model->Blend(1), 1u);
    EXPECT_EQ(geometry->GetPositions()[2].x, 4);
    model->SetCurrentClump(0);
    // Choosing a clump leaves nothing to blend, so the count of blended geometries is 0.
    EXPECT_EQ(model->Blend(0), 0u);
}

TEST(Model, MergesPartsOntoTheBonesThatExist) {
    const auto models = Core()->CreateDffSeq();
    EXPECT_FALSE(Core()->MergeDffs(models));
    models->Append(Model(Figure()));
    // The first part names a bone of the figure and is kept. The second names one that does not
    // exist and is left out, so the merged model has two atomics.
    models->Append(Model(Assemble({{Square(1), {}, kHeadId}, {Square(1), {}, 999}})));

    const auto merged = Instance(Core()->MergeDffs(models));
    const auto atomics = merged->GetAtomics();
    ASSERT_EQ(atomics->GetSize(), 2u);
    EXPECT_TRUE(IsNear(atomics->Get(1)->GetFrame()->GetWorldMatrix().GetPos(), {0, kFigureHalfSize, 0}));
}

}  // namespace
}  // namespace ormo
