// The tutorial park, ridden in the whole game.
#include <gtest/gtest.h>

#include "engine/render/core/iframe.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/igame_object.h"
#include "game/physics/skater_physics.h"
#include "game/skater/player_skater.h"
#include "game/world/level_access.h"
#include "tests/support/game/challenge_player.h"

namespace zb_skateboarding {
namespace {

class Plywood : public testing::Test {
protected:
    // These helpers are static so that the tests' lambdas can use them without capturing anything.
    static CPlayerSkater& Skater() { return App().Get<CPlayerSkater>(); }
    static const CVector3& Position() { return Skater().GetPhysics().GetPosition(); }
    // Refers to the object's own matrix, so copy it to keep a moving object's place at one moment.
    // The name must exist in the level's scene, since the result of the search is not checked.
    static const CMatrix& PlaceOf(std::string_view object) {
        return FindLevelScene()->FindObject(object)->GetFrame()->GetMatrix();
    }

    /// Rolling at cruising speed.
    void Launch(const CVector3& ground, float facing) {
        // Twice, since the new heading is exact only for a board that was level.
        for (int i = 0; i < 2; ++i) game->PutSkater(ground, facing);
        game->Press(kKeyUp);
        game->Play(0.1f);
        game->Release(kKeyUp);
        // Replaces whatever speed the short push gave, so each run starts level at 1000 cm/s along
        // `facing`.
        Skater().GetPhysics().SetVelocity(CVector3(std::sin(Degrees(facing)), 0, std::cos(Degrees(facing))) * 1000);
    }
    bool OllieIntoGrind() {
        game->Tap({test::kJumpKey});
        game->Press(test::kGrindKey);
        const bool grinds = game->PlayUntil([] { return Skater().IsGrindingOrLipping(); }, 1);
        // Released whether or not he caught the rail, so the key is not still down in the next
        // run.
        game->Release(test::kGrindKey);
        return grinds;
    }
    size_t CountFalls() const { return game->CountEvents(CLASS_SKATER, SKATER_EVENT_FALL_DOWN); }

