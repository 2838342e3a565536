/*
 * Paints the icon pixel by pixel from a short list of strokes, of which the first that covers a
 * pixel gives its colour, and hands the result to the window.
 */
#include "game/app/window_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/device/irender_target.h"
#include "platform/window/window.h"

namespace zb_skateboarding {
namespace {

constexpr int kIconSize = 64;

/// All points within `radius` of a line, in pixels.
struct Stroke {
    CVector3 from;
    CVector3 to;
    float radius;
    std::array<uint8_t, 4> color;

    bool Covers(const CVector3& point) const {
        const CVector3 line = to - from;
        // The nearest point of the line, as a share of its length held between its ends. A stroke
        // whose ends coincide would divide by zero, so it takes 0 and becomes a disc.
        const float along = line.IsZero() ? 0 : std::clamp((point - from).Dot(line) / line.LengthSquared(), 0.0f, 1.0f);
        return point.Distance(Lerp(from, to, along)) <= radius;
    }
};

/// The front one first.
constexpr Stroke kStrokes[] = {
    {{11, 36, 0}, {53, 22, 0}, 3.5f, {30, 36, 60, 255}},
    {{23, 42, 0}, {23, 42, 0}, 5, {255, 255, 255, 255}},
    {{46, 34, 0}, {46, 34, 0}, 5, {255, 255, 255, 255}},
    {{32, 32, 0}, {32, 32, 0}, 31, {255, 140, 30, 255}},
};

}  // namespace

void SetWindowIcon(IRenderTarget& target) {
    std::vector<uint8_t> pixels(kIconSize * kIconSize * 4);
    for (int i = 0; i < kIconSize * kIconSize; ++i) {
        const CVector3 point(static_cast<float>(i % kIconSize), static_cast<float>(i / kIconSize), 0);
        // For i = 2080 the point is (32, 32), about 2.8 pixels from the first stroke's line, so
        // that stroke hides the disc behind it.
        const Stroke* stroke =
            std::ranges::find_if(kStrokes, [&](const Stroke& candidate) { return candidate.Covers(point); });
        if (stroke != std::end(kStrokes)) std::ranges::copy(stroke->color, pixels.begin() + 4 * i);
    }
    target.GetWindowHandle()->SetIcon({kIconSize, kIconSize}, pixels);
}

}  // namespace zb_skateboarding
