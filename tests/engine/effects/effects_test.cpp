/*
 * Runs the sky, particles, motion trail and screen effects in fixed steps of time and checks the
 * pixels they leave, along with some state such as particle lists and the camera's clip distance.
 * Small helpers build coloured squares and running emitters from models made in memory. The screen
 * effects work across frames: each frame draws the scene, then the effects over it, then captures
 * the result for the frames that follow.
 */
#include "engine/render/effects/ibillboard.h"
#include "engine/render/effects/imotion_trail.h"
#include "engine/render/effects/iparticle_emitter.h"
#include "engine/render/effects/isky.h"
#include "engine/render/effects/screen_effects.h"
#include "engine/render/model/igeometry_bucket.h"
#include "platform/kit/geometry.h"
#include "tests/engine/effects/effects_fixture.h"
#include "tests/support/engine/allocation_counter.h"

namespace ormo {
namespace {

constexpr float kFrame = 1.0f / 60;

class Effects : public CEffectsTest {
protected:
    // A quad takes its size from its texture, so `size` is also the side in pixels.
    OrmoPtr<IBillboard> Square(uint32_t size, const Color& color, const CVector3& place = {}) {
        const OrmoPtr<IBillboard> square = m_core->CreateBillboard(kBucketTextured, 1);
        EXPECT_TRUE(square->SetTexture(Solid(size, size, color)));
        square->GetFrame()->Translate(place, kCombineReplace);
        return square;
    }

    // The emitter comes back already running, but without particles until it is advanced.
    OrmoPtr<IParticleEmitter> Play(const kit::EmitterDefinition& definition, uint32_t flags = 0) {
        const OrmoPtr<IParticleEmitter> emitter = m_core->CreateParticleEmitter(flags);
        EXPECT_TRUE(emitter->Load(MakeEffectModel({definition})));
        emitter->Run();
        return emitter;
    }

