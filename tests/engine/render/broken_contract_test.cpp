/*
 * Makes calls that each break a stated precondition and checks that the message names the broken
 * rule. The calls are kept as functions in a table, so that none runs before the loop reaches it
 * inside the macro that expects the failure. The loop traces each case by its description.
 */
#include "tests/support/platform/broken_contract.h"

#include <gmock/gmock.h>

#include <functional>
#include <string_view>

#include "engine/render/model/atomic.h"
#include "engine/render/model/bone_mirror.h"
#include "engine/render/model/geometry_bucket.h"
#include "engine/render/model/shadow_texture.h"
#include "engine/render/texture/palette.h"
#include "engine/render/utility/util_geometry.h"
#include "engine/render/world/light.h"
#include "tests/engine/render/model_builder.h"

namespace ormo {
namespace {

using test::BrokenCall;

TEST(RenderContracts, ABrokenPreconditionIsCaughtWhereItIsStated) {
    constexpr int32_t kOneSided[] = {1, 1};  // node 0 follows 1, but 1 follows itself
    const OrmoPtr<IClump> figure = Instance(Model(Figure()));
    constexpr int32_t kHipToHead[] = {0, 1}, kHeadToHip[] = {1, 0};
    // The same two nodes in the right order are accepted, so the reversed chain below can fail
    // only because of its order.
    figure->UpdateSkeleton(kHipToHead);
    const BrokenCall kCalls[] = {
        {"a remap table that is not its own inverse", [&] { SetBoneRemapTable(kOneSided); },
         "entry 0 of 2 names 1, which is not its partner"},
        {"a cylinder of segments that no quarter divides", [] { CUtilGeometry::WireCylinder(kit::Color(), 2, 6); },
         "6 segments"},
        {"a view of no colours", [] { CColorToPackedSeq(nullptr); }, "m_packed"},
        {"a chain that runs from a child to its parent", [&] { figure->UpdateSkeleton(kHeadToHip); },
         "entry 1 of the chain is no child of the one before it"},
        {"a light used before Init", [] { CreateObject<CLight>()->SetRadius(1); }, "light has not been initialised"},
        {"an atomic used before Init", [] { CreateObject<CAtomic>()->SetCollisionVolume(nullptr); },
         "atomic has not been initialised"},
        {"a bucket used before Init", [] { (void)CreateObject<CGeometryBucket>()->Lock(0); },
         "bucket has not been initialised"},
        {"a shadow used before Init", [] { CreateObject<CShadowTexture>()->Update(); },
         "shadow has not been initialised"},
    };
    for (const auto& [what, call, text] : kCalls) {
        SCOPED_TRACE(what);
        EXPECT_BROKEN_CONTRACT(call(), text);
    }
    // The remap table is not tied to the figure and would outlast this test, so it is put back to
    // empty for whatever runs next.
    SetBoneRemapTable({});
}

}  // namespace
}  // namespace ormo
