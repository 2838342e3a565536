// The skater in the tutorial park, played with the keys of the default control set.

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <random>

#include "game/base/game_env.h"
#include "game/base/input/input_mgr.h"
#include "game/base/level.h"
#include "game/base/options/menu_options.h"
#include "game/base/tricks/trick_manager.h"
#include "game/base/util/level_scene.h"
#include "game/physics/skater_physics.h"
#include "game/save/hall_of_fame.h"
#include "game/save/save_load.h"
#include "game/skater/anim/anim_manager.h"
#include "game/skater/balance.h"
#include "game/skater/camera/game_camera.h"
#include "game/skater/player_skater.h"
#include "tests/support/engine/near.h"
#include "tests/support/game/running_game.h"
#include "tests/support/platform/broken_contract.h"

namespace zb_skateboarding {
namespace {

using testing::Contains;
using testing::ElementsAre;

// Plays the game through its keys and checks what comes out in the physics, the score, the
// skater's state, the camera and the saved records. Most tests set the skater rolling with
// RollFrom, perform tricks by pressing or tapping keys, then let game time run until a state is
// reached or the combo closes. A pressed key stays down until it is released, so a key left over
// from one step acts on the next. The head-to-head test reuses the same fixture with another
// command line.
constexpr uint32_t kOllieKey = ' ';
constexpr uint32_t kFlipKey = 'C';
constexpr uint32_t kGrabKey = 'V';
constexpr uint32_t kGrindKey = 'B';

// Places in the park, each with a clear way along +Z.
constexpr CVector3 kOpenGround{-480, 0, -2600};
constexpr CVector3 kBeforeTheRail{-2050, 0, -1080};
constexpr CVector3 kBeforeTheQuarterPipe{-700, 0, 2800};
/// Half way up the bank of 13 degrees that rises along +Z to the terrace.
constexpr CVector3 kOnTheTerraceBank{1750, 60, -760};
// A height for the random-key test: anything lower counts as having dropped out of the park.
constexpr float kBelowThePool = -300;

class Skating : public testing::Test {
protected:
    // The command line is a parameter so that a derived fixture can start the game in another
    // mode.
    explicit Skating(std::string_view switches = "/NOMENUS /NOINTRO /QUIET") : m_game(switches) {}

    // Places the skater afresh and sends him off at `speed`. The heading is in radians from +Z
    // towards +X: 0 gives (0, 0, 1) and kPi gives (0, 0, -1). Tests call this several times in one
    // game, so it first clears the power-ups and the state that an earlier run left.
    void RollFrom(const CVector3& ground, float speed, float heading = 0) {
        // `ground` is a point on the surface while the body's position is the centre of its
        // sphere, so it is raised by the radius and a little more to start clear of the ground.
        const CVector3 position = ground + kAxisY * (CSkaterPhysics::kSphereRadius + 0.5f);
        const CVector3 way(std::sin(heading), 0, std::cos(heading));
        const CVector3 behind = -way;
        m_skater.GetPowerUps().Clear();
        m_skater.ResetToReady(kResetForPlacement);
        // The body is given the direction opposite to the one he is to travel in.
        m_body.Reset(&position, &behind, &kAxisY);
        m_skater.ChangeState(kSkaterStateSkating);
        m_game.Play(0.5f);
        // Comes last, after half a second of settling, so that the run starts with exactly this
        // speed.
        m_body.SetVelocity(way * speed);
    }
    // Holding the key crouches and letting it go jumps. The short play at the end lets the jump
    // begin before the caller goes on.
    void Ollie(float crouchSeconds = 0.4f) {
        m_game.Press(kOllieKey);
        m_game.Play(crouchSeconds);
        m_game.Release(kOllieKey);
        m_game.Play(0.05f);
    }
    // Plays on until the skater is in the state and returns false if the time runs out first.
    // Tricks are states too, so callers pass kSkaterStateReady and SKATER_5050 alike.
    bool Reaches(int32_t state, float seconds = 4) {
        return m_game.PlayUntil([&] { return m_skater.GetStateId() == state; }, seconds);
    }
    // Says only that the combo has ended, landed or lost; IsComboIntact tells which.
    bool ClosesCombo() {
        return m_game.PlayUntil([&] { return m_score.IsComboClosed(); }, 6);
    }
    std::vector<int32_t> GetCombo() const {
        std::vector<int32_t> tricks;
        for (const TrickRecord& record : m_score.GetComboTricks()) tricks.push_back(record.trick);
        return tricks;
    }

