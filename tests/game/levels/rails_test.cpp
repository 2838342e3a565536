// A rail is ridden past without the grind button: neither its bar nor its posts turn the skater along it or stop him.
#include <gtest/gtest.h>

#include <cmath>

#include "game/base/options/display_options.h"
#include "game/physics/skater_physics.h"
#include "tests/game/levels/obstacles.h"

namespace test {
namespace {

using namespace zb_skateboarding;

constexpr int kPlywood = 5, kNeighborhood = 0;
constexpr float kStraight = Degrees(2);  // of a heading that nothing turned

/// The angle between two headings, either way round.
float Turned(float from, float to) {
    return std::abs(std::remainder(to - from, 2 * kPi));
}

struct Crossing {
    const char* rail;
    int level;
    CVector3 place;  ///< On the rail's line, on the ground.
    float facing;    ///< Degrees, a shallow angle to the rail.
};

void PrintTo(const Crossing& crossing, std::ostream* out) {
    *out << crossing.rail;
}

// At 25 degrees to each, where a bump along it would turn him the most.
const Crossing kCrossings[] = {
    {"TutorialRed", kPlywood, {-2050, 0, 0}, 25},
    {"NeighborhoodPurple", kNeighborhood, {4800, 0, -1350}, 2},
    {"NeighborhoodRed", kNeighborhood, {-1400, 0, -3650}, 65},
};

class RailsRiddenPast : public testing::TestWithParam<Crossing> {};

TEST_P(RailsRiddenPast, AtAnAngleWithoutTheGrindButtonKeepTheHeading) {
    constexpr float kRunUp = 500;  // cm
    constexpr float kSpeed = 500;  // cm/s
    const Crossing& crossing = GetParam();
    const auto game =
        CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /QUIET /LEVEL=" + std::to_string(crossing.level));
    DisplayOptions().SetShadowsOn(false);
    const CVector3 start = FindGround(crossing.place - Ahead(crossing.facing) * kRunUp);
    Roll(*game, start, crossing.facing, kSpeed);
    const float heading = Skater().GetPhysics().GetHeading();
    game->Play(2 * kRunUp / kSpeed);

    const CVector3 ridden = Skater().GetPhysics().GetPosition() - start;
    EXPECT_LT(Turned(heading, Skater().GetPhysics().GetHeading()), kStraight);
    EXPECT_GT(ridden.Dot(Ahead(crossing.facing)), 1.5f * kRunUp) << "he was stopped on the way";
    EXPECT_EQ(Skater().GetStateId(), kSkaterStateSkating);
}

INSTANTIATE_TEST_SUITE_P(Levels, RailsRiddenPast, testing::ValuesIn(kCrossings), testing::PrintToStringParamName());

// Straight on from the start, the fun box's handrail runs up its middle from a post at its foot.
TEST(RailsRiddenPast, ThreePushesFromTheTutorialsStartRideOverTheFunBox) {
    constexpr float kPushSeconds = 0.3f, kBetweenPushes = 0.5f;
    constexpr float kBeyondTheFunBox = 700;  // cm along the centre line
    const auto game = CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /QUIET /LEVEL=" + std::to_string(kPlywood));
    DisplayOptions().SetShadowsOn(false);
    game->Play(1);
    const float heading = Skater().GetPhysics().GetHeading();
    for (int push = 0; push < 3; ++push) {
        game->Press(kKeyUp);
        game->Play(kPushSeconds);
        game->Release(kKeyUp);
        game->Play(kBetweenPushes);
    }
    EXPECT_TRUE(game->PlayUntil([] { return Skater().GetPhysics().GetPosition().z > kBeyondTheFunBox; }, 5));
    EXPECT_LT(Turned(heading, Skater().GetPhysics().GetHeading()), kStraight);
    EXPECT_EQ(Skater().GetStateId(), kSkaterStateSkating);
}

}  // namespace
}  // namespace test
