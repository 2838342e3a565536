// A rider who knows only a few moves takes on the points challenges with the keys, and rides a circle from where the
// challenge puts him. Each target must be in his reach within its time, and out of reach of one who only ollies.
#include <gtest/gtest.h>

#include <cmath>

#include "game/base/options/display_options.h"
#include "game/physics/skater_physics.h"
#include "game/save/save_load.h"
#include "game/save/unlockables_mgr.h"
#include "game/skater/player_skater.h"
#include "tests/support/game/challenge_player.h"

namespace test {
namespace {

using namespace zb_skateboarding;

CPlayerSkater& Skater() {
    return App().Get<CPlayerSkater>();
}

/// Rides a circle, ollies whenever he can and does the next of `tricks`, if any, in each jump; with none he steers only
/// on the ground. With `manuals` he lands all but every sixth jump in a manual, which strings six jumps into a combo.
/// When the HUD's street light turns from green he lets go of all but a crouch, and brakes on level ground until it is
/// green again.
class CRider {
public:
    CRider(CChallengePlayer& game, std::vector<std::vector<uint32_t>> tricks, bool manuals)
        : m_game(game), m_tricks(std::move(tricks)), m_manuals(manuals) {
        const CSkaterPhysics& body = Skater().GetPhysics();
        const CVector3 ahead(std::sin(body.GetHeading()), 0, std::cos(body.GetHeading()));
        m_centre = body.GetPosition() + ahead * kRadius;
    }

    /// One frame of riding.
    void Ride() {
        WatchTheLight();
        if (m_light != kGreen && m_light != kNoLight) return Wait();
        if (std::exchange(m_braking, false)) m_game.Release(kKeyDown);
        Steer();
        const CSkaterPhysics& body = Skater().GetPhysics();
        ++m_frames;
        if (!body.IsInAir()) {
            if (m_manualFrame > 0 && m_manualFrame < 6) {  // still holding a key of it
                m_game.Release(kKeyUp);
                m_game.Release(kKeyDown);
            }
            m_manualFrame = 0;
            m_airFrames = 0;
            if (m_crouchFrames == 0) Hold(' ', true);
            if (++m_crouchFrames > kCrouchFrames) {
                Hold(' ', false);
                m_crouchFrames = 0;
            }
            return;
        }
        ++m_airFrames;
        if (m_airFrames == 1) ++m_jumps;
        if (m_airFrames == kTrickAfter && !m_tricks.empty()) {
            const std::vector<uint32_t>& keys = m_tricks[m_nextTrick++ % m_tricks.size()];
            for (const uint32_t key : keys) m_game.Press(key);
            m_pressed = keys;
        }
        if (m_airFrames == kTrickAfter + 3) {
            for (const uint32_t key : m_pressed) m_game.Release(key);
            m_pressed.clear();
        }
        // Up, then down, as the board comes down, to land in a manual.
        if (m_manuals && m_jumps % kChain != 0 && body.GetVelocity().y < 0 && m_manualFrame == 0) m_manualFrame = 1;
        switch (m_manualFrame > 0 ? m_manualFrame++ : 0) {
            case 1: m_game.Press(kKeyUp); break;
            case 3:
                m_game.Release(kKeyUp);
                m_game.Press(kKeyDown);
                break;
            case 5: m_game.Release(kKeyDown); break;
        }
    }

private:
    static constexpr float kRadius = 700;  // cm
    static constexpr int kCrouchFrames = 20, kTrickAfter = 4, kChain = 6;
    // As the light change's value says it; red (0) and yellow (1) are waited through.
    static constexpr int kNoLight = -1, kGreen = 2;
    static constexpr float kLevel = 0.9995f;  // the cosine of the steepest ground that a brake holds still on

    void Hold(uint32_t key, bool down) { down ? m_game.Press(key) : m_game.Release(key); }

    void WatchTheLight() {
        const std::vector<Event>& events = m_game.GetEvents();
        for (; m_eventsSeen < events.size(); ++m_eventsSeen) {
            const Event& event = events[m_eventsSeen];
            if (event.Is(CLASS_CHALLENGE, CHALLENGE_EVENT_LIGHT_CHANGE)) m_light = static_cast<int>(event.value);
        }
    }

    /// Out of whatever he was doing but a crouch, and down to a standstill.
    void Wait() {
        m_game.Release(kKeyUp);
        for (const uint32_t key : m_pressed) m_game.Release(key);
        m_pressed.clear();
        if (m_steering != 0) m_game.Release(std::exchange(m_steering, 0));
        m_manualFrame = m_airFrames = 0;
        // A board that brakes on a bank still creeps down it, so he lets it roll on to level ground.
        const CSkaterPhysics& body = Skater().GetPhysics();
        const bool brake = !body.IsInAir() && body.GetSurfaceNormal().y > kLevel;
        if (brake != m_braking) Hold(kKeyDown, m_braking = brake);
    }