    // A view into the emitter's own list, so fetch it again after each step instead of keeping it.
    static std::span<const kit::Particle> Particles(const IParticleEmitter& emitter) {
        return kit::CEmitterSet::Of(*emitter.GetAtomics()->Get(0)->GetRwAtomic())->GetEmitters()[0].GetParticles();
    }
};

TEST_F(Effects, TheSkyFollowsTheCameraBehindEverything) {
    // Nearer than the camera's own near plane, and far nearer than the square.
    const OrmoPtr<IBillboard> backdrop = Square(1024, {0, 0, 1, 1});
    backdrop->GetAtomic()->GetFrame()->Translate({0, 0, -0.5f}, kCombineReplace);
    // Left with this turn, the quad would stand edge-on to the camera and show nothing. The blue
    // background proves that the sky sets the orientation itself.
    backdrop->GetFrame()->Rotate(kAxisY, kPi / 2, kCombineReplace);
    const OrmoPtr<ISky> sky = m_core->CreateSky();
    sky->SetDff(backdrop->GetDff());
    // The camera moves 5000 to the right and the red square is placed there too, so a sky that
    // stayed at the origin would be out of view.
    m_camera->GetFrame()->Translate({5000, 0, 0}, kCombineAfter);

    const test::CPicture picture = Draw([&] {
        sky->Render(m_camera);
        Square(32, {1, 0, 0, 1}, {5000, 0, 0})->Render(m_camera);
    });
    EXPECT_EQ(picture.Count(IsColor(255, 0, 0)), 32 * 32);
    EXPECT_EQ(picture.Count(IsColor(0, 0, 255)), 320 * 240 - 32 * 32);
    // Whatever clip distances the sky draws with, the camera must have its own back afterwards.
    EXPECT_EQ(m_camera->GetFarClip(), 1000);
}

// Half a second at speed 100 puts both particles at x = 50. The red top half lies ahead of that
// point and the green half behind it. Added together, two layers of 0.4 x 255 = 102 give 204.
TEST_F(Effects, OrientedParticlesPointAlongTheirMotionAndAddUp) {
    // The top half of the picture is red and the bottom half green.
    const OrmoPtr<ITexture> texture = Solid(16, 16, {0.4f, 0, 0, 1});
    ASSERT_TRUE(texture->DrawTexture(Solid(16, 8, {0, 0.4f, 0, 1}), 0, 8, kColorWhite));
    const OrmoPtr<IParticleEmitter> emitter = Play({.standard = {.gap = {9},
                                                                 .count = {2},
                                                                 .speed = {100},
                                                                 .direction = {{1, 0, 0}},
                                                                 .size = {40, 1, 0},
                                                                 .texture = texture->GetTexture()}},
                                                   kEmitterOrientToDirection);
    emitter->SetDstBlendFunc(static_cast<uint32_t>(kit::Blend::kOne));
    // The step of zero comes first, so that the pair exists before the half second moves it.
    emitter->Advance(0);
    emitter->Advance(0.5f);

    const test::CPicture picture = Draw(emitter).Save("oriented_particle");
    EXPECT_THAT(At(picture, 62, 15), IsColor(204, 0, 0));
    EXPECT_THAT(At(picture, 38, 15), IsColor(0, 204, 0));
    // Additive drawing must leave depth writing switched on for what is drawn next.
    EXPECT_TRUE(kit::GetRenderState().depthWrite);
    emitter->SetShown(false);
    EXPECT_THAT(At(Draw(emitter), 62, 15), IsColor(0, 0, 0));
}

TEST_F(Effects, AFountainFadesAsItAgesAndAllocatesNothingOnceSteady) {
    const OrmoPtr<IParticleEmitter> emitter = Play({
        .standard = {.force = {0, -300, 0},
                     .count = {2},
                     .life = {0.8f},
                     .speed = {240, 20},
                     .direction = {{0, 1, 0}, {0.5f, 0, 0}},
                     .size = {6, 6, 0}},
        .color = kit::Ramp<kit::Vec4>{},
        .rotation = kit::Ramp<float>{{0, 3}, {0, 3}},
    });
    emitter->SetStartColor({255, 0, 0, 255});
    emitter->SetEndColor({0, 0, 255, 255});
    // Sixty frames are one second, longer than the life of 0.8, so by now old particles are dying
    // as new ones are born.
    for (int i = 0; i < 60; ++i) emitter->Advance(kFrame);
    const test::CPicture picture = Draw(emitter).Save("fountain");
    EXPECT_THAT(At(picture, 0, 0), IsColor(255, 0, 0, 8));
    // One particle covers about 6 x 6 = 36 pixels, so more than that takes several near the end of
    // their life.
    EXPECT_GT(picture.Count(IsColor(0, 0, 255, 20)), 36);

    // Counting starts only now, because filling up the emitter may allocate.
    CAllocationCounter allocations;
    emitter->Advance(kFrame);
    EXPECT_EQ(allocations.Take(), 0u);
}

TEST_F(Effects, TheLoopCountEndsEmissionAndStopRemovesTheParticles) {
    const OrmoPtr<IParticleEmitter> emitter = Play({.standard = {.speed = {10}}});
    emitter->SetLoopCount(3);
    emitter->SetMotionVector({0, 0, 25});
    for (int i = 0; i < 6; ++i) emitter->Advance(kFrame);
    // Six frames pass, but the loop count allows three emissions of one particle.
    ASSERT_EQ(Particles(*emitter).size(), 3u);
    // The z of the motion vector arrives as negative y: 10 - 25 = -15.
    EXPECT_EQ(Particles(*emitter)[0].velocity.y, -15);

    emitter->Stop();
    emitter->Run();
    emitter->Advance(kFrame);
    EXPECT_TRUE(Particles(*emitter).empty());
}

TEST_F(Effects, AnEmitterWithoutADefinitionDoesNothing) {
    const OrmoPtr<IParticleEmitter> emitter = m_core->CreateParticleEmitter(0);
    // A null model and one with an empty emitter set are both refused. The calls after them must
    // do nothing, and the getters return null.
    EXPECT_FALSE(emitter->Load(nullptr));
    EXPECT_FALSE(emitter->Load(MakeEffectModel({})));
    emitter->ResetTime();
    emitter->SetStartColor(kit::kBlack);
    emitter->Run();
    emitter->Advance(kFrame);
    EXPECT_FALSE(emitter->IsRunning() || emitter->GetFrame() || emitter->GetBoundingBox() || emitter->GetDff());
}

TEST_F(Effects, ATrailFollowsItsPointsAndFadesBehindThem) {
    const OrmoPtr<IMotionTrail> trail = m_core->CreateMotionTrail();
    // Every opacity is still 0, which must not make the tail chase round the ring.
    trail->Update({}, {}, kFrame);
    EXPECT_FALSE(trail->Init(-1));
    ASSERT_TRUE(trail->Init(20));
    // A frame lasts 0.0167, so a new pair is due after two frames at most, which is 10 units of
    // travel. The ring of 21 pairs then reaches back 200 units or so, and x = -100 is already out
    // of it.
    trail->SetSegmentInterval(0.025f);
    trail->SetColor({0, 255, 0, 255});
    trail->Reset({-150, 10, 0}, {-150, -10, 0});
    for (float x = -150; x <= 150; x += 5) trail->Update({x, 10, 0}, {x, -10, 0}, kFrame);

    const test::CPicture picture = Draw(trail).Save("trail");
    EXPECT_GT(At(picture, 140, 0).g, 230);
    // The head needs 150 / 5 = 30 frames to get from 0 to 150, and the trail loses about 4 of its
    // 255 in each.
    EXPECT_NEAR(At(picture, 0, 0).g, 255 - 30 * 4, 12);
    EXPECT_THAT(At(picture, -100, 0), IsColor(0, 0, 0)) << "beyond the ring's 21 pairs";
    EXPECT_THAT(At(picture, 100, 15), IsColor(0, 0, 0));
}

class ScreenEffects : public Effects {
protected:
    void SetUp() override {
        Effects::SetUp();
        // The camera is made by the base SetUp(), which therefore has to run first.
        m_effects.SetCamera(m_camera);
    }

