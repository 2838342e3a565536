// The power-ups' models and the trails that follow the player's skater in the tutorial park.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/core/iframe.h"
#include "engine/render/effects/imotion_trail.h"
#include "engine/render/model/iclump.h"
#include "engine/scene/object/igame_object.h"
#include "game/base/options/display_options.h"
#include "game/physics/skater_physics.h"
#include "game/skater/effects/skater_effect.h"
#include "game/skater/effects/skater_trail.h"
#include "game/skater/player_skater.h"
#include "platform/kit/atomic.h"
#include "platform/kit/clump.h"
#include "platform/kit/geometry.h"
#include "platform/kit/hierarchy.h"
#include "tests/support/engine/near.h"
#include "tests/support/game/running_game.h"

namespace zb_skateboarding {
namespace {

// Puts effect models and trails on the player's skater in a running game and checks where they end
// up in the world. The tests turn or move the model's frame, or set the surface normal on the
// physics, then call Update by hand and read the result back from the effect's frame or from the
// vertices of the trail. No game time is played in between, so only what a test sets can move
// anything. Both kinds of test share one fixture under two names.
class SkaterDressing : public testing::Test {
protected:
    SkaterDressing() : m_game("/NOMENUS /NOINTRO /QUIET") {}

    CMatrix GetModelMatrix() const { return m_skater.GetModel()->GetFrame()->GetWorldMatrix(); }

