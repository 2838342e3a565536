// Every challenge of the tour is taken on and won in its own level. Races, grinds and manuals are ridden with the keys;
// pickups are visited one by one, and tricks go straight into the score.
#include <gtest/gtest.h>

#include "engine/render/core/iframe.h"
#include "engine/scene/object/igame_object.h"
#include "game/base/data/trick_ids.h"
#include "game/base/options/display_options.h"
#include "game/base/options/menu_options.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/engaged.h"
#include "game/physics/skater_physics.h"
#include "game/save/save_load.h"
#include "game/save/unlockables_mgr.h"
#include "game/skater/player_skater.h"
#include "game/world/level_access.h"
#include "tests/support/game/challenge_player.h"

namespace test {
namespace {

using namespace zb_skateboarding;

// Chooses the branch of Win() that earns the success. Task::tricks is read for kTricks alone, so
// the other tasks leave it empty.
enum class Way { kScore, kTricks, kPickups, kRace, kGrind, kManual, kSkitch };

struct Task {
    const char* id;
    Way way;
    std::vector<int32_t> tricks = {};
};

struct TourLevel {
    const char* name;
    int number;
    std::vector<Task> tasks;
};

// GoogleTest finds this overload through the argument's namespace. PrintToStringParamName() builds
// the test's name from its output, so a level's name must be unique and hold only letters, digits
// and underscores.
void PrintTo(const TourLevel& level, std::ostream* out) {
    *out << level.name;
}

// The tasks of a level are played from top to bottom within one tour, so their order decides which
// wins are there when the next challenge is asked for.
const TourLevel kLevels[] = {
    {"Neighborhood",
     0,
     {{"NEI_R_1", Way::kScore},
      {"NEI_R_2", Way::kPickups},
      {"NEI_R_3", Way::kTricks, {SKATER_KICK_FLIP, SKATER_TAIL_GRAB}},
      {"NEI_R_4", Way::kRace},
      {"NEI_P_1", Way::kPickups},
      {"NEI_P_2", Way::kGrind},
      {"NEI_P_3", Way::kManual},
      {"NEI_P_4", Way::kSkitch},
      {"NEI_B_1", Way::kScore}}},
    {"Boardwalk",
     1,
     {{"BOA_R_1", Way::kPickups},
      {"BOA_R_2", Way::kScore},
      {"BOA_R_3", Way::kTricks, {SKATER_KICK_FLIP, SKATER_HEEL_FLIP, SKATER_IMPOSSIBLE_FLIP}},
      {"BOA_P_1", Way::kGrind},
      {"BOA_P_2", Way::kScore},
      {"BOA_P_3", Way::kRace},
      {"BOA_B_1", Way::kScore}}},
    {"Rooftops",
     2,
     {{"ROO_R_1", Way::kPickups},
      {"ROO_R_2", Way::kScore},
      {"ROO_R_3", Way::kTricks, {SKATER_NOSE_GRAB, SKATER_TAIL_GRAB, SKATER_METHOD}},
      {"ROO_P_1", Way::kGrind},
      {"ROO_P_2", Way::kPickups}}},
    {"Castle",
     3,
     {{"CAS_R_1", Way::kPickups},
      {"CAS_R_2", Way::kTricks, {SKATER_5050, SKATER_50, SKATER_NOSE_GRIND}},
      {"CAS_R_3", Way::kScore},
      {"CAS_R_4", Way::kPickups},
      {"CAS_P_1", Way::kGrind},
      {"CAS_P_2", Way::kScore},
      {"CAS_P_3", Way::kRace},
      {"CAS_B_1", Way::kScore}}},
    {"Skatepark",
     4,
     {{"SKA_R_1", Way::kScore},
      {"SKA_R_2", Way::kPickups},
      {"SKA_R_3", Way::kTricks, {SKATER_KICK_FLIP, SKATER_TAIL_GRAB, SKATER_5050}},
      {"SKA_R_4", Way::kRace},
      {"SKA_B_1", Way::kScore}}},
};

CPlayerSkater& Skater() {
    return App().Get<CPlayerSkater>();
}

CMatrix GetPlace(const CSkateObject& object) {
    return object.GetGameObject()->GetFrame()->GetWorldMatrix();
}

// Walks the tree depth first: a pickup gives its place, a group is searched in turn, and whatever
// is neither is passed over. With activeOnly, pickups that are switched off are left out.
void FindPickups(const CSkateObjectMgr& parent, bool activeOnly, std::vector<CVector3>& places) {
    for (const auto& [name, child] : parent.GetChildren()) {
        if (child->GetType() == kTypePickUp) {
            if (!activeOnly || child->IsActive()) places.push_back(GetPlace(*child).GetPos());
        } else if (const auto group = QueryPtr<CSkateObjectMgr>(child)) {
            FindPickups(*group, activeOnly, places);
        }
    }
}

/// The items, flags or gates of the running challenge, in the order of its file.
std::vector<CVector3> GetPickups(bool activeOnly = false) {
    std::vector<CVector3> places;
    // Without an engaged challenge the list stays empty, which callers that take its front() have
    // to rule out.
    if (const OrmoPtr<CChallenge> challenge = FindEngagedChallenge()) FindPickups(*challenge, activeOnly, places);
    return places;
}

class TourLevels : public testing::TestWithParam<TourLevel> {
protected:
    // The count is taken before the branch runs, because m_hasWon compares against it. After two
    // wins it is 2, and the third task succeeds once the count reaches 3.
    bool Win(const Task& task) {
        m_earlierWins = m_game->Count(CHALLENGE_EVENT_SUCCESS);
        switch (task.way) {
            case Way::kScore: LandCombo({SKATER_KICK_FLIP}, 20000); break;
            case Way::kTricks: LandAsCalledFor(task.tricks); break;
            case Way::kPickups: VisitPickups(); break;
            case Way::kRace: m_game->RideThrough(GetPickups(), 45, m_hasWon); break;
            case Way::kGrind: Grind(); break;
            case Way::kManual: Manual(); break;
            case Way::kSkitch: Skitch(); break;
        }
        // The success may come some time after the last input, so another five seconds are allowed
        // for it.
        return m_game->PlayUntil(m_hasWon, 5);
    }