    // Draws one square and the effects over it. The picture is read first, then the frame is
    // captured for the effects, and only then presented.
    test::CPicture Frame(const Color& color, float x) {
        const test::CPicture picture = Draw([&] {
            Square(32, color, {x, 40, 0})->Render(m_camera);
            m_effects.RenderEffects();
        });
        m_effects.CaptureFrames();
        EXPECT_TRUE(m_target->Present());
        return picture;
    }

    rorur::CScreenEffectSet m_effects;
};

TEST_F(ScreenEffects, MotionBlurShowsThePreviousFrameAndFadesOut) {
    m_effects.GetMotionBlur().SetParams(0.5f, 0.5f);
    ASSERT_EQ(m_effects.StartEffect(rorur::kScreenEffectMotionBlur), &m_effects.GetMotionBlur());
    // Nothing has been captured yet, so the first frame shows the square unblurred.
    EXPECT_EQ(Frame(kColorWhite, -50).Count(IsColor(255, 255, 255)), 32 * 32);

    m_effects.StartEffect(rorur::kScreenEffectMotionBlur);
    const test::CPicture picture = Frame(kColorWhite, 50).Save("motion_blur");
    // Half of the black copy dims the new square to 127, and half of the white copy shows the old
    // one at 127 on black.
    EXPECT_EQ(picture.Count(IsColor(127, 127, 127)), 2 * 32 * 32);
    // The top left pixel of the old square, (-50 - 16, 40 + 16). A copy shifted by one pixel right
    // or down would miss it.
    EXPECT_THAT(At(picture, -66, 56), IsColor(127, 127, 127)) << "the copy lies exactly on the frame";

    m_effects.StopEffect(rorur::kScreenEffectMotionBlur);
    EXPECT_EQ(Frame(kColorWhite, 0).Count(IsColor(255, 255, 255)), 32 * 32);
    // Stopping is not immediate: the effect is still active after one more frame and ends with the
    // second.
    EXPECT_TRUE(m_effects.GetMotionBlur().IsActive());
    Frame(kColorWhite, 0);
    EXPECT_FALSE(m_effects.GetMotionBlur().IsActive());
}

TEST_F(ScreenEffects, FullBlurSmearsAndTintsTheFrameOverItsFadeFrames) {
    m_effects.GetFullBlur().SetParams({1, 1, 1, 0}, {1, 0, 0, 1}, 2);
    m_effects.StartEffect(rorur::kScreenEffectFullBlur);
    Frame(kColorWhite, 0);
    const test::CPicture halfway = Frame(kColorWhite, 0).Save("full_blur");
    // Halfway between the two tints green is 0.5, and the smeared result lies a little above that
    // half of 255.
    EXPECT_NEAR(At(halfway, 0, 40).g, 135, 4);
    // The square covers x from -16 to 15, so colour at 16 can only come from the smear.
    EXPECT_GT(At(halfway, 16, 40).r, 30);
    EXPECT_THAT(At(Frame(kColorWhite, 0), 0, 40), IsColor(255, 0, 0));

    // With no fade frames the end tint must apply in full from the first frame.
    m_effects.GetFullBlur().SetParams(kColorWhite, {0, 0, 1, 1}, 0);
    EXPECT_THAT(At(Frame(kColorWhite, 0), 0, 40), IsColor(0, 0, 255));
    m_effects.StopAll();
    EXPECT_THAT(At(Frame(kColorWhite, 0), 0, 40), IsColor(255, 255, 255));
}

TEST_F(ScreenEffects, AViewOfASplitScreenGetsItsOwnPartOfTheCopy) {
    m_camera->SetViewport({160, 0, 160, 240});
    // The half view is 160 pixels wide, so a half extent of 80 keeps one unit to one pixel.
    m_camera->SetViewWindow(80, 120);
    m_effects.StartEffect(rorur::kScreenEffectSpeedBlur);
    Frame(kColorWhite, 0);
    // The second square is black on black, so what shows is the copy alone. Its count and its
    // place at (160 + 80, 120 - 40) prove that it was neither stretched nor moved.
    const test::CPicture picture = Frame({0, 0, 0, 1}, 0);
    EXPECT_EQ(picture.Count(IsColor(239, 239, 239)), 32 * 32);
    EXPECT_THAT(picture.At(240, 80), IsColor(239, 239, 239));
}

TEST_F(ScreenEffects, NeedAKnownIndexAndACamera) {
    // The count is one past the last valid index and gives null. Without a camera a valid index
    // still returns its effect, which then stays inactive.
    EXPECT_EQ(m_effects.StartEffect(rorur::kScreenEffectCount), nullptr);
    m_effects.SetCamera(nullptr);
    EXPECT_FALSE(m_effects.StartEffect(rorur::kScreenEffectTest)->IsActive());
}

}  // namespace
}  // namespace ormo
