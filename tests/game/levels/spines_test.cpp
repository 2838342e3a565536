// The spines: two quarter pipes back to back. A rider who pushes up one side holding the spine key flies over the
// copings and rolls down the other, whichever way he comes.
#include <gtest/gtest.h>

#include <cmath>

#include "game/base/options/display_options.h"
#include "game/physics/skater_physics.h"
#include "game/skater/camera/game_camera.h"
#include "game/skater/player_skater.h"
#include "tests/support/engine/near.h"
#include "tests/support/game/challenge_player.h"

namespace test {
namespace {

using namespace zb_skateboarding;

/// The default control set's spine transfer key.
constexpr uint32_t kSpineKey = 'A';
/// The body's middle, rolling on the level ground.
constexpr float kOnTheFlat = CSkaterPhysics::kSphereRadius + 5;

struct Spine {
    const char* level;
    int number;
    CVector3 middle;  ///< On the ground below the middle of its top.
    float facing;     ///< Of its sides: 0 when they face -z and +z, 90 for -x and +x.
    float height;
    CVector3 viewFrom;  ///< The open side of its ends, from which the captures look at it.
};

void PrintTo(const Spine& spine, std::ostream* out) {
    *out << spine.level;
}

const Spine kSpines[] = {
    {"Neighborhood", 0, {1300, 0, -3650}, 90, 200, kAxisZ},
    {"Skatepark", 4, {-3300, 0, -1750}, 90, 240, -kAxisZ},
    {"Plywood", 5, {3400, 0, 1700}, 0, 200, -kAxisX},
};

CPlayerSkater& Skater() {
    return App().Get<CPlayerSkater>();
}

const CSkaterPhysics& Body() {
    return Skater().GetPhysics();
}

/// From off the spine's end, so that its two faces show in profile with the skater above them.
class CEndView : public ICameraPlacement {
public:
    explicit CEndView(const Spine& spine) {
        constexpr float kOff = 1100, kRaised = 120;
        const CVector3 eye = spine.middle + spine.viewFrom * kOff + kAxisY * (spine.height + kRaised);
        const CVector3 at = Normalized(Body().GetPosition() - kAxisY * 80 - eye);
        const CVector3 right = Normalized(Cross(at, kAxisY));
        m_view = CMatrix(right, Cross(right, at), at, eye);
    }
    CMatrix GetViewMatrix() const override { return m_view; }

private:
    CMatrix m_view;
};

/// The chase camera looks along the way the skater goes, which over a spine is up and then down.
void CaptureFromTheEnd(CChallengePlayer& game, const std::string& name, const Spine& spine) {
    CCamera& camera = App().Get<CCamera>();
    const auto view = CreateObject<CEndView>(spine);
    camera.SetCameraData(view);
    camera.ChangeState(kCameraFollowData);
    game.Capture(name);
    camera.SetCameraData(nullptr);
    camera.ChangeState(kCameraChase);
}

class Spines : public testing::TestWithParam<Spine> {};

TEST_P(Spines, AreFlownOverFromEitherSideOntoTheFarFace) {
    constexpr float kRunUp = 1000;   // cm from the middle, where he sets off
    constexpr float kBeyond = 2500;  // cm: where he steers for, well past the far side
    const Spine& spine = GetParam();
    const auto game = CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /LEVEL=" + std::to_string(spine.number));
    DisplayOptions().SetShadowsOn(false);

    for (const float side : {-1, 1}) {
        SCOPED_TRACE(side);
        // `across` points from where he starts over the spine.
        const float facing = side < 0 ? spine.facing : spine.facing + 180;
        const CVector3 across(std::sin(Degrees(facing)), 0, std::cos(Degrees(facing)));
        const auto beyond = [&] { return (Body().GetPosition() - spine.middle).Dot(across); };
        game->PutSkater(spine.middle - across * kRunUp, facing);
        Skater().GetPhysics().SetVelocity(across * 800);

        // Over the top, pushing and holding the key all the way.
        float peak = 0;
        game->Press(kSpineKey);
        const CVector3 away = spine.middle + across * kBeyond;
        const bool over = game->RideThrough(
            {{away}}, 4,
            [&] {
                if (!Body().IsInSpineTransfer()) return false;
                peak = std::max(peak, Body().GetPosition().y);
                return Body().GetVelocity().y < 0;  // just past the top, where the capture shows it
            },
            /*pushing=*/true);
        game->Release(kSpineKey);
        ASSERT_TRUE(over) << "never took the spine; at " << Body().GetPosition();
        EXPECT_GT(peak, spine.height + 40);
        const std::string name = std::string("spine_") + spine.level + (side < 0 ? "" : "_back");
        CaptureFromTheEnd(*game, name, spine);

        // Down onto the far face, and rolling down it, on the board.
        ASSERT_TRUE(game->PlayUntil([] { return Body().GetPosition().y < Body().GetStepStartPosition().y - 10; }, 1));
        CaptureFromTheEnd(*game, name + "_down", spine);
        ASSERT_TRUE(game->PlayUntil([] { return !Body().IsInSpineTransfer(); }, 2));
        EXPECT_FALSE(Body().IsInAir());
        EXPECT_GT(beyond(), 0) << Body().GetPosition();
        EXPECT_GT(Body().GetPosition().y, spine.height - 100) << "high on the far face";
        EXPECT_GT(Body().GetVelocity().Dot(across), 0);
        EXPECT_LT(Body().GetVelocity().y, 0);
        EXPECT_NE(Skater().GetStateId(), kSkaterStateFallDown);

        ASSERT_TRUE(game->PlayUntil([&] { return Body().GetPosition().y < kOnTheFlat; }, 2));
        EXPECT_GT(Body().GetVelocity().Dot(across), 300) << "rolling on away from the spine";
        EXPECT_NE(Skater().GetStateId(), kSkaterStateFallDown);
        EXPECT_EQ(game->CountEvents(CLASS_SKATER, SKATER_EVENT_FALL_DOWN), 0u);
    }
}

TEST_P(Spines, AreNotFlownOverWithoutTheKey) {
    const Spine& spine = GetParam();
    const auto game = CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /LEVEL=" + std::to_string(spine.number));
    const CVector3 across(std::sin(Degrees(spine.facing)), 0, std::cos(Degrees(spine.facing)));
    game->PutSkater(spine.middle - across * 1000, spine.facing);
    Skater().GetPhysics().SetVelocity(across * 800);
    game->Tap({kKeyUp});
    bool flew = false;
    EXPECT_TRUE(game->PlayUntil(
        [&] {
            flew = flew || Body().IsInSpineTransfer();
            return Body().IsInTrickAir();
        },
        3));
    EXPECT_TRUE(game->PlayUntil([&] { return Body().GetPosition().y < kOnTheFlat; }, 4));
    EXPECT_FALSE(flew);
    EXPECT_LT((Body().GetPosition() - spine.middle).Dot(across), 0) << "back down the near side";
}

INSTANTIATE_TEST_SUITE_P(Levels, Spines, testing::ValuesIn(kSpines), testing::PrintToStringParamName());

}  // namespace
}  // namespace test
