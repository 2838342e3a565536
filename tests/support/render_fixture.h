/// Tests that draw: an offscreen render target, and a look at what has been drawn into it.
///
/// With ZELBRINK_CAPTURES set to an existing folder, `CPicture::Save` leaves its PNG files there.
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <ostream>
#include <string_view>

#include "engine/core/object/object.h"
#include "engine/render/device/irender_target.h"
#include "platform/kit/types.h"

namespace kit {
class CImage;
class CRaster;

void PrintTo(const Color& color, std::ostream* out);
}  // namespace kit

namespace test {

/// Matches a `kit::Color` whose red, green and blue each lie within `tolerance`; alpha is not compared.
testing::Matcher<kit::Color> IsColor(int r, int g, int b, int tolerance = 2);

/// The pixels of a raster at one moment.
class CPicture {
public:
    explicit CPicture(const kit::CRaster& raster);

    int GetWidth() const;
    int GetHeight() const;
    /// From the top left. Fails the test for a pixel outside the picture.
    kit::Color At(int x, int y) const;
    /// The number of pixels that match.
    int Count(const testing::Matcher<kit::Color>& matcher) const;
    /// Writes "<name>.png" into the folder that ZELBRINK_CAPTURES names; does nothing without it.
    const CPicture& Save(std::string_view name) const;

private:
    std::shared_ptr<kit::CImage> m_image;
};

/// Opens a windowed render target through the graphics core, with its events enabled, before each test.
class CRenderTest : public testing::Test {
protected:
    explicit CRenderTest(int width = 320, int height = 240) : m_width(width), m_height(height) {}

    void SetUp() override;

    CPicture Capture() const { return CPicture(*m_target->GetFrameRaster()); }
    /// Resizes the window as a user would, and delivers the events that follow.
    void ResizeWindow(int width, int height);

    ormo::OrmoPtr<ormo::IRenderTarget> m_target;

private:
    int m_width;
    int m_height;
};

}  // namespace test
