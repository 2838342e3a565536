// The generated animations, read by the loader and played by the manager on a bare skeleton.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/formats/graphics_formats.h"
#include "engine/render/core/core.h"
#include "engine/render/model/iatomic.h"
#include "engine/render/model/iclump.h"
#include "engine/render/model/idff.h"
#include "engine/resource/resource_manager.h"
#include "game/base/tricks/trick_table.h"
#include "game/base/util/resources.h"
#include "game/physics/skater_physics.h"
#include "game/skater/anim/animation_loader.h"
#include "game/skater/anim/pose_mixer.h"
#include "platform/kit/atomic.h"
#include "platform/kit/hierarchy.h"
#include "tests/support/engine/allocation_counter.h"
#include "tests/support/game/bare_app.h"
#include "tests/support/game/figure_points.h"
#include "tests/support/platform/broken_contract.h"
#include "tests/support/platform/sandbox.h"
#include "tools/datagen/modelling/mesh_builder.h"
#include "tools/datagen/skater/rig.h"

namespace zb_skateboarding {
namespace {

namespace rig = datagen::rig;
using kit::Vec3;

// Loads animations onto a skeleton without a running game and checks the poses they give. The
// fixture writes a small model, Load builds a clump and an animation manager from it and a
// character file, and Show starts an animation and plays it for a given time. Poses are compared
// as sets of points carried by the bones, so differences come out in centimetres. Load has to come
// before any of the helpers that use the model or the manager, which are empty until then.
constexpr float kTolerance = 0.2f;  // cm

// Writes the opening tag only, so that the caller can close it or put something inside first.
// `more` adds further attributes, such as the one that hides the board.
std::string Anim(const char* element, const char* id, const char* file, const char* more = "") {
    return std::string("<") + element + " value='ANIMATION_" + id + "' file='" + file +
           ".anm' blendTo='false' blendToTime='default' playbackRate='default' sound='default' " + more + ">";
}

// Supplies the base path and the defaults that the word 'default' in Anim refers to: a blend of
// 0.2 seconds and a rate of 1. An element given without this wrapping is one of the errors tested
// below.
std::string AnimationFile(const std::string& elements) {
    return "<skater><basepath_anim value='models/anims'/><anims defaultBlendToTime='0.2' defaultPlaybackRate='1'>" +
           elements + "</anims></skater>";
}

class SkaterAnimation : public testing::Test {
protected:
    SkaterAnimation() {
        test::LinkAssets();
        MakeDataLoader();
        // The formats have to be known before Load asks the resource manager for the model.
        EXPECT_TRUE(RegisterGraphicsFormats(*GetSystemPtr<CResourceManager>()));
        // Used twice in the model, so there are two parts to count when the board is hidden or
        // shown, both on the board's bone.
        const datagen::Part boardPart{.mesh = datagen::MakeSphere(1, 4), .bone = rig::kBoard};
        test::WriteFile("rig.dff",
                        datagen::EncodeDff({.parts = {boardPart, boardPart}, .skeleton = rig::GetSkeleton()}));
    }

    // The text by default defines nothing, so the animations come from the defaults. The file's
    // name matters as well, since it chooses which defaults apply. Each call makes a new clump and
    // a new loader, as a loader loads only once.
    void Load(const std::string& text = "<skater/>", const char* fileName = "kid.xml") {
        test::WriteFile(fileName, text);
        m_model = GetSystemPtr<CCore>()->CreateClump();
        m_model->SetDff(LoadTyped<IDff>("rig.dff", "an IDff"));
        // The loader is a temporary; only its animations are kept.
        m_animations = CreateObject<CAnimationLoader>(m_model, "assets/", nullptr)->Load(fileName).animations;
    }

    void Play(float seconds) {
        // Cuts the time into whole frame steps and leaves the rest for the last update: three and
        // a half steps give three updates and one of half a step. For 0 seconds there is still one
        // update, which puts the pose on the bones without moving time on.
        for (; seconds > kFrameTimeStep; seconds -= kFrameTimeStep) m_animations->Update(kFrameTimeStep);
        m_animations->Update(seconds);
    }