    /// Presses what the trick book shows for the trick, such as "u,u,C" or "j+V", and leaves the held keys down.
    std::vector<uint32_t> PressAsShown(int32_t trick) {
        const std::map<char, uint32_t> kKeyOfGlyph{{'u', kKeyUp}, {'j', kKeyDown}, {'h', kKeyLeft}, {'k', kKeyRight}};
        std::string text = App().GetInputMgr()->GetControlText(trick);
        // These texts name the trick key first, though it is pressed last, or offer a choice.
        if (const ActionId modifier = FindTrick(trick)->modifier) {
            // Puts the held key in front, as in "j+V", so that the loop below presses it before
            // the trick key.
            text = App().GetInputMgr()->GetKeyName(modifier) + '+' +
                   App().GetInputMgr()->GetKeyName(FindTrick(trick)->action);
        }
        std::vector<uint32_t> held;
        // Key names and separators take turns, one character each, hence the step of 2. In "u,u,C"
        // both u's are followed by a comma and tapped, and C, the last, is pressed and held. In
        // "j+V" the plus makes j a held key as well. A key name of more than one character would
        // throw the steps out.
        for (size_t i = 0; i < text.size(); i += 2) {
            // The four small letters stand for the arrow keys; any other character is its own key
            // code.
            const uint32_t key = kKeyOfGlyph.contains(text[i]) ? kKeyOfGlyph.at(text[i]) : text[i];
            if (i + 1 < text.size() && text[i + 1] == ',') {
                m_game.Tap({key});
            } else {
                m_game.Press(held.emplace_back(key));
            }
        }
        // The caller has to release these, or they stay down for whatever it does next.
        return held;
    }

