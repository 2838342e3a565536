/*
 * Checks that the graphics core creates splines, modifiers, animations and the like through a
 * table of makers, and that an absent maker is reported as a broken contract. A test either hands
 * a table to a core of its own, or uses CCoreWithKinds to put such a core in the place where
 * Core() finds it. The second way is needed wherever helpers such as Instance or OpenTarget are
 * used, because they ask Core() and take no core as an argument. The last tests follow the table's
 * hooks through playing an animation and opening a render target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/collision/icollision_mgr.h"
#include "engine/render/device/irender_target.h"
#include "engine/render/model/iskeletal_modifier.h"
#include "engine/resource/resource_manager.h"
#include "tests/engine/render/model_builder.h"
#include "tests/support/engine/core_with_kinds.h"
#include "tests/support/platform/broken_contract.h"

namespace ormo {
namespace {

/// Each of the graphics core's factories of what a higher folder makes, by the name that a breach gives its maker and
/// by whether it made something.
const std::pair<const char*, std::function<bool(ICore&)>> kCoreFactories[] = {
    {"splines", [](ICore& core) { return core.CreateSpline() != nullptr; }},
    {"IK modifiers", [](ICore& core) { return core.CreateIkModifier(0, 1, 2, kModifyPosition, nullptr) != nullptr; }},
    {"bone transform modifiers",
     [](ICore& core) { return core.CreateBoneTransformModifier(1, kModifyPosition, nullptr) != nullptr; }},
    {"animations", [](ICore& core) { return core.CreateAnimation(Lean(1)) != nullptr; }},
    {"animation blends", [](ICore& core) { return core.CreateAnimationBlend(Instance(Model(Figure()))) != nullptr; }},
    {"animation subs", [](ICore& core) { return core.CreateAnimationSub(Instance(Model(Figure()))) != nullptr; }},
    {"expression controllers", [](ICore& core) { return core.CreateExpressionController() != nullptr; }},
    {"the collision manager", [](ICore& core) { return core.GetCollisionMgr() != nullptr; }},
};

TEST(RenderKinds, TheCoreMakesWhatHigherFoldersMakeByTheMakersOfItsTableAndNoneIsABrokenContract) {
    const RenderKinds none;
    for (const auto& [what, makes] : kCoreFactories) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(makes(*Core()));
        // A second core with the engine's table makes the same things, so the makers come from the
        // table and not from the one running core.
        EXPECT_TRUE(makes(*CreateObject<CCore>(GetRenderKinds())));
        const auto bare = CreateObject<CCore>(none);
        // The name from the list is woven into the expected message, so it has to match the core's
        // wording exactly. The clumps that some entries need come from Core(), so only the factory
        // under test meets the empty table.
        EXPECT_BROKEN_CONTRACT(makes(*bare), std::string("no maker of ") + what + " was registered");
    }
}

TEST(RenderKinds, ATestsOwnTableIsTheOneThatItsCoreUses) {
    // Static, so that the maker can count without capturing anything.
    static int made = 0;
    RenderKinds own;
    own.animations.spline = [] {
        ++made;
        // Hands on to the engine's maker, so the core still gets a real spline and only the count
        // is added.
        return GetRenderKinds().animations.spline();
    };
    EXPECT_TRUE(CreateObject<CCore>(own)->CreateSpline());
    EXPECT_TRUE(Core()->CreateSpline());
    // Two splines were made, but the one from the engine's core did not pass through this table.
    EXPECT_EQ(made, 1);
}

TEST(RenderKinds, TheEnginesTablesCannotBeFilledOnceRead) {
    // Reading the table is what closes it. Doing so here makes the breach below independent of
    // which tests ran before.
    GetRenderKinds();
    EXPECT_BROKEN_CONTRACT(GetRenderKindsToFill(), "render's table of kinds was filled after it was read");
    RenderKinds own;
    FillEntry(own.animations.spline, GetRenderKinds().animations.spline, "splines");
    // An entry can be filled once; even the very same maker is refused the second time.
    EXPECT_BROKEN_CONTRACT(FillEntry(own.animations.spline, GetRenderKinds().animations.spline, "splines"),
                           "a maker of splines was registered twice");
}

TEST(RenderKinds, AClumpPlaysSkeletalAnimationThroughTheMixerOfTheEnginesCore) {
    const OrmoPtr<IAnimationData> lean = Lean(10);
    const auto clump = Instance(Model(Figure()));
    clump->PlayAnimationData(lean);
    clump->Advance(0.5f);
    EXPECT_EQ(clump->GetAnimationData(), lean);
    EXPECT_FLOAT_EQ(clump->GetTime(), 0.5f);

    const RenderKinds none;
    // Has to stand before the clump is made, since Instance takes its core from Core(). The clump
    // can still be created and run with an empty table; the missing mixer shows only when an
    // animation is played.
    const test::CCoreWithKinds core(none);
    const auto bare = Instance(Model(Figure()));
    EXPECT_BROKEN_CONTRACT(bare->PlayAnimationData(lean), "no maker of skeleton mixers was registered");
}

// The hooks receive nothing but the resource manager, so their counts have to live outside them.
int g_formatRegistrations = 0;
int g_formatUnregistrations = 0;

bool CountFormatRegistration(IResourceManager&) {
    ++g_formatRegistrations;
    return true;
}

// False reports a failed registration, on which no render target may be handed out.
bool RefuseFormatRegistration(IResourceManager&) {
    return false;
}

void CountFormatUnregistration(IResourceManager&) {
    ++g_formatUnregistrations;
}

/// The core keeps it until the engine shuts down.
bool OpenTarget() {
    return Core()->CreateRenderTarget({64, 48, kFormatA8R8G8B8}, kModeWindowed) != nullptr;
}

TEST(RenderKinds, ARenderTargetRegistersTheGraphicsFormatsByTheHookOfItsCoreAndTakesThemBack) {
    ASSERT_TRUE(OpenTarget());
    // True shows that the engine's own hook had registered the format. It is also taken out here,
    // so that the false further down proves that the counting hook, which registers nothing, was
    // used in its place.
    EXPECT_TRUE(GetSystemPtr<CResourceManager>()->UnregisterHandler("dff"));

    const RenderKinds counting{.registerGraphicsFormats = CountFormatRegistration,
                               .unregisterGraphicsFormats = CountFormatUnregistration};
    {
        // The scope matters: the formats stay registered while this core lives and are taken back
        // once, when it goes.
        const test::CCoreWithKinds core(counting);
        ASSERT_TRUE(OpenTarget());
        EXPECT_EQ(g_formatRegistrations, 1);
        EXPECT_EQ(g_formatUnregistrations, 0);
        EXPECT_FALSE(GetSystemPtr<CResourceManager>()->UnregisterHandler("dff"));
    }
    EXPECT_EQ(g_formatUnregistrations, 1);

    const RenderKinds refusing{.registerGraphicsFormats = RefuseFormatRegistration,
                               .unregisterGraphicsFormats = CountFormatUnregistration};
    {
        const test::CCoreWithKinds core(refusing);
        EXPECT_FALSE(OpenTarget());
    }

    const RenderKinds none;
    const test::CCoreWithKinds core(none);
    // An empty table is not the same as a refusal: with no hook at all, opening a target is a
    // broken contract instead of a null result.
    EXPECT_BROKEN_CONTRACT(OpenTarget(), "no maker of the graphics formats was registered");
}

}  // namespace
}  // namespace ormo