    void Show(int32_t id, float seconds, bool mirrored = false, float left = 0, float right = 0) {
        m_animations->SetMirrored(mirrored);
        // An ASSERT in a helper leaves the helper alone, so after an unknown id the test goes on
        // with the pose it had.
        ASSERT_TRUE(m_animations->StartAnimation(id, kPlayOnce)) << id;
        m_animations->SetChannels(left, right);
        Play(seconds);
    }

    /// Where a point that is `offset` from the bone in the bind pose is now.
    Vec3 Locate(int bone, Vec3 offset = Vec3(0)) const {
        // Read from right to left: the point in the bind pose is taken into the bone's own space,
        // then out again with the bone's current matrix. For a bone still in its bind pose the two
        // cancel and the result is the bind position plus the offset.
        return m_model->GetSkeleton()->GetMatrices()[bone] * kit::Inverse(rig::GetBindMatrix(bone)) *
               glm::vec4(rig::GetBindPosition(bone) + offset, 1);
    }

    /// A point beside each bone, so that twists show too.
    std::vector<Vec3> GetShape(bool asOtherSide = false) const {
        // For the other side each bone is swapped for its opposite and x is negated on the way in
        // and again on the way out. The offset (3, 4, 5) becomes (-3, 4, 5), and a point found at
        // x = -7 is returned as 7. A mirrored pose therefore gives the same list as the regular
        // one.
        const Vec3 reflect{asOtherSide ? -1 : 1, 1, 1};
        std::vector<Vec3> points;
        for (const rig::Bone bone : {rig::kPelvis, rig::kHead, rig::kLeftFoot, rig::kRightShin, rig::kLeftForearm,
                                     rig::kLeftFingers, rig::kRightHand, rig::kRightFingers}) {
            points.push_back(Locate(asOtherSide ? rig::GetOpposite(bone) : bone, Vec3(3, 4, 5) * reflect) * reflect);
        }
        // The board may be either way round.
        points.push_back(Locate(rig::kBoard, {0, 10, 0}) * reflect);
        return points;
    }

    // The greatest gap between matching points, so one stray bone is not averaged away. `second`
    // must hold at least as many points as `first`.
    static float GetDistance(const std::vector<Vec3>& first, const std::vector<Vec3>& second) {
        float distance = 0;
        for (size_t i = 0; i < first.size(); ++i) distance = std::max(distance, glm::distance(first[i], second[i]));
        return distance;
    }

    /// Of a point from the deck's top, taken as flat.
    float GetDistanceToDeck(Vec3 point) const {
        // Moves the point into the board's space, where the deck is a flat rectangle around the
        // origin. Clamping gives the nearest spot on it: a point 3 above the middle clamps to the
        // origin and is 3 away, while one over the deck's area counts only its height.
        const Vec3 local = kit::Inverse(m_model->GetSkeleton()->GetMatrices()[rig::kBoard]) * glm::vec4(point, 1);
        const Vec3 half{rig::kDeckWidth / 2, 0, rig::kDeckLength / 2};
        return glm::distance(local, glm::clamp(local, -half, half));
    }

    // The steps are fine, so the pose is at most 0.002 seconds past the progress asked for. The
    // progress has to keep rising: with the speed at 0 this would not end.
    void PlayUntil(float progress) {
        while (m_animations->GetProgress() < progress) m_animations->Update(0.002f);
    }