    OrmoPtr<CChallengePlayer> m_game =
        CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /NOBALANCE /LEVEL=" + std::to_string(GetParam().number));

private:
    // The points go to each trick by itself, and a frame is played after each one. Closing the
    // combo ends it without any landing being ridden.
    void LandCombo(const std::vector<int32_t>& tricks, float points = 0) {
        for (const int32_t trick : tricks) {
            Skater().GetScore().AddTrick(trick, {}, points);
            m_game->Play(kFrameTimeStep);
        }
        Skater().GetScore().CloseCombo();
    }

    /// A list in random order is revealed over time.
    void LandAsCalledFor(const std::vector<int32_t>& tricks) {
        // The wait sits in the loop's condition, so a combo is landed only while the challenge is
        // still open. The first wait is 0.1 seconds, the nine others 2 seconds, and the tenth
        // combo is judged by Win()'s last wait.
        for (int attempt = 0; attempt < 10 && !m_game->PlayUntil(m_hasWon, attempt == 0 ? 0.1f : 2); ++attempt)
            LandCombo(tricks);
    }

    void VisitPickups() {
        // The number of pickups limits the visits, so one that stays active can't keep the loop
        // going. The active ones are looked up again for every visit, as a visit may change which
        // they are.
        for (size_t left = GetPickups().size(); left > 0; --left) {
            const std::vector<CVector3> open = GetPickups(/*activeOnly=*/true);
            if (open.empty()) return;
            m_game->PutSkater(open.front());
            m_game->Tap({kKeyUp, kKeyUp});
        }
    }

    /// Straight on from the challenge's start, until the first flag is that near.
    void RollUpToTheFlag(float distance) {
        // Needs a running challenge with at least one pickup, since front() of an empty list is
        // undefined.
        const CVector3 flag = GetPickups().front();
        m_game->Press(kKeyUp);
        m_game->PlayUntil([&] { return Skater().GetPhysics().GetPosition().Distance(flag) < distance; }, 5);
        m_game->Release(kKeyUp);
    }

