/// Tests that look at what has been drawn: the pixels of a raster, and a matcher of colours.
///
/// With ZELBRINK_CAPTURES set to an existing folder, `CPicture::Save` leaves its PNG files there.
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <ostream>
#include <string_view>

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

}  // namespace test