    // Stands first so that it is built before the model and the animations and destroyed after
    // them.
    test::CBareApp m_app;
    OrmoPtr<IClump> m_model;
    OrmoPtr<CAnimManager> m_animations;
};

TEST_F(SkaterAnimation, ACallerThatBreaksWhatTheAnimationsNeedIsCaught) {
    test::WriteFile("kid_object.xml", "<skater/>");
    m_model = GetSystemPtr<CCore>()->CreateClump();
    m_model->SetDff(LoadTyped<IDff>("rig.dff", "an IDff"));
    // Kept here instead of calling Load, because the first breach is a second use of the same
    // loader.
    const OrmoPtr<CAnimationLoader> loader = CreateObject<CAnimationLoader>(m_model, "assets/", nullptr);
    const OrmoPtr<CAnimManager> animations = loader->Load("kid_object.xml").animations;
    // Gets no model data, and so has no skeleton for the pose mixer.
    const OrmoPtr<IClump> boneless = GetSystemPtr<CCore>()->CreateClump();
    const struct {
        std::function<void()> breach;
        const char* text;
    } kBreaches[] = {
        {[&] { loader->Load("kid_object.xml"); }, "a loader loads once; kid_object.xml is the second"},
        {[&] { CreateObject<CPoseMixer>(*boneless); }, "a pose mixer for a model without a skeleton"},
        {[&] { animations->SetChannels(1.5f, 0); }, "channel values 1.5 and 0"},
        {[&] { (void)animations->PlayAnimation(ANIMATION_STAND, kPlayLooping, -1, 0); }, "channel values -1 and 0"},
    };
    for (const auto& [breach, text] : kBreaches) EXPECT_BROKEN_CONTRACT(breach(), text);
}

TEST_F(SkaterAnimation, EveryTrickPlaysAndItsOtherStanceIsItsMirrorImage) {
    Load();
    for (const TrickInfo& trick : GetTricks()) {
        SCOPED_TRACE(trick.name);
        Show(trick.animation, 0.33f);
        const std::vector<Vec3> regular = GetShape();
        Show(trick.animation, 0.33f, true);
        // Compares the regular pose with the mirrored one read from the other side, which must
        // agree to 0.2 cm.
        EXPECT_LT(GetDistance(regular, GetShape(true)), kTolerance);

        const AnimationId exit = GetExitAnimation(trick.animation);
        // An exit animation is optional, but one that is named has to exist.
        EXPECT_TRUE(exit == kNoAnimation || m_animations->HasAnimation(exit));
    }
}

TEST_F(SkaterAnimation, AirTricksHaveBothFeetBackOnTheBoardInTimeToLand) {
    Load();
    for (const TrickInfo& trick : GetTricks()) {
        if (trick.family != kFlip && trick.family != kGrab && trick.family != kDoubleGrab) continue;
        SCOPED_TRACE(trick.name);
        Show(trick.animation, 0);
        // Progress, not seconds: flips must have the feet back by 0.7 of their length, grabs by
        // 0.82.
        PlayUntil(trick.family == kFlip ? 0.7f : 0.82f);
        for (const int foot : {rig::kLeftFoot, rig::kRightFoot}) {
            // The offset goes down from the ankle to the sole, which has to be within 2 cm of the
            // deck.
            EXPECT_LT(GetDistanceToDeck(Locate(foot, {0, -rig::kAnkleHeight, 0})), 2);
        }
    }
}

TEST_F(SkaterAnimation, AHandIsOnTheBoardHalfwayThroughEveryCommonGrab) {
    Load();
    // Walks through the ids as numbers, so the common grabs have to stay together between these
    // two names.
    for (int32_t id = ANIMATION_INDY_GRAB; id <= ANIMATION_MCTWIST; ++id) {
        Show(id, 0);
        PlayUntil(0.5f);
        // Either hand will do, so the nearer one counts.
        EXPECT_LT(std::min(GetDistanceToDeck(Locate(rig::kLeftFingers)), GetDistanceToDeck(Locate(rig::kRightFingers))),
                  6)
            << id;
    }
}

TEST_F(SkaterAnimation, AChangeStartsFromThePoseOnScreenHoweverOftenItIsInterrupted) {
    Load();
    Show(ANIMATION_IDLE, 0.1f);
    // The kick flip comes twice in a row because starting the same animation again must not jump
    // either.
    for (const int32_t id : {ANIMATION_CROUCH, ANIMATION_KICK_FLIP, ANIMATION_KICK_FLIP, ANIMATION_INVERT_LIP,
                             ANIMATION_BAIL_FORWARDS, ANIMATION_STAND}) {
        const std::vector<Vec3> before = GetShape();
        m_animations->SetMirrored(!m_animations->IsMirrored());
        EXPECT_TRUE(m_animations->PlayAnimation(id));
        // No time passes, so the pose has to be the one from before, although both the animation
        // and the stance have just changed.
        m_animations->Update(0);
        EXPECT_LT(GetDistance(before, GetShape()), kTolerance) << id;
        // Long enough to leave the old pose, yet short, so that the next change breaks into this
        // one.
        Play(0.05f);
    }
    // With the 0.05 seconds from the loop this makes 0.5, the time at which the stand is shown for
    // comparison below.
    Play(0.45f);
    const std::vector<Vec3> blended = GetShape();
    Show(ANIMATION_STAND, 0.5f, m_animations->IsMirrored());
    EXPECT_LT(GetDistance(blended, GetShape()), kTolerance);
}

TEST_F(SkaterAnimation, AnUnknownIdPlaysNothingAndIsSaidOnce) {
    Load();
    Show(ANIMATION_IDLE, 0.1f);
    constexpr int32_t kUnknown = 99'999;
    ASSERT_FALSE(m_animations->HasAnimation(kUnknown));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m_animations->PlayAnimation(kUnknown));
    // The second request, in another mode, must fail as well but add no second line to the output.
    EXPECT_FALSE(m_animations->PlayAnimation(kUnknown, kPlayLooping));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_animations->GetCurrentAnimationId(), ANIMATION_IDLE);
    const std::string line = "The skater has no animation 99999: it plays nothing in its place.\n";
    EXPECT_EQ(said, line);
}