    test::CRunningGame m_game;
    CPlayerSkater& m_skater = App().Get<CPlayerSkater>();
    CSkaterPhysics& m_body = m_skater.GetPhysics();
    CSkaterScore& m_score = m_skater.GetScore();
};

TEST_F(Skating, ACallerThatBreaksWhatASkaterNeedsIsCaught) {
    IWorld& world = *Env().GetLevel().world;
    const struct {
        // Wrapped in a function so that the call runs inside the check that expects it to break.
        // Players count from 0, so kMaxPlayers is the first number out of range.
        std::function<void()> breach;
        const char* text;
    } kBreaches[] = {
        {[&] { (void)CreateObject<CPlayerSkater>()->Init(world, kMaxPlayers); }, "player 2 of 2"},
        {[] { (void)CreateObject<CCamera>()->Init(FindLevelScene(), nullptr, kMaxPlayers); }, "player 2 of 2"},
        {[&] { (void)m_skater.Jump(2); }, "a jump charged 2"},
        {[] { CBalance().Begin(CBalance::kSideways, 0, {}); }, "a nudge to side 0"},
    };
    for (const auto& [breach, text] : kBreaches) EXPECT_BROKEN_CONTRACT(breach(), text);
}

TEST_F(Skating, PushesOffSteersBrakesAndStepsOff) {
    EXPECT_EQ(m_skater.GetStateId(), kSkaterStateReady);
    m_game.Capture("skater_ready");
    m_game.Press(kKeyUp);
    m_game.Play(1.5f);
    EXPECT_GT(m_body.GetSpeed(), 600);
    m_game.Capture("skater_push");
    m_game.Release(kKeyUp);

    m_game.Press(kKeyLeft);
    m_game.Play(0.3f);
    m_game.Capture("skater_turn");
    m_game.Release(kKeyLeft);
    EXPECT_GT(m_body.GetVelocity().x, 200) << "left is +X";

    m_game.Press(kKeyDown);
    // Without a limit a brake that doesn't hold would keep the test running; 3 seconds must be
    // enough.
    EXPECT_TRUE(m_game.PlayUntil([&] { return m_body.GetSpeed() < 1; }, 3));
    m_game.Release(kKeyDown);
    // With no key held, standing still is enough to bring him back to ready.
    EXPECT_TRUE(Reaches(kSkaterStateReady, 10));
}

TEST_F(Skating, BrakingStopsHimOnABankAndHoldsHimThere) {
    // The bank rises along +Z, so a heading of kPi sends him down it.
    RollFrom(kOnTheTerraceBank, 60, kPi);
    m_game.Press(kKeyDown);
    // Exactly 0, not merely slow: on a slope any speed left over would add up to a creep during
    // the two seconds below.
    ASSERT_TRUE(m_game.PlayUntil([&] { return m_body.GetSpeed() == 0; }, 1));
    const CVector3 standing = m_body.GetPosition();
    m_game.Play(2);
    m_game.Capture("skater_braked_on_bank");
    EXPECT_EQ(m_skater.GetStateId(), kSkaterStateSkating) << "not yet stepped off";
    EXPECT_TRUE(IsNear(m_body.GetPosition(), standing, 0.01f));
    m_game.Release(kKeyDown);
}

TEST_F(Skating, ALandedComboScoresAndEntersTheRecords) {
    RollFrom(kOpenGround, 700);
    Ollie();
    m_game.Tap({kFlipKey});
    m_game.Play(0.12f);
    m_game.Capture("skater_flip");
    m_game.Play(0.25f);
    // Tapped while he is still in the air; the manual starts when he comes down.
    m_game.Tap({kKeyUp, kKeyDown});
    ASSERT_TRUE(Reaches(SKATER_MANUAL_REAR_FLATLAND));
    m_game.Play(0.4f);
    m_game.Capture("skater_manual");
    EXPECT_THAT(GetCombo(), ElementsAre(SKATER_OLLIE, SKATER_KICK_FLIP, SKATER_MANUAL_REAR_FLATLAND));
    // An open combo adds nothing to the total yet.
    EXPECT_EQ(m_score.GetTotal(), 0u);

    // A manual left to itself ends in a fall, so he jumps out of it to land with the combo intact.
    Ollie(0);
    // Read while the combo is still open. If the points stood at 300 here, the total, the tour's
    // best combo and the top entry of the hall of fame would each have to show 600.
    const uint32_t worth = m_score.GetComboPoints() * 2;
    ASSERT_TRUE(ClosesCombo());
    EXPECT_TRUE(m_score.IsComboIntact());
    EXPECT_EQ(m_score.GetTotal(), worth);
    EXPECT_TRUE(MenuOptions().GetTrickManager().IsTrickPerformed(SKATER_KICK_FLIP));
    EXPECT_EQ(SaveLoad().GetCurrentTour()->GetHighComboScore(), worth);
    EXPECT_EQ(HallOfFame().GetRecord(kHOFComboScore, 0).value, worth);
}

TEST_F(Skating, EveryWayOfFallingLosesTheComboAndEndsOnTheBoard) {
    // Each entry runs just after RollFrom and does no more than provoke the fall; the loop does
    // the waiting.
    const std::pair<const char*, std::function<void()>> kFalls[] = {
        {"a grab held to the ground", [&] { Ollie(), m_game.Press(kGrabKey); }},
        {"a flip begun too late", [&] { Ollie(), m_game.Play(0.55f), m_game.Tap({kFlipKey}); }},
        {"a manual left to itself",
         [&] {
             m_game.Tap({kKeyDown, kKeyUp});
         }},
    };
    for (const auto& [what, provoke] : kFalls) {
        SCOPED_TRACE(what);
        RollFrom(kOpenGround, 500);
        provoke();
        ASSERT_TRUE(Reaches(kSkaterStateFallDown, 6));
        // Only the first case holds this key, but it must be up before the next case starts.
        m_game.Release(kGrabKey);
        m_game.Play(0.5f);
        m_game.Capture("skater_bail");
        EXPECT_FALSE(m_score.IsComboIntact());
        EXPECT_TRUE(Reaches(kSkaterStateSkating));
    }
    EXPECT_EQ(m_score.GetTotal(), 0u);
    // One event for each case, so a second fall within a case would show as well.
    EXPECT_EQ(m_game.CountEvents(CLASS_SKATER, SKATER_EVENT_FALL_DOWN), std::size(kFalls));
}

TEST_F(Skating, AHalfTurnScoresAndLandsInTheOtherStance) {
    RollFrom(kOpenGround, 700);
    const bool mirrored = m_skater.GetAnimManager().IsMirrored();
    Ollie();
    m_game.Press('Z');
    // Letting go as soon as the spin is recorded keeps it at one half turn, the 180 checked below.
    ASSERT_TRUE(m_game.PlayUntil([&] { return m_score.GetLastComboTrick() == SKATER_OLLIE_SPIN; }, 1));
    m_game.Release('Z');
    EXPECT_EQ(m_score.GetLastRecord()->spin, 180);
    ASSERT_TRUE(ClosesCombo());
    EXPECT_GT(m_score.GetTotal(), 0u);
    // Half a turn leaves him riding the other way round, while the next check finds him still
    // travelling along +Z at nearly his old speed.
    EXPECT_NE(m_skater.GetAnimManager().IsMirrored(), mirrored);
    EXPECT_GT(m_body.GetVelocity().z, 600);
}

TEST_F(Skating, AGrindNamesItsRailAtOnceAndRunsOffItsEnd) {
    // Nobody presses a balancing key here, so the balance must not be able to throw him off the
    // rail.
    App().GetSwitches().noBalance = true;
    RollFrom(kBeforeTheRail, 700);
    Ollie(0);
    m_game.Press(kGrindKey);
    ASSERT_TRUE(Reaches(SKATER_5050));
    // The name has to be there as soon as the grind begins, not only when it ends.
    EXPECT_THAT(m_score.GetLastRecord()->grindLines, ElementsAre(testing::HasSubstr("long_rail")));
    // The key is needed to catch the rail, not to stay on it.
    m_game.Release(kGrindKey);
    m_game.Play(0.6f);
    m_game.Capture("skater_grind");
    ASSERT_TRUE(ClosesCombo());
    // He started at z = -1080, so this means that he rode on well along the rail's length.
    EXPECT_GT(m_body.GetPosition().z, 800);
    EXPECT_GT(SaveLoad().GetCurrentTour()->GetHighGrindScore(), 200);
}

TEST_F(Skating, FliesAboveAQuarterPipeAndComesBack) {
    RollFrom(kBeforeTheQuarterPipe, 1100);
    m_game.Press(kOllieKey);
    // Holds the crouch until the pipe is steep, so that the jump goes up from its face and not
    // from the flat.
    ASSERT_TRUE(m_game.PlayUntil([&] { return m_body.IsSteep(); }, 3));
    m_game.Release(kOllieKey);
    ASSERT_TRUE(m_game.PlayUntil([&] { return m_body.IsInTrickAir(); }, 1));
    m_game.Press(kGrabKey);
    m_game.Play(0.6f);
    m_game.Capture("skater_grab");
    m_game.Release(kGrabKey);
    EXPECT_THAT(GetCombo(), Contains(SKATER_INDY_GRAB));
    ASSERT_TRUE(ClosesCombo());
    m_game.Capture("skater_vert_landing");
    EXPECT_GT(m_score.GetTotal(), 200u);

    m_game.Play(0.9f);
    m_game.Capture("skater_vert_after");
    // He set out along +Z at 1100, so a negative speed shows that he came down facing back the way
    // he came.
    EXPECT_LT(m_body.GetVelocity().z, -600);
    const ViewVectors& view = App().Get<CCamera>().GetViewVectors();
    EXPECT_LT(view.lookAt.z, view.position.z) << "the camera has turned with the skater";
}

TEST_F(Skating, HoldsALipTrickAndDropsBackIn) {
    RollFrom(kBeforeTheQuarterPipe, 1100);
    m_game.Press(kGrindKey);
    ASSERT_TRUE(Reaches(SKATER_NOSE_STALL_LIP));
    // The stall goes on without the key, through the 0.7 seconds that follow.
    m_game.Release(kGrindKey);
    m_game.Play(0.7f);
    m_game.Capture("skater_lip");
    EXPECT_NE(App().Get<CCamera>().GetStateId(), kCameraChase);
    // The jump is what ends the stall and sends him back down the pipe.
    Ollie(0);
    ASSERT_TRUE(ClosesCombo());
    m_game.Play(0.6f);
    EXPECT_GT(m_score.GetTotal(), 0u);
    EXPECT_LT(m_body.GetVelocity().z, -400);
    // The camera leaves the chase for the lip trick and must have come back to it by now.
    EXPECT_EQ(App().Get<CCamera>().GetStateId(), kCameraChase);
}

TEST_F(Skating, EveryTrickAnswersToTheKeysThatTheTrickBookShows) {
    App().GetSwitches().noBalance = true;
    // Unique tricks need a full juice meter; without it their keys give an ordinary trick, as the
    // next test shows.
    m_score.SetJuiceUp(true);
    const CTrickManager& tricks = MenuOptions().GetTrickManager();
    for (const TrickInfo& trick : GetTricks()) {
        // A unique trick that belongs to another character: for this skater the same action gives
        // a different trick, so its keys can't be tried.
        const bool isOthers =
            IsUniqueTrick(trick.id) && tricks.GetUniqueTrick(m_skater.GetCharacter(), trick.action) != trick.id;
        // Stands before the skips, so that tricks which are not played still have their animation
        // checked.
        EXPECT_TRUE(m_skater.GetAnimManager().HasAnimation(trick.animation)) << trick.name;
        if (isOthers || trick.family == kOllie || trick.family == kSkitch) continue;

        if (trick.family == kLip) {
            RollFrom(kBeforeTheQuarterPipe, 1100);
            // Waits until he is high on the pipe, so that the keys come close to the lip.
            m_game.PlayUntil([&] { return m_body.GetPosition().y > 170; }, 2);
        } else {
            // Grinds start 100 further on, at z = -980, to be near the rail when the keys go down.
            RollFrom(trick.family == kGrind ? kBeforeTheRail + kAxisZ * 100 : kOpenGround, 700);
            // Manuals are started from the ground, the others here from a jump.
            if (trick.family != kManual) Ollie(0);
            m_game.Play(0.15f);
        }
        const std::vector<uint32_t> held = PressAsShown(trick.id);
        const auto isPerformed = [&] {
            // A grind may turn into the slide linked to it, and either counts as an answer to the
            // keys.
            return m_skater.GetStateId() == trick.id || m_skater.GetStateId() == GetLinkedSlide(trick.id);
        };
        EXPECT_TRUE(m_game.PlayUntil(isPerformed, 1))
            << trick.name << " gave state " << m_skater.GetStateId() << " at " << m_body.GetPosition();
        // A key still held would mix with those of the next trick.
        for (const uint32_t key : held) m_game.Release(key);
    }
}

TEST_F(Skating, UniqueTricksNeedAFullJuiceMeter) {
    RollFrom(kOpenGround, 700);
    Ollie();
    m_game.Tap({kKeyLeft, kKeyRight, kFlipKey});
    // The keys end with the flip key, so without a full meter just the plain kick flip comes out.
    EXPECT_THAT(GetCombo(), ElementsAre(SKATER_OLLIE, SKATER_KICK_FLIP));
}

TEST_F(Skating, ASuperOllieJumpsHigherUntilItIsUsedUp) {
    const auto measureJump = [&](PowerUpKind power) {
        RollFrom(kOpenGround, 300);
        // Has to follow RollFrom, which clears the power-ups.
        if (power != POWER_NONE) m_skater.GetPowerUps().Give(power);
        Ollie();
        // The upward speed turns negative just past the top of the jump, so the height returned is
        // the peak.
        m_game.PlayUntil([&] { return m_body.GetVelocity().y < 0; });
        return m_body.GetPosition().y;
    };
    const float plain = measureJump(POWER_NONE);
    EXPECT_GT(measureJump(POWER_SUPER_OLLIE), 1.3f * plain);
    // The count is read once, before the loop. Each pass lands the jump before and makes another,
    // so with 2 left he jumps twice more.
    for (int jumps = m_skater.GetPowerUps().GetJumpsLeft(); jumps > 0; --jumps) ClosesCombo(), Ollie();
    EXPECT_EQ(m_skater.GetPowerUps().GetKind(), POWER_NONE);
}

TEST_F(Skating, NoSkillCarriesPastTheEndsOfItsScale) {
    const auto measureJump = [&](float air) {
        RollFrom(kOpenGround, 300);
        m_skater.SetSkill(kSkillAir, air);
        Ollie();
        float highest = m_body.GetPosition().y;
        m_game.PlayUntil([&] {
            // Keeps the greatest height seen, as the wait ends only once he is skating again.
            highest = std::max(highest, m_body.GetPosition().y);
            return m_skater.GetStateId() == kSkaterStateSkating;
        });
        return highest;
    };
    const float top = measureJump(kMaxSkill);
    const float bottom = measureJump(0);
    // If the skill changed nothing, the two checks below would pass without proving a limit.
    ASSERT_GT(top, bottom + 10);
    // 99 has to jump like kMaxSkill and -5 like 0, to within 1 unit of height.
    EXPECT_NEAR(measureJump(99), top, 1);
    EXPECT_NEAR(measureJump(-5), bottom, 1);
}

TEST_F(Skating, MinutesOfRandomKeysNeverLoseOrTrapTheSkater) {
    // Up is listed twice and so drawn twice as often, 2 times in 11, to keep him moving.
    constexpr uint32_t kKeys[] = {kKeyUp,   kKeyUp,   kKeyDown,  kKeyLeft, kKeyRight, kOllieKey,
                                  kFlipKey, kGrabKey, kGrindKey, 'Z',      'N'};
    // A fixed seed gives the same keys in each run, so a failure can be repeated from its turn
    // number.
    std::mt19937 random(7);
    float secondsDown = 0;
    // 2400 turns of 0.1 seconds make four minutes.
    for (int turn = 0; turn < 2400; ++turn) {
        const uint32_t key = kKeys[random() % std::size(kKeys)];
        m_game.Release(key);
        // The key drawn was just released; up goes down again 4 times in 5, the others 2 times in
        // 5, so keys overlap in changing mixes.
        if (random() % 5 < (key == kKeyUp ? 4u : 2u)) m_game.Press(key);
        m_game.Play(0.1f);
        const ViewVectors& view = App().Get<CCamera>().GetViewVectors();
        // One component that is infinite or not a number spoils the whole sum, so a single check
        // covers both vectors.
        ASSERT_TRUE(std::isfinite(view.position.Length() + m_body.GetVelocity().Length())) << turn;
        ASSERT_GT(m_body.GetPosition().y, kBelowThePool) << turn << " at " << m_body.GetPosition();
        // Counts time down in one stretch and starts again from 0 once he is up; 8 seconds are
        // about 80 turns in a row.
        secondsDown = m_skater.GetStateId() == kSkaterStateFallDown ? secondsDown + 0.1f : 0;
        ASSERT_LT(secondsDown, 8) << turn << " at " << m_body.GetPosition();
    }
    EXPECT_GT(m_score.GetTotal(), 0u);
}

// Starts the same fixture with two players. The inherited m_skater and m_body are the first
// player's; the second is looked up by index 1.
class HeadToHead : public Skating {
protected:
    HeadToHead() : Skating("/NOMENUS /NOINTRO /QUIET /HD2HD_PICKUPS") {}
};

TEST_F(HeadToHead, EachPlayerHasKeysAndHalfTheScreenOfTheirOwn) {
    const CSkaterPhysics& second = App().Get<CPlayerSkater>(1).GetPhysics();
    m_game.Play(6);
    m_game.Press('I');
    m_game.Play(1);
    EXPECT_GT(second.GetSpeed(), 300);
    // The second player's key must leave the first where he stands.
    EXPECT_LT(m_body.GetSpeed(), 1);
    m_game.Press(kKeyUp);
    m_game.Play(1);
    EXPECT_GT(m_body.GetSpeed(), 300);
    m_game.Capture("head_to_head");
}

}  // namespace
}  // namespace zb_skateboarding
