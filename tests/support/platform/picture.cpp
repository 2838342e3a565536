/*
 * Takes a raster's image once, at construction, and answers questions about its size and pixels
 * from that. Saving is optional, but once a folder is named, a failed write fails the test.
 */
#include "tests/support/platform/picture.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/kit/image.h"
#include "platform/kit/raster.h"

// The unary plus promotes each channel to int, so that a byte prints as a number and not as a
// character.
void kit::PrintTo(const Color& color, std::ostream* out) {
    *out << '(' << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ')';
}

namespace test {
namespace {

MATCHER_P4(IsNearColor, r, g, b, tolerance, "") {
    // The worst channel decides: for (100, 100, 100) and a tolerance of 2, (102, 99, 100) matches
    // but (103, 100, 100) doesn't.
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
    // This failure doesn't end the test; the caller goes on with a default colour.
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

}  // namespace test
