// Over a spine: two quarter pipes back to back along x, with a sliver of deck between their copings. The rider comes
// up the near one from -z and, when he asks as he leaves its coping, flies over and rolls down the far one towards +z.
#include <gtest/gtest.h>

#include <cmath>

#include "game/base/game_events.h"
#include "tests/game/physics/test_park.h"
#include "tests/support/engine/test_mesh.h"
#include "tests/support/game/bare_app.h"

namespace zb_skateboarding {
namespace {

enum class Behind { kSpine, kDeck, kDrop };

class Spines : public ParkGround {
public:
    static constexpr float kHalfSize = 3000;
    static constexpr float kHalfWidth = 1000;
    static constexpr float kRadius = 200;
    static constexpr float kHeight = 225;  // With a vertical top of 25.
    static constexpr float kGap = 5;       // From the middle to each coping.

    /// The near quarter pipe, and behind it what `behind` says.
    void Build(Behind behind) {
        CTestMesh mesh;
        AddWalledFloor(mesh, kHalfSize);
        mesh.Surface("wood");
        AddQuarterPipe(mesh, 1, behind == Behind::kDeck ? 300 : 0);
        if (behind == Behind::kSpine) AddQuarterPipe(mesh, -1, 0);

        Install(mesh, kHalfSize);
        AddCoping("coping_near", -kGap);
        if (behind == Behind::kSpine) AddCoping("coping_far", kGap);

        GetSystemPtr<CEventManager>()->RegisterReceiver({CLASS_SKATER}, probe);
        body.Init(rider, nullptr, {170, 30}, {tunables, collision, grinds, nullptr, {0, 20, -2000}, 0, -1000});
    }

    /// Faces -z for `side` 1 and +z for -1; its coping stands `kGap` from z = 0 and its deck goes on `deck` beyond.
    static void AddQuarterPipe(CTestMesh& mesh, float side, float deck) {
        constexpr int kFacets = 12;
        std::vector<CVector3> profile;
        for (int facet = 0; facet <= kFacets; ++facet) {
            const float angle = kPi / 2 * facet / kFacets;
            profile.emplace_back(0, kRadius * (1 - std::cos(angle)), -side * (kGap + kRadius * (1 - std::sin(angle))));
        }
        profile.emplace_back(0, kHeight, -side * kGap);
        profile.emplace_back(0, kHeight, side * deck);
        if (deck > 0) profile.emplace_back(0, 0, side * deck);

        const CVector3 across = kAxisX * (kHalfWidth * side);
        for (size_t index = 1; index < profile.size(); ++index) {
            const CVector3 a = profile[index - 1];
            const CVector3 b = profile[index];
            mesh.Quad(a - across, b - across, b + across, a + across);
        }
    }

    void AddCoping(std::string_view name, float z) {
        AddRail(name, {{-kHalfWidth, kHeight, z}, {kHalfWidth, kHeight, z}});
    }

    /// From the flat in front of the near ramp, up it.
    void RideUp(const CVector3& velocity, float x = 0) { Place(rider, {x, kRestingHeight, -1200}, velocity); }

