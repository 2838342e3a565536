#include "engine/blit/clip.h"

#include <algorithm>

namespace ormo {
namespace {

/// Where a run of pixels starts in one image, along one axis.
struct Span {
    int64_t start;
    int64_t imageSize;
};

struct ClippedAxis {
    int32_t dstStart = 0;
    int32_t srcStart = 0;
    int32_t length = 0;
};

// What is cut from one end of a span goes from the same end of the other span, or from its opposite end when flipped.
void CutNearEnd(Span& span, Span& other, int64_t& length, bool flip) {
    const int64_t cut = std::max<int64_t>(-span.start, 0);
    span.start += cut;
    length -= cut;
    other.start += flip ? 0 : cut;
}

void CutFarEnd(const Span& span, Span& other, int64_t& length, bool flip) {
    const int64_t cut = std::max<int64_t>(span.start + length - span.imageSize, 0);
    length -= cut;
    other.start += flip ? cut : 0;
}

ClippedAxis ClipAxis(Span dst, Span src, int64_t length, bool flip) {
    CutNearEnd(dst, src, length, flip);
    CutNearEnd(src, dst, length, flip);
    CutFarEnd(dst, src, length, flip);
    CutFarEnd(src, dst, length, flip);
    if (length <= 0) {
        return {};
    }
    return {static_cast<int32_t>(dst.start), static_cast<int32_t>(src.start), static_cast<int32_t>(length)};
}

}  // namespace

BlitRect GetBlitRect(const BlitRect* rect, const BufferDesc& image) {
    return rect ? *rect : BlitRect{0, 0, image.width, image.height};
}

void ClipBlitRects(BlitRect& dst, int32_t dstWidth, int32_t dstHeight, BlitRect& src, int32_t srcWidth,
                   int32_t srcHeight, bool flipX, bool flipY) {
    const ClippedAxis x = ClipAxis({dst.x, dstWidth}, {src.x, srcWidth}, std::min(dst.width, src.width), flipX);
    const ClippedAxis y = ClipAxis({dst.y, dstHeight}, {src.y, srcHeight}, std::min(dst.height, src.height), flipY);
    dst = {x.dstStart, y.dstStart, x.length, y.length};
    src = {x.srcStart, y.srcStart, x.length, y.length};
}

BlitRect ClipFillRect(const BlitRect* rect, const BufferDesc& image) {
    // A fill covers what a blit of the rectangle onto itself would.
    BlitRect clipped = GetBlitRect(rect, image);
    BlitRect twin = clipped;
    ClipBlitRects(clipped, image.width, image.height, twin, image.width, image.height, false, false);
    return clipped;
}

}  // namespace ormo
