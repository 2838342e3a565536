// The sky: how far below the horizon it can show, and the dome cut off below that in a real render target.
#include "engine/render/effects/sky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/render/core/bounds.h"
#include "engine/render/core/icamera.h"
#include "engine/render/effects/isky.h"
#include "engine/render/world/iworld.h"
#include "tests/engine/render/model_builder.h"
#include "tests/support/engine/render_fixture.h"

namespace ormo {
namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180;

TEST(Sky, ShowsBelowTheHorizonOnlyPastTheGroundsEdgeOrTheFarClip) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        SkyOutlook outlook;
        float degrees;
    } kCases[] = {
        {"a low eye, the edge far off", {.eyeHeight = 173, .groundEdge = 16000, .farClip = 26000}, 0.6195f},
        {"a high eye near the edge", {.eyeHeight = 5000, .groundEdge = 2000, .farClip = 26000}, 68.1986f},
        {"the far clip nearer than the edge", {.eyeHeight = 4400, .groundEdge = 20000, .farClip = 11000}, 23.5782f},
        {"the far clip nearer than the ground", {.eyeHeight = 12000, .groundEdge = 20000, .farClip = 11000}, 90},
        {"the eye under the lowest ground", {.eyeHeight = -10, .groundEdge = 16000, .farClip = 26000}, 90},
        {"the eye past the edge", {.eyeHeight = 173, .groundEdge = -5, .farClip = 26000}, 90},
        {"no far clip", {.eyeHeight = 173, .groundEdge = 16000, .farClip = 0}, 90},
        {"an eye at no number", {.eyeHeight = kNaN, .groundEdge = 16000, .farClip = 26000}, 90},
    };
    for (const auto& [what, outlook, degrees] : kCases) {
        SCOPED_TRACE(what);
        EXPECT_NEAR(FindDeepestSkyShown(outlook), degrees * kDegree, 1e-4f);
    }
}

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr float kEyeHeight = 100;  ///< Above the world's lowest point.

/// A red sky, a wall 40 in front of the eye from 45 degrees down to 45 up, seen from (0, 0, 100) down the Z axis
/// over an empty world.
class SkyDrawing : public test::CRenderTest {
protected:
    SkyDrawing() : CRenderTest(kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CRenderTest::SetUp());
        m_world = Core()->CreateWorld(Bounds(-kEyeHeight));
        m_camera = Core()->CreateCamera();
        m_camera->SetRenderTarget(m_target);
        m_camera->SetNearClip(10);
        m_camera->SetFarClip(1010);
        m_camera->GetFrame()->LookAt({0, 0, 100}, {}, kAxisY);
        (void)m_world->AddCamera(m_camera);  // Always true for a camera.
        m_sky = Core()->CreateSky();
        m_sky->SetDff(Model(Assemble({{Square(40, FlatTexture("sky", kRed)), {0, 0, -40}}})));
    }

    static OrmoPtr<IBox> Bounds(float lowest) {
        OrmoPtr<IBox> box = Core()->CreateBox();
        box->SetMin({-2000, lowest, -2000});
        box->SetMax({2000, 500, 2000});
        return box;
    }

    test::CPicture Draw(std::string_view name) const {
        EXPECT_TRUE(m_camera->BeginRender(kClearAll));
        m_sky->Render(m_camera);
        EXPECT_TRUE(m_camera->EndRender());
        test::CPicture picture = Capture();
        picture.Save(name);
        return picture;
    }

    /// The colour in the middle of the picture at that angle below the horizon.
    static kit::Color Below(const test::CPicture& picture, float degrees) {
        const float halfHeight = std::tan(30 * kDegree) * kHeight / kWidth;
        const float row = (1 + std::tan(degrees * kDegree) / halfHeight) * kHeight / 2;
        return picture.At(kWidth / 2, int(row));
    }

    OrmoPtr<IWorld> m_world;
    OrmoPtr<ICamera> m_camera;
    OrmoPtr<ISky> m_sky;
};

TEST_F(SkyDrawing, DomeIsCutBelowWhereTheGroundHidesItAndDrawsAsBeforeAboveThat) {
    // The far clip hides the sky from asin(100 / 1010) = 5.7 degrees down, and the ground's edge from 3 degrees.
    const test::CPicture cut = Draw("sky_cut");
    EXPECT_THAT(Below(cut, 5), test::IsColor(255, 0, 0));
    EXPECT_THAT(Below(cut, 20), test::IsColor(0, 0, 0));

    (void)m_world->RemoveCamera(m_camera);  // Always false.
    const test::CPicture whole = Draw("sky_whole");
    EXPECT_THAT(Below(whole, 20), test::IsColor(255, 0, 0));
    for (int y = 0; y < kHeight / 2; ++y) {
        for (int x = 0; x < kWidth; x += 7) ASSERT_EQ(cut.At(x, y), whole.At(x, y)) << x << ", " << y;
    }
}

TEST_F(SkyDrawing, DomeIsWholeUnderTheLowestGroundAndInAParallelView) {
    ASSERT_TRUE(m_world->SetBounds(Bounds(10)));
    m_world->SetBsp(nullptr);
    EXPECT_THAT(Below(Draw("sky_under_the_ground"), 20), test::IsColor(255, 0, 0));

    ASSERT_TRUE(m_world->SetBounds(Bounds(-kEyeHeight)));
    m_world->SetBsp(nullptr);
    m_camera->SetParallel(true);
    m_camera->SetViewWindow(50, 37.5f);
    EXPECT_THAT(Draw("sky_parallel").At(kWidth / 2, kHeight - 10), test::IsColor(255, 0, 0));
}

}  // namespace
}  // namespace ormo
