/*
 * Cuts the chosen part out of an image, packs it into three-byte pixels and sends that page to the
 * platform's printer. SetImage comes first, SetPrintRect may then narrow the area, and Print uses
 * the image up.
 */
#include "engine/render/device/print_device.h"

#include <algorithm>
#include <utility>

#include "platform/os/contract.h"
#include "platform/print/printer.h"

namespace ormo {
namespace {

constexpr size_t kImagePixelBytes = 4;
constexpr size_t kPagePixelBytes = 3;

uint32_t Clamp(int64_t value, uint32_t limit) {
    return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, limit));
}

}  // namespace

void CPrintTarget::SetImage(ITextureImage* image) {
    ORMO_CHECK_MSG(!image || image->GetFormat() == kFormatA8R8G8B8, "an image of format %u",
                   static_cast<uint32_t>(image->GetFormat()));
    m_image = image;
    // This resets the rectangle, so SetPrintRect has to follow SetImage.
    SetPrintRect(0, GetWidth(), GetHeight());
}

bool CWinPrintTarget::Print() {
    // Taken out before any check, so a failed print needs a new SetImage too.
    const OrmoPtr<ITextureImage> image = std::exchange(m_image, nullptr);
    if (!image || image->GetFormat() != kFormatA8R8G8B8) return false;
    const uint32_t left = Clamp(m_rect.left, image->GetWidth());
    // Added in 64 bits so the sum can't overflow. With left -10, width 50 and an image 640 wide,
    // columns 0 to 39 are printed.
    const uint32_t right = Clamp(int64_t{m_rect.left} + m_rect.width, image->GetWidth());
    const uint32_t height = Clamp(m_rect.height, image->GetHeight());
    if (right <= left || height == 0) return false;

    platform::PrintPage page{"Brackwater Entertainment", image->GetWidth(), image->GetHeight(), right - left, height};
    const OrmoPtr<IByteSeq> pixels = image->GetPixels();
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = left; x < right; ++x) {
            const auto color = pixels->Items().subspan(y * image->GetStride() + x * kImagePixelBytes, kPagePixelBytes);
            page.pixels.insert(page.pixels.end(), color.begin(), color.end());
        }
    }
    return platform::Print(page);
}

}  // namespace ormo
