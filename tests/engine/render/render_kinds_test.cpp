#include <gtest/gtest.h>

#include <functional>

#include "engine/render/collision/icollision_mgr.h"
#include "engine/render/device/irender_target.h"
#include "engine/render/model/iskeletal_modifier.h"
#include "engine/resource/resource_manager.h"
#include "engine/startup/engine_kinds.h"
#include "tests/engine/render/model_builder.h"
#include "tests/support/without_render_kinds.h"

namespace ormo {
namespace {

/// Each of the graphics core's factories of what a higher folder makes, by whether it made something.
const std::pair<const char*, std::function<bool(ICore&)>> kCoreFactories[] = {
    {"spline", [](ICore& core) { return core.CreateSpline() != nullptr; }},
    {"ik modifier", [](ICore& core) { return core.CreateIkModifier(0, 1, 2, kModifyPosition, nullptr) != nullptr; }},
    {"bone modifier",
     [](ICore& core) { return core.CreateBoneTransformModifier(1, kModifyPosition, nullptr) != nullptr; }},
    {"animation", [](ICore& core) { return core.CreateAnimation(Lean(1)) != nullptr; }},
    {"blend", [](ICore& core) { return core.CreateAnimationBlend(Instance(Model(Figure()))) != nullptr; }},
    {"sub", [](ICore& core) { return core.CreateAnimationSub(Instance(Model(Figure()))) != nullptr; }},
    {"expression controller", [](ICore& core) { return core.CreateExpressionController() != nullptr; }},
    {"collision manager", [](ICore& core) { return core.GetCollisionMgr() != nullptr; }},
};

TEST(RenderKinds, TheCoreMakesWhatHigherFoldersMakeOnlyOnceTheyRegistered) {
    for (const auto& [what, makes] : kCoreFactories) {
        SCOPED_TRACE(what);
        {
            const test::CWithoutRenderKinds empty;
            EXPECT_FALSE(makes(*Core()));
            RegisterEngineKinds();
            EXPECT_TRUE(makes(*Core()));
        }
        EXPECT_TRUE(makes(*Core()));
        ShutdownEngine();  // the collision manager is made once for each core
    }
}

TEST(RenderKinds, AClumpPlaysSkeletalAnimationThroughTheRegisteredMixer) {
    const OrmoPtr<IAnimationData> lean = Lean(10);
    {
        const test::CWithoutRenderKinds empty;
        const auto clump = Instance(Model(Figure()));
        clump->PlayAnimationData(lean);
        clump->Advance(0.5f);
        EXPECT_FALSE(clump->GetAnimationData());
        EXPECT_EQ(clump->GetTime(), 0);
    }
    const auto clump = Instance(Model(Figure()));
    clump->PlayAnimationData(lean);
    clump->Advance(0.5f);
    EXPECT_EQ(clump->GetAnimationData(), lean);
    EXPECT_FLOAT_EQ(clump->GetTime(), 0.5f);
}

int g_formatRegistrations = 0;
int g_formatUnregistrations = 0;

bool CountFormatRegistration(IResourceManager&) {
    ++g_formatRegistrations;
    return true;
}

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

TEST(RenderKinds, ARenderTargetRegistersTheGraphicsFormatsByTheHookAndTakesThemBack) {
    const test::CWithoutRenderKinds empty;
    ASSERT_TRUE(OpenTarget());
    EXPECT_FALSE(GetSystemPtr<CResourceManager>()->UnregisterHandler("dff"));
    ShutdownEngine();

    GetRenderKinds().registerGraphicsFormats = CountFormatRegistration;
    GetRenderKinds().unregisterGraphicsFormats = CountFormatUnregistration;
    ASSERT_TRUE(OpenTarget());
    EXPECT_EQ(g_formatRegistrations, 1);
    EXPECT_EQ(g_formatUnregistrations, 0);
    ShutdownEngine();
    EXPECT_EQ(g_formatUnregistrations, 1);

    GetRenderKinds().registerGraphicsFormats = RefuseFormatRegistration;
    EXPECT_FALSE(OpenTarget());
    ShutdownEngine();

    RegisterEngineKinds();
    ASSERT_TRUE(OpenTarget());
    EXPECT_TRUE(GetSystemPtr<CResourceManager>()->UnregisterHandler("dff"));
}

}  // namespace
}  // namespace ormo
