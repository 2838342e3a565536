/*
 * Paints the parts of a face as canvases of 128 by 64: brows, eyes with brows and eyewear, and a
 * mouth with cheeks and moustache. Shapes go on from back to front, so the order of the calls
 * decides what covers what. Each picture starts on a fresh canvas and is complete, so frames can
 * be painted in any order. Heights grow downwards, and a side of -1 or 1 mirrors a shape about the
 * middle.
 */
#include "tools/datagen/skater/model/face_art.h"

#include <glm/glm.hpp>

namespace datagen::skater {
namespace {

constexpr int kWidth = 128;
constexpr int kHeight = 64;
constexpr float kMiddle = kWidth / 2.0f;
constexpr float kSides[] = {-1, 1};

constexpr Color kInk = Rgb(0x2A1A18);
constexpr Color kEnamel = Rgb(0xFFFFFF);
constexpr Vec2 kEyeRadii{13.5f, 16};

Vec2 GetEyeCentre(float side) {
    return {kMiddle + side * 29, 41};
}

/// The part of an ellipse below the height `top`.
void Oval(CCanvas& canvas, Vec2 centre, Vec2 radii, const CBrush& brush, float top = 0) {
    const auto getDistance = [=](Vec2 point) {
        // Negative inside and positive outside. The smaller radius turns the ratio into pixels,
        // exactly along the short axis and roughly elsewhere. Taking the maximum with the second
        // term cuts off what lies above `top`.
        return std::max((glm::length((point - centre) / radii) - 1) * std::min(radii.x, radii.y), top - point.y);
    };
    canvas.Shape(centre - radii, centre + radii, getDistance, brush);
}

/// A bow whose middle lies `sag` below its ends.
void Bow(CCanvas& canvas, Vec2 from, Vec2 to, float sag, float width, Color color) {
    constexpr int kSteps = 8;
    // The factor 4 makes the offset equal `sag` halfway, as 4 * 0.5 * 0.5 = 1, and zero at both
    // ends. A negative sag arches upwards.
    const auto at = [&](float share) { return glm::mix(from, to, share) + Vec2(0, 4 * sag * share * (1 - share)); };
    for (int step = 0; step < kSteps; ++step)
        canvas.Line(at(float(step) / kSteps), at(float(step + 1) / kSteps), width, color);
}

/// `lid` is how much of the eye is covered, from 0 to 1.
void PaintOpenEye(CCanvas& canvas, float side, Color iris, float lid) {
    const Vec2 centre = GetEyeCentre(side);
    // With no lid this is 41 - 16 = 25, the top of the eye; 0.5 gives 41, its centre, and 1 gives
    // 57, its bottom.
    const float top = centre.y - kEyeRadii.y * (1 - 2 * lid);
    const Vec2 pupil = centre + Vec2(-side * 2, 1);
    // Raised and slightly larger, the ink shows as a rim around the white: 3.2 thick above an open
    // eye but only 0.8 below it.
    Oval(canvas, centre - Vec2(0, 1.2f), kEyeRadii + Vec2(1.3f, 2), kInk, top - 3.2f);
    Oval(canvas, centre, kEyeRadii, kEnamel, top);
    Oval(canvas, pupil, {9, 11},
         LinearGradient(pupil - Vec2(0, 10), Shade(iris, 0.6f), pupil + Vec2(0, 10), Shade(iris, 1.35f)), top);
    Oval(canvas, pupil, {5, 6.4f}, kInk, top);
    // The offset is not mirrored by side, so both eyes catch the light from the same direction.
    Oval(canvas, pupil + Vec2(-3.4f, -4.6f), Vec2(3), kEnamel, top);
}

void PaintEyewear(CCanvas& canvas, uint32_t features) {
    if (!(features & (kGlasses | kShades))) return;
    for (const float side : kSides) {
        const Vec2 centre = GetEyeCentre(side);
        if (features & kShades) {
            canvas.RoundedRect(centre - Vec2(21, 18), centre + Vec2(21, 18), 12,
                               LinearGradient({0, 24}, Rgb(0x181820), {0, 60}, Rgb(0x5A3A78)));
            canvas.Line(centre + Vec2(-11, 2), centre + Vec2(-3, -9), 3, Rgb(0xFFFFFF, 130));
        }
        // Drawn after the lens, so that the frame covers its edge. Plain glasses get the frame
        // alone and leave the eye visible.
        canvas.Border(centre - Vec2(22, 20), centre + Vec2(22, 20), 13, 3.2f, kInk);
    }
    Bow(canvas, {kMiddle - 8, 38}, {kMiddle + 8, 38}, -2, 3.2f, kInk);
}

void PaintOpenMouth(CCanvas& canvas, Vec2 centre, Vec2 radii, float top, bool teeth) {
    const auto inside = [=](Vec2 point) {
        // Tested before the tongue, so the teeth stay in front where the two overlap.
        if (teeth && point.y < top + 5) return kEnamel;
        return glm::distance(point, centre + Vec2(0, radii.y + 4)) < 10 ? Rgb(0xE8707A) : Rgb(0x6A1C24);
    };
    Oval(canvas, centre, radii + 1.6f, Rgb(0x5A2420), top - 1.6f);
    Oval(canvas, centre, radii, inside, top);
}

}  // namespace

CCanvas PaintBrows(const FaceStyle& face, Color hair) {
    CCanvas canvas(kWidth, kHeight);
    // A positive drop lowers the inner end into a frown: 15 + 4.5 = 19.5, against 16 at the outer
    // end.
    const float innerDrop = face.features & kDetermined ? 4.5f : -1.5f;
    for (const float side : kSides) {
        const Vec2 centre(GetEyeCentre(side).x, 15);
        Bow(canvas, centre + Vec2(-side * 11, innerDrop), centre + Vec2(side * 12, 1), -3,
            face.features & kLashes ? 3.2f : 5, hair);
    }
    return canvas;
}

CCanvas PaintEyes(const FaceStyle& face, int frame, Color hair) {
    CCanvas canvas = PaintBrows(face, Shade(hair, 0.75f));
    // Sleepy is tested first and wins if a face is determined as well.
    const float restingLid = face.features & kSleepy ? 0.36f : face.features & kDetermined ? 0.16f : 0;
    const float lid = frame == kEyesOpen ? restingLid : 0.55f;
    for (const float side : kSides) {
        const Vec2 centre = GetEyeCentre(side);
        if (frame == kEyesShut) {
            Bow(canvas, centre + Vec2(-13, 3), centre + Vec2(13, 3), 6, 3.2f, kInk);
        } else {
            PaintOpenEye(canvas, side, Rgb(face.iris), lid);
        }
        if (!(face.features & kLashes)) continue;
        // The lashes follow the lid: 9 above the centre when the eye is open, 2 below it in the
        // other frames.
        const Vec2 corner = centre + Vec2(side * 12, frame == kEyesOpen ? -9 : 2);
        canvas.Line(corner, corner + Vec2(side * 6, -5), 2.6f, kInk)
            .Line(corner + Vec2(0, 3), corner + Vec2(side * 8, 1), 2.4f, kInk);
    }
    // Comes last, so that shades and frames lie over the eyes and lashes.
    PaintEyewear(canvas, face.features);
    return canvas;
}

CCanvas PaintMouth(const FaceStyle& face, int frame, Color hair) {
    CCanvas canvas(kWidth, kHeight);
    for (const float side : kSides) {
        const Vec2 cheek(kMiddle + side * 38, 12);
        canvas.Disc(cheek, 11, RadialGradient(cheek, 11, Rgb(0xF05A50, 90), Rgb(0xF05A50, 0)));
        if (!(face.features & kFreckles)) continue;
        for (const Vec2 spot : {Vec2(-7, -4), Vec2(0, 0), Vec2(6, -5), Vec2(-3, -8)})
            canvas.Disc(cheek + spot, 1.4f, Rgb(0x9A5428, 190));
    }

    // The height of the lips at rest. The wide and ajar mouths are cut off near it, so they open
    // downwards.
    constexpr float kLips = 22;
    if (frame == kMouthRound) {
        PaintOpenMouth(canvas, {kMiddle, kLips + 7}, {8, 10}, 0, false);
    } else if (frame == kMouthWide) {
        PaintOpenMouth(canvas, {kMiddle, kLips + 2}, {19, 20}, kLips - 2, true);
    } else if (frame == kMouthAjar) {
        PaintOpenMouth(canvas, {kMiddle, kLips + 1}, {17, 12}, kLips, true);
    } else if (face.features & kGrin) {
        // Reached only by frames other than the three open mouths, so a grin shows just at rest.
        Oval(canvas, {kMiddle, kLips - 3}, {23.5f, 15.5f}, Rgb(0x5A2420), kLips - 1.8f);
        Oval(canvas, {kMiddle, kLips - 3}, {21, 13.5f}, kEnamel, kLips);
    } else {
        Bow(canvas, {kMiddle - 19, kLips}, {kMiddle + 19, kLips}, 8, 3.2f,
            Rgb(face.features & kLashes ? 0xA83040 : 0x6A2C24));
    }

    // Painted after the mouth, so that it hangs over the upper lip in every frame.
    if (face.features & kMoustache) {
        for (const float side : kSides) Bow(canvas, {kMiddle + side * 4, 15}, {kMiddle + side * 23, 20}, -2, 9, hair);
    }
    return canvas;
}

}  // namespace datagen::skater