TEST_F(SkaterAnimation, ABoardStaysTheWayRoundThatAShoveItLeavesIt) {
    Load();
    Show(ANIMATION_BACKSIDE_SHOVEIT_FLIP, 1);
    EXPECT_TRUE(m_animations->PlayAnimation(ANIMATION_STAND, kPlayLooping));
    Play(1);
    // A point 40 cm along the board's +z ends at -40: the shove-it turned the board by half, and
    // the stand that follows must not turn it back.
    EXPECT_NEAR(Locate(rig::kBoard, {0, 0, 40}).z, -40, kTolerance);
}

TEST_F(SkaterAnimation, SwappingTheStanceUndoesAHalfTurnOfTheModel) {
    Load();
    Show(ANIMATION_CROUCH, 0.3f);
    std::vector<Vec3> turned = GetShape();
    // Half a turn about the vertical axis: x and z change sign, y stays.
    for (Vec3& point : turned) point *= Vec3(-1, 1, -1);
    m_animations->SwapStance();
    // Puts the new stance on the bones without moving time on.
    m_animations->Update(0);
    EXPECT_TRUE(m_animations->IsMirrored());
    EXPECT_LT(GetDistance(turned, GetShape()), kTolerance);
}

TEST_F(SkaterAnimation, LeansGoTheSameWayInBothStances) {
    Load();
    for (const bool mirrored : {false, true}) {
        // Returns where the pelvis is after 0.6 seconds, with the channels as given. The same
        // inequalities have to hold in both stances, so a lean that was mirrored along with the
        // pose would fail in one of them.
        const auto getHips = [&](int32_t id, float left, float right) {
            Show(id, 0.6f, mirrored, left, right);
            return Locate(rig::kPelvis);
        };
        // The grind's channels move the hips along x, the manual's along z, in both cases by more
        // than 20 cm between the two extremes.
        EXPECT_GT(getHips(ANIMATION_5050, 1, 0).x, getHips(ANIMATION_5050, 0, 1).x + 20);
        EXPECT_LT(getHips(ANIMATION_MANUAL_TAIL, 1, 0).z, getHips(ANIMATION_MANUAL_TAIL, 0, 1).z - 20);
        EXPECT_GT(getHips(ANIMATION_STAND_TURN_LEFT, 0, 0).x, getHips(ANIMATION_STAND_TURN_RIGHT, 0, 0).x + 20);
    }
}

