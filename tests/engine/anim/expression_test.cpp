/*
 * Plays expressions, which change a figure's textures or blend its poses by the events of a
 * stream. Expressions can share one stream, since each keeps its own time and reacts to its own
 * channel; a controller advances them together with its figure. When an expression ends or is
 * removed, its material gets its former texture back, and a finished one also leaves the
 * controller's list. The tests advance time in milliseconds and compare texture names or bone
 * positions.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_factory.h"
#include "engine/render/animation/iexpression_anim.h"
#include "tests/engine/anim/stage.h"
#include "tests/support/engine/allocation_counter.h"

namespace ormo {
namespace {

using namespace rig;

class Expression : public CStage {
protected:
    static OrmoPtr<IExpressionController> MakeFace() {
        const auto face = CreateExpressionController();
        face->SetClump(MakeFigure());
        face->SetAdvanceClump(true);
        face->Run();
        return face;
    }

    static OrmoPtr<IExpressionAnim> AddFlips(IExpressionController& face, const std::string& material,
                                             IEventStream* stream) {
        const auto anim = face.AddExpression(material);
        anim->SetMaterialName(material);
        anim->SetTextureAnim(MakeFlipBook(material));
        // Names other than `eyes` take the mouth channel, the unknown `nose` included.
        anim->SetChannel(material == "eyes" ? EXPR_CHANGE_EYE : EXPR_CHANGE_MOUTH);
        anim->SetEventStream(stream);
        return anim;
    }

    const OrmoPtr<IExpressionController> first = MakeFace();
    const OrmoPtr<IExpressionController> second = MakeFace();
    // Two channels are mixed here, so an expression must skip what belongs to the other. The flip
    // books hold three textures; 77 names none of them and must leave `mouth2` in place.
    const OrmoPtr<IEventStream> speech = MakeStream({{0.1f, EXPR_CHANGE_MOUTH, 1},
                                                     {0.2f, EXPR_CHANGE_EYE, 2},
                                                     {0.3f, EXPR_CHANGE_MOUTH, 2},
                                                     {0.32f, EXPR_CHANGE_MOUTH, 77},
                                                     {0.6f, EXPR_CHANGE_EYE, 0}});
};

TEST_F(Expression, TwoFacesTalkAndBlinkEachOnItsOwnClock) {
    for (const char* part : {"eyes", "mouth"}) AddFlips(*first, part, speech)->Run();
    Play(200, {first, second});
    for (const char* part : {"eyes", "mouth"}) AddFlips(*second, part, speech)->Run();
    // The first face is now at 0.35 seconds and the second, started 200 ms later, at 0.15.
    Play(150, {first, second});
    EXPECT_EQ(GetFace(*first->GetClump()), "eyes2 mouth2");
    EXPECT_EQ(GetFace(*second->GetClump()), "eyes mouth1");

    // At 0.65 the first face is past the last event at 0.6; the second is at 0.45.
    Play(300, {first, second});
    EXPECT_EQ(GetFace(*first->GetClump()), "eyes mouth");
    EXPECT_EQ(first->GetAnims()->GetSize(), 0u);
    EXPECT_EQ(GetFace(*second->GetClump()), "eyes2 mouth2");

    EXPECT_TRUE(second->RemoveExpression("mouth"));
    EXPECT_EQ(GetFace(*second->GetClump()), "eyes2 mouth");
}

TEST_F(Expression, TwoFacesFadeTowardsTheirOwnNextPoses) {
    // An event of another class or of the eye channel must not disturb the poses, and 9999 lies
    // past the last pose.
    const auto stream = MakeStream({{0, OBJECT_SHOW, 0, CLASS_OBJECT},
                                    {0.2f, EXPR_CHANGE_POSE, 6},
                                    {0.3f, EXPR_CHANGE_EYE, 0},
                                    {0.6f, EXPR_CHANGE_POSE, 30},
                                    {1.0f, EXPR_CHANGE_POSE, 0},
                                    {1.4f, EXPR_CHANGE_POSE, 9999}});
    for (const auto& face : {first, second}) {
        const auto anim = face->AddExpression("poses");
        anim->SetPoseData(MakeSlide(30));  // Pose i stands at x = i.
        anim->SetEventStream(stream);
        anim->Run();
        Play(100, {first, second});
        EXPECT_TRUE(IsNear(GetPosition(*face->GetClump(), kHead), {0, 160, 0}));
        Play(300, {first, second});
    }
    // The first face is at 0.8, halfway from pose 30 at 0.6 to pose 0 at 1.0. The second is at
    // 0.4, halfway from 6 to 30, which gives 18.
    EXPECT_NEAR(GetPosition(*first->GetClump(), kRoot).x, 15, 2);
    EXPECT_NEAR(GetPosition(*second->GetClump(), kRoot).x, 18, 2);
    Play(1200, {first, second});
    EXPECT_FALSE(second->FindExpression("poses"));
}

TEST_F(Expression, FollowsItsSoundAndEndsWithIt) {
    class CVoice : public CSceneElement {};
    const auto voice = CreateObject<CVoice>();
    const auto mouth = AddFlips(*first, "mouth", speech);
    mouth->SetSound(voice);
    voice->Run();
    mouth->Run();
    // The expression takes its time from the voice, which may jump back. At 0.05 no mouth event
    // lies behind it, so the last texture stays; at 0.15 the event at 0.1 counts again.
    const std::pair<float, const char*> steps[] = {
        {0.35f, "eyes mouth2"}, {0.05f, "eyes mouth2"}, {0.15f, "eyes mouth1"}};
    for (const auto& [time, face] : steps) {
        voice->SetTime(time);
        Play(10, {first});
        EXPECT_EQ(GetFace(*first->GetClump()), face) << time;
    }
    voice->Stop();
    Play(10, {first});
    EXPECT_FALSE(mouth->IsRunning());
    EXPECT_EQ(GetFace(*first->GetClump()), "eyes mouth");
}

TEST_F(Expression, BlinkingAgainAllocatesNothing) {
    const auto blink =
        MakeStream({{0.05f, EXPR_CHANGE_EYE, 1}, {0.1f, EXPR_CHANGE_EYE, 2}, {0.15f, EXPR_CHANGE_EYE, 0}});
    const auto eyes = AddFlips(*first, "eyes", blink);
    CAllocationCounter allocations;
    size_t allocated = 0;
    for (int blinkCount = 0; blinkCount < 4; ++blinkCount) {
        SCOPED_TRACE(blinkCount);
        // Starts the count afresh, so that `closing` takes in the append and the restart as well
        // as the playback.
        allocations.Take();
        // The controller dropped the expression when it ended; the face gives it back.
        if (!first->FindExpression("eyes")) first->GetAnims()->Append(eyes);
        eyes->Run();
        Play(120, {first});
        const size_t closing = allocations.Take();
        EXPECT_EQ(GetFace(*first->GetClump()), "eyes2 mouth");
        // Drops what the comparison above allocated for its strings.
        allocations.Take();
        Play(100, {first});
        const size_t opening = allocations.Take();
        EXPECT_EQ(GetFace(*first->GetClump()), "eyes mouth");
        EXPECT_FALSE(eyes->IsRunning());
        if (blinkCount > 0) allocated += closing + opening;  // The first makes what the others use.
    }
    EXPECT_EQ(allocated, 0u);
}

TEST_F(Expression, DoesNotStartWithoutSomethingToAnimate) {
    const auto unknown = AddFlips(*first, "nose", speech);
    unknown->Run();
    EXPECT_FALSE(unknown->IsRunning());
    const auto bare = first->AddExpression("bare");
    // With neither texture nor pose data the stream has nothing to drive, so the controller lets
    // the expression go.
    bare->SetEventStream(speech);
    bare->Run();
    Play(10, {first});
    EXPECT_EQ(first->GetAnims()->GetSize(), 0u);
}

TEST_F(Expression, AQueueMovesOnAsItsAnimationsStop) {
    const auto queue = first->AddExpressionQueue("queue");
    EXPECT_EQ(queue->GetMaterialName(), "");
    // These belong to the second face, which is not advanced here, so it is the queue that moves
    // them on.
    const auto eyes = AddFlips(*second, "eyes", MakeStream({{0.1f, EXPR_CHANGE_EYE, 1}}));
    for (const auto& anim : {eyes, AddFlips(*second, "mouth", speech)}) {
        anim->Run();
        queue->GetAnims()->Append(anim);
    }
    queue->Run();
    EXPECT_EQ(queue->GetMaterialName(), "eyes");
    Play(200, {first});
    EXPECT_EQ(queue->GetMaterialName(), "mouth");
    Play(500, {first});
    EXPECT_FALSE(queue->IsRunning());
}

}  // namespace
}  // namespace ormo