    OrmoPtr<test::CChallengePlayer> game = CreateObject<test::CChallengePlayer>("/NOMENUS /NOINTRO /NOBALANCE");
};

// The transitions test asks for 50 cm more than `height`, while the banks test compares with
// `height` itself.
struct Approach {
    const char* name;
    CVector3 start;
    float facing;
    float height;  ///< That it must reach.
};

TEST_F(Plywood, EveryTransitionGivesAirAndSendsTheSkaterBack) {
    const Approach runs[] = {{"big", {-500, 0, 2400}, 0, 280},
                             {"start", {300, 0, -2500}, 180, 200},
                             {"half pipe", {-3600, 0, 0}, 0, 300},
                             {"bowl", {3300, 0, 2200}, 45, 240},
                             {"pool", {3650, -170, -2400}, 180, 0}};
    for (const auto& [name, start, facing, height] : runs) {
        SCOPED_TRACE(name);
        Launch(start, facing);
        // For "big" he must be in trick air above 330 cm. For the pool, whose floor is at -170, 50
        // cm above y = 0 is enough.
        EXPECT_TRUE(game->PlayUntil(
            [&, height = height] { return Skater().GetPhysics().IsInTrickAir() && Position().y > height + 50; }, 3));
        // Back within 10 cm of the height he started from, which for the pool means below -160,
        // down on its floor again.
        EXPECT_TRUE(game->PlayUntil([&, &start = start] { return Position().y < start.y + 10; }, 3));
        EXPECT_EQ(CountFalls(), 0u);
    }
}

TEST_F(Plywood, BanksAndStairsAreRiddenOverWithoutASnag) {
    const Approach runs[] = {{"fun box", {200, 0, -900}, 0, 70},
                             {"kicker", {-1400, 0, -1000}, 0, 75},
                             {"terrace", {1750, 0, -1400}, 0, 120},
                             {"up the stairs", {1750, 0, 1000}, 180, 120},
                             {"pyramid", {-3650, 0, -3400}, 0, 90}};
    for (const auto& [name, start, facing, height] : runs) {
        SCOPED_TRACE(name);
        Launch(start, facing);
        game->Press(kKeyUp);
        // The three waits follow on from each other: he first touches a ramp, then reaches the
        // height, then gets 1800 cm from his start, which takes him well past the obstacle.
        EXPECT_TRUE(game->PlayUntil([] { return Skater().GetPhysics().GetSurfaceName().starts_with("ramp"); }, 2));
        EXPECT_TRUE(game->PlayUntil([&, height = height] { return Position().y > height; }, 2));
        EXPECT_TRUE(game->PlayUntil([&, &start = start] { return Position().Distance(start) > 1800; }, 3));
        game->Release(kKeyUp);
        // Both counts are unsigned, so the sum is 0 only if he neither fell nor collided.
        EXPECT_EQ(CountFalls() + game->CountEvents(CLASS_SKATER, SKATER_EVENT_COLLIDE), 0u);
    }
}

TEST_F(Plywood, HoldingForwardLeadsOutOfThePool) {
    Launch({3650, -170, -2800}, 0);
    game->Press(kKeyUp);
    EXPECT_TRUE(game->PlayUntil([] { return Position().z > -1600; }, 4));
}

TEST_F(Plywood, RailsAreGroundToTheirEndsAndTheRingForEver) {
    // True once the grind has ended, false if he is still grinding after 6 seconds. A grind that
    // never began would also answer true, hence the check on the ollie.
    const auto grindFrom = [&](const CVector3& start, float facing) {
        Launch(start, facing);
        EXPECT_TRUE(OllieIntoGrind());
        return game->PlayUntil([] { return !Skater().IsGrindingOrLipping(); }, 6);
    };
    EXPECT_TRUE(grindFrom({-2050, 0, -1100}, 0));
    EXPECT_NEAR(Position().z, 800, 40);
    EXPECT_TRUE(grindFrom({700, 0, -2520}, 90));
    EXPECT_NEAR(Position().x, 2600, 40);
    EXPECT_TRUE(grindFrom({-1200, 0, PlaceOf("object_trolley").GetPos().z}, -90));
    EXPECT_NEAR(Position().x, -2300, 40);
    // The ring has no end to come to, so here running out of time is the expected result.
    EXPECT_FALSE(grindFrom({3190, 0, -700}, 0));
}

TEST_F(Plywood, TheVanTowsTheSkaterRoundTheRoad) {
    game->Play(1);
    // A copy, because the van drives on while he is being launched.
    const CMatrix van = PlaceOf("objects_van");
    // He starts 330 cm behind the van, heading the way it points. Dividing by Degrees(1) turns
    // radians into the degrees that Launch takes: a van pointing along +x gives 90.
    Launch(van.GetPos() - van.GetAt() * 330, std::atan2(van.GetAt().x, van.GetAt().z) / Degrees(1));
    game->Press(kKeyUp);
    game->Press(test::kGrabKey);
    ASSERT_TRUE(game->PlayUntil([] { return Skater().IsSkitching(); }, 2));
    // Only the push ends here. The grab key stays down for the whole tow.
    game->Release(kKeyUp);
    game->Play(7);
    EXPECT_TRUE(Skater().IsSkitching());
    EXPECT_LT(Position().Distance(PlaceOf("objects_van").GetPos()), 350);
}

TEST_F(Plywood, ThePadBoostsTheGapScoresAndTheGateTeleports) {
    Launch({0, 0, 800}, 0);
    // Launched at 1000 cm/s, he can pass 1300 so soon only with a boost.
    EXPECT_TRUE(game->PlayUntil([] { return Skater().GetPhysics().GetVelocity().z > 1300; }, 1));

    Launch({-1400, 0, -1000}, 0);
    game->Play(2.4f);
    EXPECT_GE(Skater().GetScore().GetTotal(), 250u);

    Launch({-3000, 0, 1550}, -90);
    // He sets off towards -x from x = -3000, and the place expected is about 5000 cm away in the
    // other direction, further than he could ride in 2 seconds at his launch speed.
    EXPECT_TRUE(game->PlayUntil([] { return Position().Distance({1750, 120, -350}) < 50; }, 2));
    // He went in heading along -x and must come out facing +z, so the gate turns him as well.
    EXPECT_GT(Skater().GetPhysics().GetForward().z, 0.99f);
}

}  // namespace
}  // namespace zb_skateboarding