TEST_F(SkaterAnimation, PlaysOnceOrLoopsAndCanBeFrozen) {
    Load();
    Show(ANIMATION_POWER_SLIDE, 0.3f);
    m_animations->SetSpeed(0);
    Play(1);
    // 0.3 seconds gave half, so the animation lasts 0.6, and the second played at speed 0 added
    // nothing.
    EXPECT_NEAR(m_animations->GetProgress(), 0.5f, 0.01f);
    m_animations->SetSpeed(2);
    // At double speed 0.16 seconds count as 0.32, just over the 0.3 that were left.
    Play(0.16f);
    EXPECT_TRUE(m_animations->IsFinished());

    EXPECT_FALSE(m_animations->PlayAnimation(9999));
    EXPECT_EQ(m_animations->GetCurrentAnimationId(), ANIMATION_POWER_SLIDE);

    EXPECT_TRUE(m_animations->PlayAnimation(ANIMATION_POWER_SLIDE, kPlayLooping));
    Play(0.75f);
    EXPECT_FALSE(m_animations->IsFinished());
    // 0.75 / 0.6 = 1.25, a quarter into the second round. That only fits a speed of 1, so starting
    // an animation drops the double speed set above.
    EXPECT_NEAR(m_animations->GetProgress(), 0.25f, 0.01f);
}

TEST_F(SkaterAnimation, AnIdlePoseIsNeverShownTwiceRunning) {
    Load();
    std::vector<Vec3> last;
    for (int i = 0; i < 30; ++i) {
        Show(ANIMATION_POSE_IDLES, 0.8f);
        // The first round has nothing to compare with. After that some point must differ by more
        // than 1 cm from the pose before.
        EXPECT_TRUE(last.empty() || GetDistance(last, GetShape()) > 1);
        last = GetShape();
    }
}

TEST_F(SkaterAnimation, PlayingAllocatesNothing) {
    Load();
    Show(ANIMATION_STAND, 0.1f);
    // Counts from here, after loading and a first animation, so that only playing is measured.
    CAllocationCounter allocations;
    for (const int32_t id : {ANIMATION_KICK_FLIP, ANIMATION_5050}) {
        EXPECT_TRUE(m_animations->PlayAnimation(id, kPlayLooping, 0.5f, 0));
        Play(1);
        m_animations->SwapStance();
    }
    EXPECT_EQ(allocations.Take(), 0u);
}

TEST_F(SkaterAnimation, ACharactersOwnDefinitionsWinAndTakeNoneOfTheDefaultChannels) {
    // Here the stand plays the crouch's file and hides the board, and the 5050 is a set with no
    // channels in it.
    Load(AnimationFile(Anim("anim", "STAND", "crouch", "hideBoard='true'") + "</anim>" +
                       Anim("animchannelset", "5050", "5050") + "</animchannelset>"));
    const auto countShownParts = [&] {
        return std::ranges::count_if(*m_model->GetAtomics(), [](const auto& part) {
            return (part->GetRwAtomic()->GetFlags() & kit::kAtomicRender) != 0;
        });
    };
    Show(ANIMATION_CROUCH, 0.2f);
    const std::vector<Vec3> crouched = GetShape();
    Show(ANIMATION_STAND, 0.2f, true);  // It has no mirrored copy.
    // The stand asked for as mirrored must match the unmirrored crouch.
    EXPECT_LT(GetDistance(crouched, GetShape()), kTolerance);
    EXPECT_EQ(countShownParts(), 0);

    Show(ANIMATION_5050, 0.2f);
    // Had the default channels been added to the empty set, there would still be something to play
    // after 0.2 seconds.
    EXPECT_TRUE(m_animations->IsFinished());
    // Both parts of the board are back, since this animation doesn't hide it.
    EXPECT_EQ(countShownParts(), 2);
}

