/*
 * Opens a render target before each test and turns what was drawn into an image whose pixels gmock
 * matchers can judge. A picture takes its image from the raster once, at construction; size, pixel
 * and counting calls then read that image. SetUp has to make the target before a test captures or
 * resizes.
 */
#include "tests/support/render_fixture.h"

#include <cstdlib>

#include "engine/core/event/event_manager.h"
#include "engine/render/core/core.h"
#include "platform/kit/image.h"
#include "platform/kit/raster.h"
#include "platform/window/window.h"

void kit::PrintTo(const Color& color, std::ostream* out) {
    *out << '(' << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ')';
}

namespace test {
namespace {

MATCHER_P4(IsNearColor, r, g, b, tolerance, "") {
    // The largest difference decides: with tolerance 2, (12, 19, 30) matches (10, 20, 30), but
    // (13, 20, 30) does not.
    return std::max({std::abs(arg.r - r), std::abs(arg.g - g), std::abs(arg.b - b)}) <= tolerance;
}

}  // namespace

testing::Matcher<kit::Color> IsColor(int r, int g, int b, int tolerance) {
    return IsNearColor(r, g, b, tolerance);
}

CPicture::CPicture(const kit::CRaster& raster) : m_image(raster.ToImage()) {}

int CPicture::GetWidth() const {
    return m_image->GetWidth();
}

int CPicture::GetHeight() const {
    return m_image->GetHeight();
}

kit::Color CPicture::At(int x, int y) const {
    if (x >= 0 && y >= 0 && x < GetWidth() && y < GetHeight()) return m_image->GetPixel(x, y);
    // This failure is not fatal, so the caller goes on with a default colour.
    ADD_FAILURE() << "The picture has no pixel " << x << ", " << y;
    return {};
}

int CPicture::Count(const testing::Matcher<kit::Color>& matcher) const {
    int count = 0;
    for (int y = 0; y < GetHeight(); ++y) {
        for (int x = 0; x < GetWidth(); ++x) count += matcher.Matches(At(x, y));
    }
    return count;
}

const CPicture& CPicture::Save(std::string_view name) const {
    if (const char* folder = std::getenv("ZELBRINK_CAPTURES")) {
        EXPECT_TRUE(kit::WriteImage(*m_image, std::string(folder).append("/").append(name).append(".png")));
    }
    return *this;
}

void CRenderTest::SetUp() {
    m_target = ormo::GetSystemPtr<ormo::CCore>()->CreateRenderTarget({m_width, m_height, ormo::kFormatA8R8G8B8},
                                                                     ormo::kModeWindowed);
    // A fatal failure in SetUp makes googletest skip the test's body, which may therefore use
    // m_target unchecked.
    ASSERT_TRUE(m_target);
    m_target->PumpMessages();
    ormo::IEventSource& source = *m_target->QueryInterface<ormo::IEventSource>();
    source.SetEnabled(false);  // Forgets what opening the window has flagged.
    source.SetEnabled(true);
}

void CRenderTest::ResizeWindow(int width, int height) {
    m_target->GetWindowHandle()->PlaceWindowed({width, height}, std::nullopt);
    m_target->PumpMessages();
    ormo::GetSystemPtr<ormo::CEventManager>()->Tick();
}

}  // namespace test