    void Steer() {
        const CSkaterPhysics& body = Skater().GetPhysics();
        const CVector3 out = body.GetPosition() - m_centre;
        // Aim a quarter turn ahead round the circle.
        const float around = std::atan2(out.x, out.z) + 0.6f;
        const CVector3 aim = m_centre + CVector3(std::sin(around), 0, std::cos(around)) * kRadius;
        const CVector3 way = aim - body.GetPosition();
        const float offCourse = std::remainder(std::atan2(way.x, way.z) - body.GetHeading(), 2 * kPi);
        // One who knows no trick keeps his feet still in the air: a turn there would end in a spin, a trick of its own.
        const bool still = m_tricks.empty() && body.IsInAir();
        const uint32_t key = still || std::abs(offCourse) < Degrees(5) ? 0u
                             : offCourse > 0                           ? uint32_t{kKeyLeft}
                                                                       : uint32_t{kKeyRight};
        if (key != m_steering) {
            if (m_steering != 0) m_game.Release(m_steering);
            if ((m_steering = key) != 0) m_game.Press(key);
        }
        if (m_manuals && m_jumps % kChain != 0) return;
        if (m_frames % 30 == 0 && m_steering == 0) {
            m_game.Press(kKeyUp);
        } else if (m_frames % 30 == 5) {
            m_game.Release(kKeyUp);
        }
    }

    CChallengePlayer& m_game;
    std::vector<std::vector<uint32_t>> m_tricks;
    bool m_manuals;
    CVector3 m_centre;
    uint32_t m_steering = 0;
    std::vector<uint32_t> m_pressed;
    size_t m_eventsSeen = 0;
    int m_light = kNoLight;
    bool m_braking = false;
    int m_jumps = 0, m_frames = 0, m_airFrames = 0, m_crouchFrames = 0, m_manualFrame = 0;
    size_t m_nextTrick = 0;
};

enum class Riding { kOllies, kTricks, kCombos };

struct ScoreChallenge {
    const char* id;
    int level;
    Riding winsBy;  ///< The least that wins.
};

void PrintTo(const ScoreChallenge& challenge, std::ostream* out) {
    *out << challenge.id;
}

const ScoreChallenge kChallenges[] = {
    {"NEI_R_1", 0, Riding::kTricks}, {"NEI_B_1", 0, Riding::kTricks}, {"BOA_R_2", 1, Riding::kTricks},
    {"BOA_P_2", 1, Riding::kTricks}, {"BOA_B_1", 1, Riding::kCombos}, {"ROO_R_2", 2, Riding::kTricks},
    {"CAS_R_3", 3, Riding::kTricks}, {"CAS_P_2", 3, Riding::kTricks}, {"CAS_B_1", 3, Riding::kCombos},
    {"SKA_R_1", 4, Riding::kTricks}, {"SKA_B_1", 4, Riding::kCombos}, {"PLY_R_4", 5, Riding::kTricks},
};

class ScoreChallenges : public testing::TestWithParam<ScoreChallenge> {
protected:
    /// Whether the challenge was won before its time ran out.
    bool Ride(Riding riding) {
        const auto game =
            CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /LEVEL=" + std::to_string(GetParam().level));
        DisplayOptions().SetShadowsOn(false);
        EXPECT_TRUE(SaveLoad().NewUnsavedTour("tour"));
        Unlockables().UnlockAll();
        if (!game->TakeOn(GetParam().id)) {
            ADD_FAILURE() << "can't take it on";
            return false;
        }
        std::vector<std::vector<uint32_t>> tricks;
        if (riding != Riding::kOllies) tricks = {{kFlipKey}, {kGrabKey}, {kKeyLeft, kFlipKey}, {kKeyRight, kGrabKey}};
        CRider rider(*game, tricks, riding == Riding::kCombos);
        const auto over = [&] {
            return game->Count(CHALLENGE_EVENT_SUCCESS) > 0 || game->Count(CHALLENGE_EVENT_FAILURE) > 0;
        };
        game->PlayUntil(
            [&] {
                rider.Ride();
                return over();
            },
            kLongestLimit);
        return game->Count(CHALLENGE_EVENT_SUCCESS) > 0;
    }

    static constexpr float kLongestLimit = 125;  // s: a little over the longest time limit
};

TEST_P(ScoreChallenges, AreWonInTimeByARiderWhoKeepsAtIt) {
    EXPECT_TRUE(Ride(GetParam().winsBy));
}

TEST_P(ScoreChallenges, AreNotWonByOlliesAlone) {
    EXPECT_FALSE(Ride(Riding::kOllies));
}

INSTANTIATE_TEST_SUITE_P(Tour, ScoreChallenges, testing::ValuesIn(kChallenges), testing::PrintToStringParamName());

}  // namespace
}  // namespace test
