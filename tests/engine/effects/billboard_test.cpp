/*
 * Checks a billboard by its bounds, its frame index and the pixels it draws in a view where one
 * unit is one pixel. A still texture or a flip book is set first, then time is advanced or a frame
 * selected, and the billboard is drawn through the fixture's camera. Listeners hear the playback
 * through a probe.
 */
#include "engine/render/core/bounds.h"
#include "engine/render/effects/ibillboard.h"
#include "engine/render/model/igeometry_bucket.h"
#include "engine/render/texture/texture_anim.h"
#include "tests/engine/effects/effects_fixture.h"
#include "tests/support/engine/event_probe.h"
#include "tests/support/engine/near.h"

namespace ormo {
namespace {

using testing::ElementsAre;

class Billboard : public CEffectsTest {
protected:
    /// Four white frames of 32 x 32, at ten a second.
    OrmoPtr<CTextureAnim> FlipBook() {
        const OrmoPtr<CTextureAnim> book = CreateObject<CTextureAnim>();
        for (int i = 0; i < 4; ++i) book->AddTextureFrame(Solid(32, 32, kColorWhite), {0, 0, 0}, {1, 1, 0});
        return book;
    }

    OrmoPtr<IBillboard> m_billboard = m_core->CreateBillboard(kBucketTextured | kBucketPrelit, 1);
};

// Half of 128 texels by a quarter gives 64 x 32. Around the centre (10, 20) that spans -22 to 42
// and 4 to 36.
TEST_F(Billboard, AQuadTakesItsSizeFromItsTexels) {
    ASSERT_TRUE(m_billboard->SetTextureRect(Solid(128, 128, {0, 1, 0, 1}), {0.25f, 0, 0}, {0.75f, 0.25f, 0}));
    m_billboard->SetQuadCentre(0, 10, 20);
    // The billboard was made with one quad, so index 1 is out of range: the move is ignored here,
    // and SetTextureRect() below returns false.
    m_billboard->SetQuadCentre(1, 0, 0);
    EXPECT_FALSE(m_billboard->SetTextureRect(Solid(8, 8, kColorWhite), {}, {1, 1, 0}, 1));

    EXPECT_TRUE(IsNear(m_billboard->GetBoundingBox(0)->GetMin(), {-22, 4, 0}));
    EXPECT_TRUE(IsNear(m_billboard->GetBoundingBox(0)->GetMax(), {42, 36, 0}));
    EXPECT_EQ(Draw(m_billboard).Count(IsColor(0, 255, 0)), 64 * 32);
    m_billboard->SetInWorld(true);
    EXPECT_EQ(Draw(m_billboard).Count(IsColor(0, 255, 0)), 0);
}

TEST_F(Billboard, PlaysItsFlipBookForTheLoopCount) {
    const auto probe = CreateObject<test::CEventProbe>();
    m_billboard->SetTextureAnim(FlipBook());
    m_billboard->SetLoopCount(2);
    m_billboard->Run();
    // Added after Run(), so the start of the first loop is not among the events expected below.
    m_billboard->AddListener(probe);

    // A loop lasts 4 / 10 = 0.4 seconds. The third step passes that end and starts the second loop
    // at frame 0; the 9 seconds end it and hold the last frame.
    for (const auto& [seconds, frame] : {std::pair{0.05f, 0}, {0.3f, 3}, {0.1f, 0}, {0.15f, 1}, {9.0f, 3}}) {
        m_billboard->Advance(seconds);
        EXPECT_EQ(m_billboard->GetFrameIndex(), frame);
    }
    EXPECT_THAT(probe->TakeTypes(), ElementsAre(SCENE_ADVANCE, SCENE_RUN, SCENE_ADVANCE, SCENE_STOP));
    EXPECT_FALSE(m_billboard->IsRunning());
    EXPECT_FLOAT_EQ(m_billboard->GetTime(), 0.4f);
    m_billboard->SetRate(0);
    // A rate of zero gives a duration of zero.
    EXPECT_EQ(m_billboard->GetDuration(), 0);
}

TEST_F(Billboard, FramesAndTheirFragmentsKeepTheTint) {
    const OrmoPtr<CTextureAnim> book = FlipBook();
    // The book has four pages, so the fragment for page 99 has nothing to draw and must be
    // skipped.
    for (const int32_t page : {2, 99}) {
        const OrmoPtr<CTextureFrame> fragment = CreateObject<CTextureFrame>();
        fragment->SetPage(page);
        fragment->SetUVMax({1, 1, 0});
        fragment->SetTransform({kAxisX, kAxisY, kAxisZ, {50, 0, 0}});
        book->GetFrames()->Get(1)->GetFragments()->Append(fragment);
    }
    m_billboard->SetTextureAnim(book);
    m_billboard->SetColor({255, 0, 0, 255});
    m_billboard->SetOpacity(0.5f);

    m_billboard->SelectFrame(1);
    EXPECT_TRUE(m_billboard->GetTexture());
    // Frame 1 and its one valid fragment make two squares. Opacity 0.5 turns 255 into 128 over
    // black.
    EXPECT_EQ(Draw(m_billboard).Save("flip_book").Count(IsColor(128, 0, 0)), 2 * 32 * 32);
    // The fragment is moved by 50 and reaches half its width further, 50 + 16 = 66.
    EXPECT_FLOAT_EQ(m_billboard->GetBoundingBox(0)->GetMax().x, 66);
    m_billboard->SelectFrame(2);
    EXPECT_EQ(Draw(m_billboard).Count(IsColor(128, 0, 0)), 32 * 32);
}

TEST_F(Billboard, FacesTheCameraAboutTheVerticalAxis) {
    m_billboard->SetFaceCamera(true);
    m_camera->GetFrame()->Translate({10, 5, 0}, kCombineReplace);
    Draw(m_billboard);
    // The camera's height of 5 is ignored: the billboard turns towards +X but does not tilt.
    EXPECT_TRUE(IsNear(m_billboard->GetFrame()->GetMatrix().GetAt(), kAxisX));
    EXPECT_TRUE(IsNear(m_billboard->GetFrame()->GetMatrix().GetUp(), kAxisY));
}

}  // namespace
}  // namespace ormo