TEST_F(SkaterAnimation, TheFileNameChoosesTheDefaults) {
    // The same empty text under three kinds of name: a player's file, as in the other tests, has
    // the skitch, the one ending in _npc has tricks but no skitch, and the one ending in _object
    // lacks even the stand.
    Load("<skater/>", "kid_npc.xml");
    EXPECT_TRUE(m_animations->HasAnimation(ANIMATION_KICK_FLIP));
    EXPECT_FALSE(m_animations->HasAnimation(ANIMATION_SKITCH_GRAB));
    Load("<skater/>", "car_object.xml");
    EXPECT_FALSE(m_animations->HasAnimation(ANIMATION_STAND));
}

TEST_F(SkaterAnimation, ABadFileIsFatalAndNamed) {
    const std::pair<std::string, const char*> cases[] = {
        {Anim("anim", "STAND", "stand") + "</anim>", "kid.xml error: element \"anim\" comes before"},
        {AnimationFile("<anim value='ANIMATION_STAND'/>"), "kid.xml error: element \"anim\" has no attribute"},
        {AnimationFile(Anim("anim", "MOONWALK", "stand") + "</anim>"), "unknown animation 'ANIMATION_MOONWALK'"},
        {AnimationFile(Anim("anim", "STAND", "missing") + "</anim>"), "missing.anm"},
    };
    // Each load runs in a child process, which is expected to end with code 1 and the message, so
    // the test itself lives on to try the next case.
    for (const auto& [text, message] : cases) EXPECT_EXIT(Load(text), testing::ExitedWithCode(1), message);

    // A character's own file may hold nothing, the defaults may not.
    test::WriteFile("cut/models/default.xml", "<skater/>");
    test::WriteFile("kid.xml", "<skater/>");
    // The folder "cut/" makes the loader find the empty defaults written above, and the message
    // has to name that file, not kid.xml, which is just as empty.
    EXPECT_EXIT(CreateObject<CAnimationLoader>(m_model, "cut/", nullptr)->Load("kid.xml"), testing::ExitedWithCode(1),
                "cut/models/default.xml error: the file holds nothing inside its root element");
}

TEST_F(SkaterAnimation, WhatHeDoesStandingStaysWithinTheRoomThatAStandingBodyKeeps) {
    constexpr float kSkin = 4;      // cm: over a finger, an arm or the deck's edge
    constexpr float kLongest = 20;  // seconds
    Load();
    // From stepping off the board, through what passes the time, to getting back on.
    for (const int32_t id : {ANIMATION_STAND_TO_IDLE, ANIMATION_IDLE, ANIMATION_IDLE_STRETCH, ANIMATION_IDLE_ARMPIT,
                             ANIMATION_IDLE_ASSWIPE, ANIMATION_IDLE_CLEANEAR, ANIMATION_IDLE_DANCE,
                             ANIMATION_IDLE_DUSTOFF, ANIMATION_IDLE_SHOELACE, ANIMATION_GET_ON, ANIMATION_START_RUN}) {
        Show(id, 0);
        float reach = 0;
        // Stops at the end of the animation, or after 20 seconds if it has not finished by then.
        for (float seconds = 0; seconds < kLongest && !m_animations->IsFinished(); seconds += kFrameTimeStep) {
            m_animations->Update(kFrameTimeStep);
            for (const test::FigurePoint& point : test::GetReachingPoints()) {
                const Vec3 at = Locate(point.bone, point.offset);
                // Measured level from the vertical axis through the model's origin, so height
                // doesn't count; the farthest point of the whole animation is kept.
                reach = std::max(reach, std::hypot(at.x, at.z));
            }
        }
        // If the room kept were 60 cm, nothing measured here could reach 56, which leaves 4 for
        // the thickness around the points.
        EXPECT_LT(reach, CSkaterPhysics::kStandingReach - kSkin) << id;
    }
}

}  // namespace
}  // namespace zb_skateboarding
