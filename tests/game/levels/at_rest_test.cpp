// A skater who has stopped at a wall, a fence or in a corner and passes the time there keeps his arms, his head and the
// board that he holds out of it, in either stance.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/render/collision/icoll_data.h"
#include "engine/render/model/iclump.h"
#include "game/base/data/trick_ids.h"
#include "game/base/options/display_options.h"
#include "game/physics/skater_physics.h"
#include "game/skater/anim/anim_manager.h"
#include "game/skater/camera/game_camera.h"
#include "tests/game/levels/obstacles.h"
#include "tests/support/game/figure_points.h"

namespace test {
namespace {

using namespace zb_skateboarding;

/// Between his hips and his chest, where the bumper keeps him off a wall.
constexpr float kMiddle = 100;  // cm above the body's position

/// What he does while he stands: each pose that passes the time, which starts from and ends in the idle pose.
constexpr AnimationId kPastimes[] = {ANIMATION_IDLE_STRETCH,  ANIMATION_IDLE_ARMPIT, ANIMATION_IDLE_ASSWIPE,
                                     ANIMATION_IDLE_CLEANEAR, ANIMATION_IDLE_DANCE,  ANIMATION_IDLE_DUSTOFF,
                                     ANIMATION_IDLE_SHOELACE};

/// The board's tail may touch the ground, which is not what he stands beside.
bool IsGroundUnderHim(const ICollData& hit) {
    constexpr float kFloor = 0.7f;  // of the normal, up
    constexpr float kKnee = 30;     // cm above the ground under him
    const float ground = Skater().GetPhysics().GetPosition().y - CSkaterPhysics::kSphereRadius;
    return hit.GetContactPoint().y > kFloor && hit.GetPositionA().y < ground + kKnee;
}

/// Level, from the line up through him to the nearest face round him, at his knees or at his middle.
float MeasureRoom() {
    constexpr int kWays = 32;
    constexpr float kFurthest = 500;  // cm
    constexpr float kKnee = 40;       // cm above the body's position
    CSkaterPhysics& body = Skater().GetPhysics();
    float room = kFurthest;
    for (const float height : {kKnee, kMiddle}) {
        const CVector3 from = body.GetPosition() + kAxisY * height;
        for (int way = 0; way < kWays; ++way) {
            const OrmoPtr<ICollData> hit = body.Probe(from, from + Ahead(360.0f * way / kWays) * kFurthest);
            if (hit) room = std::min(room, hit->GetPositionA().Distance(from));
        }
    }
    return room;
}

/// The deepest that any part went into what stands round him, and when.
struct Intrusion {
    float depth = 0;  // cm
    std::string what;

    void Measure(const std::string& when) {
        CSkaterPhysics& body = Skater().GetPhysics();
        const IClump& model = *Skater().GetModel();
        const CVector3 middle = body.GetPosition() + kAxisY * kMiddle;
        for (const FigurePoint& part : GetReachingPoints()) {
            const CMatrix* bone = model.GetNodeMatrix(model.GetNodeIndex(part.bone));
            if (!bone) continue;
            const CVector3 place = Transformed(part.GetPlaceOnBone(), *bone);
            const OrmoPtr<ICollData> hit = body.Probe(middle, place);
            if (!hit || IsGroundUnderHim(*hit)) continue;
            const float inside = hit->GetPositionA().Distance(place);
            if (inside > depth) {
                depth = inside;
                what = std::string(part.name) + " " + when;
            }
        }
    }
};

/// Looks at him from in front and a little to the open side, at chest height.
class CBesideView : public ICameraPlacement {
public:
    CMatrix GetViewMatrix() const override {
        constexpr float kAhead = 240, kAside = 110, kHeight = 40;  // cm, from his middle
        constexpr float kInFront = 0.9f;
        const CSkaterPhysics& body = Skater().GetPhysics();
        const CVector3 middle = body.GetPosition() + kAxisY * kMiddle;
        const CVector3 left = Cross(kAxisY, body.GetForward());
        const auto room = [&](const CVector3& side) {
            const OrmoPtr<ICollData> hit = Skater().GetPhysics().Probe(middle, middle + side * kAhead);
            return hit ? hit->GetPositionA().Distance(middle) : kAhead;
        };
        const CVector3 open = room(left) >= room(-left) ? left : -left;
        CVector3 place = middle + body.GetForward() * kAhead + open * kAside + kAxisY * kHeight;
        // In front of whatever stands in between.
        if (const OrmoPtr<ICollData> hit = Skater().GetPhysics().Probe(middle, place))
            place = Lerp(middle, hit->GetPositionA(), kInFront);
        const CVector3 at = Normalized(middle - place);
        CMatrix view;
        view.SetRight(Normalized(Cross(kAxisY, at)));
        view.SetUp(Cross(at, view.GetRight()));
        view.SetAt(at);
        view.SetPos(place);
        return view;
    }
};

class AtRest : public testing::TestWithParam<Level> {
protected:
    AtRest() { DisplayOptions().SetShadowsOn(false); }

