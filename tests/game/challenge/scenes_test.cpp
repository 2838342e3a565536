/*
 * Plays the game's camera scenes in a small built yard and checks that the camera, the keys and
 * the challenge timer come back afterwards. A test builds its yard and starts the game first,
 * either step by step or through Begin, which also takes on a challenge; after that it moves time
 * on with m_game and reads the state of the running application. Checks are placed by adding up
 * the seconds played against the lengths of the shots and cuts, so changing one means changing the
 * other.
 */
#include "game/challenge/npc/engaged.h"
#include "game/hud/hud.h"
#include "game/save/viewed_scenes.h"
#include "game/skater/camera/game_camera.h"
#include "tests/game/challenge/test_yard.h"

namespace test {
namespace {

class Scenes : public CYardTest {
protected:
    void StartIntro() {
        BuildYard([](CLevel& level) {
            // Both shots last 2 seconds. The first moves from z 0 to z 1000, and the second has no
            // end view, so the camera stands still in it.
            AddIntro(level, {{{{1000, 500, 0}, {0, 0, 0}}, View{{1000, 500, 1000}, {0, 0, 0}}, 2},
                             {{{-700, 300, 0}, {0, 0, 0}}, {}, 2}});
        });
        StartGame("/INTRO");
    }
    size_t CountWelcomes() const { return m_game->CountEvents(CLASS_LEVEL, LEVEL_EVENT_WELCOME); }
    static CVector3 GetEye() { return App().Get<CCamera>().GetViewVectors().position; }
    static bool IsPlayRestored() { return HasControl() && App().Get<CCamera>().GetStateId() == kCameraChase; }