    // Must stay first: members are built in the order of their declaration, and the two references
    // below are looked up through App() as soon as the game stands.
    test::CRunningGame m_game;
    CPlayerSkater& m_skater = App().Get<CPlayerSkater>();
    CSkaterPhysics& m_body = m_skater.GetPhysics();
};

using SkaterEffects = SkaterDressing;

TEST_F(SkaterEffects, FollowTheirSkaterUnmirroredAlongTheAxesThatTheirFlagsChoose) {
    // About 0.707, so that (0, s, -s) has length 1.
    const float s = std::sqrt(0.5f);
    const CVector3 ramp(0, s, -s);  // the normal of a ramp of 45 degrees that rises along +z
    // The skater turns away from the world's axes.
    m_skater.GetModel()->GetFrame()->Rotate(kAxisY, 0.5f, kCombineBefore);
    const CVector3 heading = GetModelMatrix().GetAt();
    // If the heading were still close to z, the cases with and without kAlignToHeading would
    // expect nearly the same axes and could not tell the flags apart.
    ASSERT_FALSE(IsNear(heading, kAxisZ, 0.1f));
    const struct {
        const char* what;
        uint32_t flags;
        CVector3 normal;
        // The world axes expected after the update, with right = up x at in each case. For the
        // surface alone, the ramp's normal has a dot product of 0 with x and of -0.707 with z, so
        // x lies flatter and becomes `at`. With both flags the heading is expected as it is, not
        // laid onto the ramp, and right is the bare cross product.
        CVector3 right, up, at;
    } kCases[] = {
        {"upright on level ground, facing z", 0, kAxisY, kAxisX, kAxisY, kAxisZ},
        {"upright on a ramp", 0, ramp, kAxisX, kAxisY, kAxisZ},
        {"on a ramp, along the world axis that lies flatter on it", kAlignToSurface, ramp, {0, -s, -s}, ramp, kAxisX},
        {"upright, facing the skater's way", kAlignToHeading, ramp, Cross(kAxisY, heading), kAxisY, heading},
        {"on a ramp, facing the skater's way", kAlignToSurface | kAlignToHeading, ramp, Cross(ramp, heading), ramp,
         heading},
    };
    // Three different lengths, so that swapped axes give another place.
    const CVector3 offset(10, 20, 30);
    for (const auto& [what, flags, normal, right, up, at] : kCases) {
        SCOPED_TRACE(what);
        const OrmoPtr<CSkaterEffect> effect = CreateObject<CSkaterEffect>();
        effect->Load(&m_skater, kEffectModel, "models/common/rocket1.dff");
        // The axis given here shows in the frame at once; Update then sets the axes that the flags
        // choose.
        effect->Place(offset, kAxisX);
        EXPECT_TRUE(IsNear(effect->GetGameObject()->GetFrame()->GetMatrix().GetAt(), kAxisX)) << "until the update";
        effect->SetAlignFlags(flags);
        // Needed before Update, which leaves a hidden effect where it is.
        effect->SetVisible(true);
        // Set straight on the body, with no game step before Update that could let the physics
        // find another normal.
        m_body.SetSurfaceNormal(normal);
        effect->Update();

        const CMatrix placement = effect->GetGameObject()->GetFrame()->GetWorldMatrix();
        EXPECT_TRUE(IsNear(placement.GetRight(), right));
        EXPECT_TRUE(IsNear(placement.GetUp(), up));
        EXPECT_TRUE(IsNear(placement.GetAt(), at));
        // For x, y and z this is 1; with one axis flipped it would be -1.
        EXPECT_GT(Cross(placement.GetRight(), placement.GetUp()).Dot(placement.GetAt()), 0) << "mirrored";
        // The offset runs along the effect's own axes, not the world's. On the ramp with
        // kAlignToSurface, (10, 20, 30) becomes about (30, 7.1, -21.2) from the body.
        const CVector3 place = m_body.GetPosition() + right * offset.x + up * offset.y + at * offset.z;
        EXPECT_TRUE(IsNear(placement.GetPos(), place, 1e-2f));
    }
}

TEST_F(SkaterEffects, AHiddenEffectStaysWhereItIs) {
    const OrmoPtr<CSkaterEffect> effect = CreateObject<CSkaterEffect>();
    effect->Load(&m_skater, kEffectModel, "models/common/rocket1.dff");
    effect->Place({0, 0, 50}, kAxisZ);
    effect->SetVisible(false);
    const CVector3 before = effect->GetGameObject()->GetFrame()->GetWorldMatrix().GetPos();
    effect->Update();
    EXPECT_TRUE(IsNear(effect->GetGameObject()->GetFrame()->GetWorldMatrix().GetPos(), before));
    // Had the effect already stood at its offset from the body, an Update that wrongly moved it
    // would go unnoticed.
    EXPECT_FALSE(IsNear(before, m_body.GetPosition() + CVector3(0, 0, 50)));
}

using SkaterTrails = SkaterDressing;

// Gathers the vertices of all the atomics in their stored order, with no matrix applied. The
// callers depend on that order: one tells the two edges apart by odd and even index, another
// compares whole lists.
std::vector<CVector3> GetPoints(const CSkaterTrail& trail) {
    std::vector<CVector3> points;
    for (const auto& atomic : trail.GetMotionTrail().GetKitClump()->GetAtomics()) {
        for (const kit::Vec3& point : atomic->GetGeometry()->GetPositions())
            points.emplace_back(point.x, point.y, point.z);
    }
    return points;
}

/// Each pair of points lies on `a` and `b`.
testing::AssertionResult IsGatheredOn(const std::vector<CVector3>& points, const CVector3& a, const CVector3& b) {
    // Without this an empty trail would pass, as the loop would find nothing wrong.
    if (points.empty()) return testing::AssertionFailure() << "no points";
    for (size_t i = 0; i < points.size(); ++i) {
        // Even indices belong to `a`, odd ones to `b`: points 0 and 2 must lie on the first edge,
        // 1 and 3 on the second.
        testing::AssertionResult near = IsNear(points[i], i % 2 == 0 ? a : b, 1e-2f);
        if (!near) return near << " at point " << i;
    }
    return testing::AssertionSuccess();
}

TEST_F(SkaterTrails, RunBetweenTheirEdgePointsOnlyWhileSwitchedOnWithParticlesOn) {
    IFrame& frame = *m_skater.GetModel()->GetFrame();
    const OrmoPtr<CSkaterTrail> trail = CreateObject<CSkaterTrail>();
    // Across y and z: the points lie 3 either side of the centre along x, in the frame's space.
    trail->Init(&m_skater, {0, 4, -24}, kAxisY, kAxisZ, 6, 14);
    trail->SetFollowedFrame(&frame);
    // Reads the frame's matrix when it is called, so after a Translate it gives the moved edge
    // points.
    const auto edge = [&frame](float x) { return Transformed({x, 4, -24}, frame.GetMatrix()); };

    DisplayOptions().SetParticlesOn(false);
    // A request made while particles are off is dropped, not kept for later, which is why the
    // trail has to be asked again below.
    trail->SetActive(true);
    EXPECT_FALSE(trail->IsActive());
    DisplayOptions().SetParticlesOn(true);
    EXPECT_FALSE(trail->IsActive()) << "particles switched on don't switch a trail on";

    trail->SetActive(true);
    ASSERT_TRUE(trail->IsActive());
    EXPECT_TRUE(IsGatheredOn(GetPoints(*trail), edge(3), edge(-3))) << "a trail starts afresh where its points are";

    frame.Translate({0, 0, 100}, kCombineAfter);
    trail->Update(0.03f);
    const std::vector<CVector3> points = GetPoints(*trail);
    // Some point must have reached each new edge; the others may still lie where the trail has
    // been.
    EXPECT_TRUE(std::ranges::any_of(points, [&](const CVector3& point) { return IsNear(point, edge(3), 1e-2f); }));
    EXPECT_TRUE(std::ranges::any_of(points, [&](const CVector3& point) { return IsNear(point, edge(-3), 1e-2f); }));

    // Moves the edges once more, so that a trail that still ran would change its points and fail
    // the exact comparison.
    frame.Translate({0, 0, 100}, kCombineAfter);
    DisplayOptions().SetParticlesOn(false);
    trail->Update(0.03f);
    EXPECT_EQ(GetPoints(*trail), points) << "nothing runs while particles are off";
}

TEST_F(SkaterTrails, CanRunBetweenTwoBonesOfTheSkater) {
    const IClump& model = *m_skater.GetModel();
    const std::span<const kit::HierarchyNode> nodes = model.GetSkeleton()->GetNodes();
    ASSERT_GE(nodes.size(), 2u);
    const OrmoPtr<CSkaterTrail> trail = CreateObject<CSkaterTrail>();
    trail->Init(&m_skater, {}, kAxisY, kAxisZ, 6, 14);
    // From here the edges are the two bones themselves, so the centre and the width given to Init
    // no longer place the points.
    trail->AttachToBones(nodes.front().id, nodes.back().id);
    DisplayOptions().SetParticlesOn(true);
    trail->SetActive(true);
    // The nodes carry ids while GetNodeMatrix takes an index, hence the step through GetNodeIndex.
    const auto bone = [&model](int32_t id) { return model.GetNodeMatrix(model.GetNodeIndex(id))->GetPos(); };
    // Two bones in one place would let a trail that mixes up its ends pass.
    EXPECT_FALSE(IsNear(bone(nodes.front().id), bone(nodes.back().id)));
    EXPECT_TRUE(IsGatheredOn(GetPoints(*trail), bone(nodes.front().id), bone(nodes.back().id)));
}

}  // namespace
}  // namespace zb_skateboarding