    /// From beside him; ZELBRINK_CAPTURES keeps it.
    void CaptureBeside(const std::string& name) {
        CCamera& camera = App().Get<CCamera>();
        camera.SetCameraData(m_view);
        camera.ChangeState(kCameraFollowData);
        m_game->Capture("at_rest_" + std::string(GetParam().name) + "_" + name);
        camera.SetCameraData(nullptr);
        camera.ChangeState(kCameraChase);
    }

    OrmoPtr<CChallengePlayer> m_game =
        CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /QUIET /LEVEL=" + std::to_string(GetParam().number));
    OrmoPtr<CBesideView> m_view = CreateObject<CBesideView>();
};

TEST_P(AtRest, KeepsHisArmsHeadAndBoardOutOfTheWallHeStopsAt) {
    constexpr float kSteppingOff = 10;  // seconds: until he stands beside the board and holds it
    constexpr float kHolding = 1;       // seconds
    constexpr float kLongestPastime = 15;
    constexpr float kTurned = 0.7f;                                 // cosine
    constexpr float kBeside = CSkaterPhysics::kStandingReach + 20;  // cm
    const std::map<Obstacle, Spot> spots = FindObstacles(*m_game, GetParam().lookouts);
    int besideCount = 0;
    for (const Obstacle obstacle : {Obstacle::kWall, Obstacle::kFence, Obstacle::kCorner}) {
        SCOPED_TRACE(GetName(obstacle));
        if (!spots.contains(obstacle)) {
            ADD_FAILURE() << "none seen";
            continue;
        }
        Intrusion deepest;
        // Until it turns him along it.
        const CVector3 ahead = Ahead(spots.at(obstacle).facing);
        RideUpTo(*m_game, spots.at(obstacle), 0, [&] {
            const CSkaterPhysics& body = Skater().GetPhysics();
            return body.GetVelocity().Dot(ahead) < kTurned * body.GetSpeed();
        });
        // He brakes to a stop where he is, even on a slope, stands a while on the board, and steps off it.
        m_game->PlayUntil(
            [&] {
                if (Skater().GetStateId() == kSkaterStateSkating && Skater().GetPhysics().IsGrounded())
                    Skater().GetPhysics().SetVelocity({});
                return Skater().GetStateId() == kSkaterStateReady && !Skater().IsGesturing();
            },
            kSteppingOff);
        EXPECT_EQ(Skater().GetStateId(), kSkaterStateReady) << "he never stepped off";
        CaptureBeside(std::string(GetName(obstacle)) + "_idle");
        // Where it turned him away over a drop, he comes to rest somewhere else.
        const float room = MeasureRoom();
        if (room >= kBeside) continue;
        ++besideCount;
        CAnimManager& animations = Skater().GetAnimManager();
        const bool stance = animations.IsMirrored();
        for (const bool mirrored : {stance, !stance}) {
            animations.SetMirrored(mirrored);
            m_game->PlayUntil(
                [&] {
                    deepest.Measure(mirrored ? "holding the board, mirrored" : "holding the board");
                    return false;
                },
                kHolding);
            for (const AnimationId pastime : kPastimes) {
                const std::string when = std::to_string(pastime) + (mirrored ? " mirrored" : "");
                Skater().ShowGesture(pastime);
                EXPECT_EQ(Skater().GetAnimationId(), pastime);
                bool captured = pastime != ANIMATION_IDLE_STRETCH;
                m_game->PlayUntil(
                    [&] {
                        deepest.Measure(when);
                        if (!captured && animations.GetProgress() > 0.5f) {
                            captured = true;
                            CaptureBeside(std::string(GetName(obstacle)) + "_stretch" + (mirrored ? "_mirrored" : ""));
                        }
                        return Skater().GetAnimationId() == ANIMATION_IDLE;
                    },
                    kLongestPastime);
            }
        }
        animations.SetMirrored(stance);
        EXPECT_EQ(deepest.depth, 0) << deepest.what << ", standing " << room << " cm from it";
    }
    EXPECT_GT(besideCount, 0) << "he never stood beside one";
}

INSTANTIATE_TEST_SUITE_P(Levels, AtRest, testing::ValuesIn(kLevels), testing::PrintToStringParamName());

}  // namespace
}  // namespace test