    /// Two cuts that share a camera.
    static void AddTwoCuts(const ChallengeParts& parts, CSceneObject& scenes) {
        parts.cameras.AddChild("camera_high").At({0, 900, 0}).LookingAt({0, 0, 900});
        parts.objects.AddChild("object_prize").SetVariable("startVisible", "false");
        // The names run against the order: cut_z is added first and plays first, and cut_a, which
        // shows the prize, comes second. Playing by name would show the prize a cut too early.
        scenes.AddChild("cut_z").SetVariable("camera", "camera_high").SetVariable("cameraTime", 1.0f);
        scenes.AddChild("cut_a")
            .SetVariable("camera", "camera_high")
            .SetVariable("cameraTime", 1.0f)
            .SetVariable("setObjectVisible", "object_prize");
    }
    void BeginWithInterlude() {
        Begin({.task =
                   [](const ChallengeParts& parts) {
                       parts.win.SetVariable("score", 1000);
                       AddTwoCuts(parts, parts.root.AddChild("cut_scenes_interlude"));
                   },
               .seconds = 30});
        m_game->Play(1);
        // Hidden by hand once the challenge runs, so that seeing the prize later means cut_a has
        // shown it.
        FindEngagedChallenge()->FindByName("object_prize")->SetShown(false);
    }
};

TEST_F(Scenes, TheIntroGlidesThroughItsShotsAndEndsWithTheWelcome) {
    StartIntro();
    m_game->Play(1);
    // After 1 of 2 seconds the glide is halfway, at z 500.
    EXPECT_LT(GetEye().Distance({1000, 500, 500}), 40);
    EXPECT_TRUE(App().GetHUD()->IsIntroShowing());
    m_game->Play(2);
    EXPECT_LT(GetEye().Distance({-700, 300, 0}), 1);
    EXPECT_EQ(CountWelcomes(), 0u);
    m_game->Play(2);
    EXPECT_EQ(CountWelcomes(), 1u);
    EXPECT_TRUE(IsPlayRestored());
}

TEST_F(Scenes, TheIntroTakesCheatsAndIsSkippedByReleasingJump) {
    StartIntro();
    m_game->Tap({'T', 'O', 'P'});
    EXPECT_TRUE(App().GetCheats().spinCycle);
    EXPECT_FALSE(App().GetCheats().megaOllie);
    // Held as a player holds it.
    m_game->Press(kJumpKey);
    // The key is down here and the intro still runs: the skip waits for the release.
    m_game->Play(0.3f);
    EXPECT_EQ(CountWelcomes(), 0u);
    m_game->Release(kJumpKey);
    EXPECT_TRUE(IsPlayRestored());
    m_game->Play(1);
    EXPECT_EQ(m_game->CountEvents(CLASS_SKATER, SKATER_EVENT_START_TRICK), 0u) << "the skip was an ollie too";
    // Past the 4 seconds that the whole intro would have taken, the welcome has still come just
    // once.
    m_game->Play(4);
    EXPECT_EQ(CountWelcomes(), 1u);
    EXPECT_FALSE(App().GetHUD()->IsIntroShowing());
    EXPECT_EQ(GetSceneViewState("cut_neighborhood"), kViewed);
}

TEST_F(Scenes, TwoCutsTakeTheCameraTheInputAndTheTimerAndGiveThemBack) {
    BeginWithInterlude();
    const float elapsed = App().GetHUD()->GetTimerElapsed();
    const OrmoPtr<CSkateObject> prize = FindEngagedChallenge()->FindByName("object_prize");
    FindEngagedChallenge()->FindByName("cut_scenes_interlude")->SetActive(true);
    m_game->Press(kKeyUp);
    // The cuts last 1 second each, so the looks at 0.9 and 1.8 seconds fall inside the first and
    // the second.
    for (const bool isSecondCut : {false, true}) {
        m_game->Play(0.9f);
        EXPECT_LT(GetEye().Distance({0, 900, 0}), 1);
        EXPECT_EQ(prize->IsShown(), isSecondCut);
    }
    m_game->Release(kKeyUp);
    EXPECT_LT(GetSkaterPosition().Length(), 50);
    EXPECT_NEAR(App().GetHUD()->GetTimerElapsed(), elapsed, 0.05f);

    // The default cut has joined this scene, and lasts until it is switched off.
    m_game->Play(1);
    FindEngagedChallenge()->SetChildrenActive(kTypeCutScenes, false);
    m_game->Play(1);
    EXPECT_TRUE(IsPlayRestored());
    // Just the second after the switch-off counts; the 2.8 seconds of the scene do not.
    EXPECT_NEAR(App().GetHUD()->GetTimerElapsed(), elapsed + 1, 0.1f);
}

TEST_F(Scenes, ASceneThatIsBrokenOffOrDroppedGivesBackASharedCamera) {
    BeginWithInterlude();
    FindEngagedChallenge()->SetChildrenActive(kTypeCutScenes, true);
    m_game->Play(0.5f);
    FindEngagedChallenge()->SetChildrenActive(kTypeCutScenes, false);
    EXPECT_TRUE(IsPlayRestored());

    FindEngagedChallenge()->SetChildrenActive(kTypeCutScenes, true);
    ReleaseEngagedNPC();
    EXPECT_TRUE(IsPlayRestored());
}

TEST_F(Scenes, ACutbackInsideAResultCanBeSkipped) {
    Begin({.task = Reach{{0, 0, 900}}});
    m_game->Capture("challenge_flag");
    Touch({0, 0, 900});
    ASSERT_FALSE(HasControl());
    m_game->Tap({kJumpKey});
    EXPECT_TRUE(m_game->PlayToTheEnd(0.2f));
    EXPECT_TRUE(IsWon());
    EXPECT_TRUE(IsPlayRestored());
    m_game->Press(kKeyUp);
    m_game->Play(1);
    // Speed after a second of the forward key shows that input really reaches the skater again.
    EXPECT_GT(Skater().GetPhysics().GetVelocity().Length(), 300);
}

TEST_F(Scenes, AnInfoSpotPausesTheGameWhileItIsRead) {
    BuildYard([](CLevel& level) { AddInfoSpot(level, "PLY_INFO_OLLIE", {{0, 0, 900}, 180}); });
    StartGame();
    // Either key must close the text, and the second round shows that a spot already read opens
    // again.
    for (const uint32_t key : {kFlipKey, kJumpKey}) {
        ASSERT_TRUE(m_game->TalkTo("infospot_PLY_INFO_OLLIE"));
        m_game->Play(1);
        m_game->Capture("challenge_info_spot");
        EXPECT_TRUE(App().GetFlags().paused);
        m_game->Tap({key});
        EXPECT_FALSE(App().GetFlags().paused);
        EXPECT_TRUE(HasControl());
    }
    EXPECT_TRUE(SaveLoad().GetCurrentTour()->HasInfoSpot("PLY_INFO_OLLIE"));
}

}  // namespace
}  // namespace test