    /// Asks for the transfer in every frame, as a held key does, until the body takes it or comes down.
    bool AskUntilTaken() {
        for (int frame = 0; frame < 5 * 60; ++frame) {
            Step();
            const bool airborne = body.IsInAir() && body.GetStateId() != kPhysicsReady;
            if (airborne && body.FindSpineTransfer()) {
                body.ChangeState(kPhysicsSpineTransfer);
                return body.IsInSpineTransfer();
            }
            if (body.IsInAir() && body.GetVelocity().y < 0) return false;
        }
        return false;
    }
};

TEST_F(Spines, CarryTheBodyOverTheCopingOntoTheFarFaceAndDownIt) {
    Build(Behind::kSpine);
    RideUp({0, 0, 1000});
    ASSERT_TRUE(AskUntilTaken());
    EXPECT_GT(body.GetPosition().y, kHeight - 30);
    EXPECT_LT(body.GetPosition().z, -kGap);

    // Over the top it rises clear of both copings, level at the top, and never goes back.
    float peak = 0, lastZ = body.GetPosition().z;
    bool levelAtTheTop = false;
    ASSERT_TRUE(RunUntil([&] {
        const CVector3& at = body.GetPosition();
        if (std::abs(at.z) < kGap + CSkaterPhysics::kSphereRadius) {
            EXPECT_GT(at.y, kHeight + 8) << at;
        }
        // Then, drawn towards the far face, it may come a little closer to it.
        if (at.z < kGap) {
            EXPECT_GE(at.z, lastZ - 0.01f);
        }
        lastZ = at.z;
        if (at.y > peak) {
            peak = at.y;
            levelAtTheTop = body.GetSurfaceNormal().y > 0.9f;
        }
        return !body.IsInSpineTransfer();
    }));
    EXPECT_GT(peak, kHeight + 40);
    EXPECT_TRUE(levelAtTheTop);

    // It lands tangent to the far face, high on it, and rolls down it, nose first.
    EXPECT_EQ(body.GetStateId(), kPhysicsSkate);
    EXPECT_FALSE(body.IsInAir());
    EXPECT_GT(body.GetPosition().z, kGap);
    EXPECT_GT(body.GetPosition().y, kHeight - 80);
    EXPECT_GT(body.GetSurfaceNormal().z, 0.8f) << "on the steep top of the far face";
    EXPECT_LT(body.GetVelocity().y, -300);
    EXPECT_GT(body.GetForward().Dot(body.GetVelocity()), 0);
    EXPECT_LT(std::abs(body.GetVelocity().Dot(body.GetSurfaceNormal())), 1) << "along the face, not into it";
    EXPECT_NE(rider.state, kSkaterStateFallDown);

    ASSERT_TRUE(RunUntil([&] { return body.GetPosition().z > kGap + kRadius + 100; }, 3));
    EXPECT_FALSE(body.IsInAir());
    EXPECT_GT(body.GetVelocity().z, 600) << "rolling away from the spine";
    EXPECT_GT(body.GetForward().z, 0.9f);
    EXPECT_NE(rider.state, kSkaterStateFallDown);
    EXPECT_TRUE(rider.edgeNames.empty()) << "no grind on the way";
}

TEST_F(Spines, CarryOnAlongTheCopingAsTheBodyMovedAlongIt) {
    Build(Behind::kSpine);
    RideUp({300, 0, 1000});
    ASSERT_TRUE(AskUntilTaken());
    const float takeOffX = body.GetPosition().x;
    ASSERT_TRUE(RunUntil([&] { return !body.IsInSpineTransfer(); }));
    EXPECT_GT(body.GetPosition().x, takeOffX + 100);
    EXPECT_GT(body.GetPosition().z, kGap);
    EXPECT_FALSE(body.IsInAir());
    EXPECT_NE(rider.state, kSkaterStateFallDown);
}

TEST_F(Spines, LiftABodyThatBarelyLeavesTheCopingClearOverIt) {
    Build(Behind::kSpine);
    // Just fast enough to leave the top.
    RideUp({0, 0, 760});
    ASSERT_TRUE(AskUntilTaken());
    float peak = 0;
    ASSERT_TRUE(RunUntil([&] {
        peak = std::max(peak, body.GetPosition().y);
        return !body.IsInSpineTransfer();
    }));
    EXPECT_GT(peak, kHeight + 40);
    EXPECT_GT(body.GetPosition().z, kGap);
    EXPECT_NE(rider.state, kSkaterStateFallDown);
}

class SpinesBehind : public Spines, public testing::WithParamInterface<Behind> {};

TEST_P(SpinesBehind, AreNotFoundBehindAPlainRamp) {
    Build(GetParam());
    RideUp({0, 0, 1000});
    bool found = false;
    ASSERT_TRUE(RunUntil([&] {
        found = found || body.FindSpineTransfer();
        return body.IsInAir() && body.GetVelocity().y < 0;
    }));
    EXPECT_FALSE(found);
    EXPECT_FALSE(body.TakeSpineFlight());
}

INSTANTIATE_TEST_SUITE_P(Ramps, SpinesBehind, testing::Values(Behind::kDeck, Behind::kDrop),
                         [](const testing::TestParamInfo<Behind>& info) {
                             return info.param == Behind::kDeck ? std::string("Deck") : std::string("Drop");
                         });

TEST_F(Spines, AreNotFoundOnTheWayUpNorOnTheWayDown) {
    Build(Behind::kSpine);
    RideUp({0, 0, 1000});
    ASSERT_TRUE(RunUntil([&] { return body.GetPosition().z > -kGap - 100; }));
    EXPECT_FALSE(body.FindSpineTransfer()) << "still on the face";
    ASSERT_TRUE(RunUntil([&] { return body.IsInAir() && body.GetVelocity().y < 0; }));
    EXPECT_FALSE(body.FindSpineTransfer()) << "coming down";
}

TEST_F(Spines, AStateEnteredWithoutAWayOverGoesBackToSkating) {
    Build(Behind::kSpine);
    RideUp({0, 0, 500});
    body.ChangeState(kPhysicsSpineTransfer);
    Step();
    EXPECT_EQ(body.GetStateId(), kPhysicsSkate);
}

}  // namespace
}  // namespace zb_skateboarding