    void Grind() {
        RollUpToTheFlag(800);
        m_game->Tap({kJumpKey});
        // The key is held rather than tapped, so that the grind can catch at whichever frame the
        // skater meets the rail. It is let go once he grinds, or after two seconds.
        m_game->Press(kGrindKey);
        m_game->PlayUntil([] { return Skater().IsGrindingOrLipping(); }, 2);
        m_game->Release(kGrindKey);
    }

    void Manual() {
        RollUpToTheFlag(600);
        m_game->Tap({kKeyUp, kKeyDown});
    }

    void Skitch() {
        const CMatrix van = GetPlace(*FindLevelObject("skitch_van"));
        // Puts the skater 230 units behind the van, against its At vector: with the van at z =
        // 1000 and At (0, 0, 1) he stands at z = 770.
        m_game->PutSkater(van.GetPos() - van.GetAt() * 230);
        m_game->Press(kGrabKey);
        m_game->PlayUntil(m_hasWon, 20);
        m_game->Release(kGrabKey);
    }

    size_t m_earlierWins = 0;
    // Reads m_earlierWins at the time of the call, so one predicate serves every task of the
    // level.
    const std::function<bool()> m_hasWon = [this] { return m_game->Count(CHALLENGE_EVENT_SUCCESS) > m_earlierWins; };
};

TEST_P(TourLevels, HaveTheirTokensAndEveryChallengeCanBeWon) {
    DisplayOptions().SetShadowsOn(false);  // They are rendered even in frames that are not drawn.
    EXPECT_EQ(MenuOptions().GetTokenCount(), 150);
    ASSERT_TRUE(SaveLoad().NewUnsavedTour("tour"));
    // Nothing is unlocked for the player: the wins so far must open each challenge.
    for (const Task& task : GetParam().tasks) {
        SCOPED_TRACE(task.id);
        // An assertion ends the level at the first failure, because the later challenges depend on
        // this win.
        ASSERT_TRUE(m_game->TakeOn(task.id));
        ASSERT_TRUE(Win(task));
        // Compares addresses, so `task` has to stay a reference: a copy would never equal the last
        // element. After the last task no other challenge follows, and the wait is left out.
        if (&task != &GetParam().tasks.back()) {
            ASSERT_TRUE(m_game->PlayToTheEnd(20));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tour, TourLevels, testing::ValuesIn(kLevels), testing::PrintToStringParamName());

TEST(Neighborhood, TheFlowerBedAndLeavingTheChalkLaneLose) {
    const auto game = CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /LEVEL=0");
    DisplayOptions().SetShadowsOn(false);
    ASSERT_TRUE(SaveLoad().NewUnsavedTour("tour"));
    // NEI_P_1 and NEI_P_3 are taken on without any earlier win, so they have to be unlocked first.
    Unlockables().UnlockAll();
    const std::pair<const char*, CVector3> trespasses[] = {{"NEI_P_1", {2750, 0, -1200}}, {"NEI_P_3", {-3600, 0, 0}}};
    for (const auto& [id, place] : trespasses) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(game->TakeOn(id));
        game->PutSkater(place);
        // The challenge has to end by itself once the skater stands in the wrong place. That it
        // ended without a success is checked for both together below.
        ASSERT_TRUE(game->PlayToTheEnd());
    }
    EXPECT_EQ(game->Count(CHALLENGE_EVENT_SUCCESS), 0u);
}

TEST(PowerUpLevel, IsTheNeighborhoodWithPowerUps) {
    // The variable isn't used again, but it keeps the game alive while the level's objects are
    // looked up.
    const auto game = CreateObject<CRunningGame>("/NOMENUS /NOINTRO /LEVEL=0 /POWERUPLEVEL");
    EXPECT_TRUE(FindLevelObject("npc_NEI_R_1"));
    EXPECT_TRUE(FindLevelObject("rocket_01"));
}

}  // namespace
}  // namespace test
