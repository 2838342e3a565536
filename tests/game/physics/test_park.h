/// A small walled park built in code, and a rider who does only what a test tells him.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/collision/collision_mgr.h"
#include "game/base/data/animation_ids.h"
#include "game/physics/level/skater_collision_mgr.h"
#include "game/physics/physics_manager.h"
#include "game/physics/skater_physics.h"
#include "tests/support/engine/event_probe.h"
#include "tests/support/engine/near.h"

namespace ormo {
class CTestMesh;
}  // namespace ormo

namespace zb_skateboarding {

class CTestRider final : public IRider {
public:
    /// Jumps 120 high from the flat.
    void Ollie();
    /// Mounts an edge in reach, if there is one.
    bool Grind();

    bool IsPlayer() const override { return true; }
    /// His body's, which no state of it shares.
    uint32_t GetRiderIdentity() const override { return body->GetIdentity(); }
    RiderInput GetRiderInput() const override { return input; }
    float GetSpeedSkill() const override { return 5; }
    bool IsBoosted() const override { return boosted; }
    bool IsAttached() const override { return false; }
    int32_t GetSkaterState() const override { return state; }
    void ChangeSkaterState(int32_t id) override { state = id; }
    int32_t GetQueuedLandingState() const override { return queuedState; }
    int32_t GetAnimationId() const override { return animation; }
    void PlayAnimation(int32_t id) override { animation = id; }
    bool HasOpenCombo() const override { return comboOpen; }
    int32_t GetNewestTrick() const override { return comboOpen ? SKATER_INDY_GRAB : 0; }
    bool IsPerfectLanding() const override { return true; }
    void CloseCombo() override { comboOpen = false; }
    void FailCombo() override { comboFailed = true; }
    bool HasGrindBalance() const override { return false; }
    void ResetGrindBalance() override {}
    void SetGrindLine(CGrindEdge* edge) override {
        if (edge) edgeNames.push_back(edge->GetName());
    }
    float GetSecondsSinceGrind() const override { return secondsSinceGrind; }
    void ChangeCameraState(int32_t id) override { camera = id; }
    void Respawn() override;
    void OnResetAction() override { ++resets; }

    OrmoPtr<CSkaterPhysics> body = CreateObject<CSkaterPhysics>();
    RiderInput input;
    bool boosted = false;
    int32_t state = kSkaterStateSkating;
    int32_t queuedState = kNoState;
    int32_t animation = ANIMATION_STAND;
    bool comboOpen = false;
    bool comboFailed = false;
    float secondsSinceGrind = 100;
    std::vector<std::string> edgeNames;
    int32_t camera = 0;
    int respawns = 0;
    int resets = 0;
};

/// What a level built in code stands on: its collision, its grind edges and the test rider's body.
class ParkGround : public testing::Test {
protected:
    static constexpr float kRestingHeight = CSkaterPhysics::kSphereRadius + 0.05f;

    /// A flat floor at height 0, walled in at +/- `halfSize` on x and z.
    static void AddWalledFloor(CTestMesh& mesh, float halfSize);
    /// Makes `mesh` the world that the collision sees, in a quad tree of that half size.
    void Install(CTestMesh& mesh, float halfSize);
    OrmoPtr<CGrindLineList> AddRail(std::string_view name, const std::vector<CVector3>& points);
    /// Upright and rolling.
    static void Place(CTestRider& who, const CVector3& position, const CVector3& velocity);

    void Step() { body.Update(kFrameTimeStep); }
    /// False when that takes more than `seconds`.
    bool RunUntil(const auto& done, float seconds = 5) {
        for (; seconds > 0 && !done(); seconds -= kFrameTimeStep) Step();
        return done();
    }

    OrmoPtr<CPhysicsManager> tunables = CreateObject<CPhysicsManager>();
    OrmoPtr<ICollisionMgr> engine = CreateObject<CCollisionMgr>();
    OrmoPtr<CQuadTree> tree = CreateObject<CQuadTree>();
    OrmoPtr<CSkaterCollisionMgr> collision = CreateObject<CSkaterCollisionMgr>();
    OrmoPtr<CGrindManager> grinds = CreateObject<CGrindManager>();
    OrmoPtr<test::CEventProbe> probe = CreateObject<test::CEventProbe>();
    CTestRider rider;
    CSkaterPhysics& body = *rider.body;
};

/// The floor is at height 0. A quarter pipe faces the middle from +Z, and the obstacles stand towards -Z.
class Park : public ParkGround {
protected:
    static constexpr float kHalfSize = 3000;
    static constexpr float kCopingHeight = 320;
    static constexpr float kCopingZ = 2300;

    Park();

    void AddRider(CTestRider& newRider, IClump* model = nullptr);

    void Run(float seconds);
    /// The values of the events of that kind that were posted so far.
    std::vector<float> EventValues(uint32_t eventClass, uint32_t type);
};

}  // namespace zb_skateboarding
