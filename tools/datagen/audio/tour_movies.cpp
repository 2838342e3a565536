// The ending and the bonus videos: short cartoons of the tour's skaters.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/datagen/audio/encoding.h"
#include "tools/datagen/audio/generators.h"
#include "tools/datagen/audio/music.h"
#include "tools/datagen/menus/art.h"
#include "tools/datagen/skater/model/cast.h"
#include "tools/datagen/skater/model/portrait.h"

namespace datagen {
namespace {

using namespace menu;

constexpr float kSeconds = 6;
constexpr float kFadeSeconds = 0.4f;
constexpr float kSoundPeak = 0.35f;  // Movies play at full volume, whatever the options say.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kGroundY = 420;
constexpr Color kWood = Rgb(0xD9A05B);

/// Where the wheels are, and how far the rider is turned anticlockwise, in radians.
struct Pose {
    Vec2 place;
    float angle = 0;
};

CCanvas PaintBust(int character, int size) {
    CCanvas bust(size, size);
    skater::PaintPortrait(bust, character, 0, 0, size);
    return bust;
}

/// A face in a round sticker.
CCanvas PaintBadge(int character, int size, Color ground) {
    const Vec2 centre(size / 2.0f);
    CCanvas badge(size, size);
    badge.Fill(ground).Draw(PaintBust(character, size), 0, 0);
    // The cut leaves a hard edge, which the ring drawn afterwards hides: for a size of 56 the cut
    // is at radius 26, and the ring is 4 wide around radius 25.
    badge.Map([&](Vec2 at, Color color) { return glm::distance(at, centre) < centre.x - 2 ? color : kTransparent; });
    return badge.Ring(centre, centre.x - 3, 4, kPaper);
}

void DrawCentred(CCanvas& frame, const CCanvas& picture, Vec2 centre) {
    const Vec2 corner = centre - picture.GetSize() / 2.0f;
    frame.Draw(picture, static_cast<int>(corner.x), static_cast<int>(corner.y));
}

void DrawRider(CCanvas& frame, const CCanvas& head, const Pose& pose) {
    // These axes turn with the pose, and limbs are placed along them, so the whole figure turns
    // about the point between the wheels. At angle 0 `up` is (0, -1), since y grows downwards.
    const Vec2 forward(std::cos(pose.angle), -std::sin(pose.angle));
    const Vec2 up(forward.y, -forward.x);
    const auto at = [&](float along, float height) { return pose.place + along * forward + height * up; };
    for (const float side : {-1.0f, 1.0f}) {
        frame.Disc(at(20 * side, 5), 5, kSun)
            .Line(at(0, 13), at(33 * side, 14), 5, kPink)
            .Line(at(15 * side, 19), at(19 * side, 34), 8, kInk)
            .Line(at(19 * side, 34), at(0, 46), 9, kInk)
            .Line(at(0, 66), at(32 * side, 60 + 8 * side), 7, kPaper);
    }
    frame.Line(at(0, 48), at(0, 66), 18, kPaper);
    // Only the head's place follows the pose; the picture itself stays upright. At a size of 56
    // its lower edge, 94 - 28 = 66, meets the top of the body.
    DrawCentred(frame, head, at(0, 94));
}

// `character` picks both the face and the seed of the theme. Callers draw their scenery on the
// returned backdrop, over the sky and houses. `getPose` is a plain function pointer, so a lambda
// passed for it cannot capture.
MovieRecipe MakeCartoon(std::string_view title, Color sky, Color horizon, int character, Pose (*getPose)(float time)) {
    MovieRecipe movie{.seconds = kSeconds, .fadeSeconds = kFadeSeconds};
    movie.backdrop.Fill(LinearGradient({0, 0}, sky, {0, kGroundY}, horizon)).Disc({560, 130}, 44, kSun);
    for (int house = 0; house < 10; ++house) {
        // The remainder runs through 0, 2, 4, 1, 3, which gives uneven heights of 70, 122, 174, 96
        // and 148 before they repeat.
        const float height = 70 + 26 * (house * 7 % 5);
        movie.backdrop.Rect({house * 64.0f, kGroundY - height}, {house * 64.0f + 58, kGroundY}, WithAlpha(kDusk, 90));
    }
    movie.backdrop.Rect({0, kGroundY}, {640, 480}, kNight);
    DrawText(movie.backdrop, title, {320, 450}, Headline(36));
    movie.sound = RenderTheme(character).left.Resize(kSeconds).Fade(0, 2 * kFadeSeconds).Normalize(kSoundPeak);
    // The badge is painted once here and kept by the lambda, not painted anew for each frame.
    movie.paint = [head = PaintBadge(character, 56, kTeal), getPose](CCanvas& frame, float time) {
        DrawRider(frame, head, getPose(time));
    };
    return movie;
}

MovieRecipe MakePipeDream() {
    static constexpr float kRadius = 200;
    // Static, so that the lambdas can pass it by reference without capturing it. The lowest point
    // of the curve is 10 above the ground, which leaves that much wood under the rider.
    static constexpr Vec2 kAxis{320, kGroundY - 10 - kRadius};
    MovieRecipe movie = MakeCartoon("PIPE DREAM", Rgb(0x2E86DE), Rgb(0xBFE6FF), 2, [](float time) -> Pose {
        // As a pendulum would, but past the coping the rider flies straight up.
        const float swing = 2.2f * std::sin(2 * kPi * time / 3);
        // The angle stops at a quarter turn, about 1.57, while the swing goes on to 2.2. The
        // excess of 0.63, times the radius, lifts the rider some 126 above the coping. One swing
        // there and back takes 3 seconds, so the movie holds two.
        const float angle = std::clamp(swing, -kPi / 2, kPi / 2);
        return {kAxis + kRadius * Vec2(std::sin(angle), std::cos(angle) - std::abs(swing - angle)), angle};
    });
    // The function is negative beyond the radius, where the wood is: the box with a round hollow
    // taken out.
    movie.backdrop.Shape(
        {60, kAxis.y}, {580, kGroundY}, [](Vec2 at) { return kRadius - glm::distance(at, kAxis); }, kWood);
    return movie;
}

/// How far across the picture the rider is, who crosses it twice.
float GetCrossingX(float time) {
    // Each crossing takes 3 seconds and runs from -60 to 700, so the jump back to the start
    // happens out of sight.
    return -60 + 760 * std::fmod(2 * time / kSeconds, 1.0f);
}

/// A leap's height, from 0 to 1 and back, as `share` of it has been flown.
float Arc(float share) {
    return share > 0 && share < 1 ? 4 * share * (1 - share) : 0;
}

MovieRecipe MakeMindTheGap() {
    static constexpr float kRoofY = 330;
    static constexpr float kTakeOffX = 170;
    static constexpr float kLandingX = 470;
    MovieRecipe movie = MakeCartoon("MIND THE GAP", Rgb(0x5B3A9E), Rgb(0xFFB36B), 1, [](float time) -> Pose {
        const float x = GetCrossingX(time);
        // The share stays at 0 before the take-off and at 1 after the landing, where Arc gives 0
        // and the rider rolls along the roof. Midway, at x = 320, the wheels are 170 above it.
        const float share = std::clamp((x - kTakeOffX) / (kLandingX - kTakeOffX), 0.0f, 1.0f);
        const bool flips = time > kSeconds / 2;
        // The second crossing starts at half time and is the one with the flip. Its full turn
        // looks the same as none, so the rider lands upright.
        return {{x, kRoofY - 170 * Arc(share)}, flips ? 2 * kPi * share : 0.4f * std::sin(2 * kPi * share)};
    });
    // Each roof reaches 20 past the point of take-off or landing, so the wheels never leave or
    // touch down right at an edge.
    movie.backdrop.Rect({0, kRoofY}, {kTakeOffX + 20, kGroundY}, kDusk)
        .Rect({kLandingX - 20, kRoofY}, {640, kGroundY}, kDusk);
    return movie;
}

MovieRecipe MakeRailTrip() {
    static constexpr float kRailHeight = 60;
    static constexpr float kRailStartX = 190;
    static constexpr float kRailEndX = 450;
    static constexpr float kHopLength = 130;
    MovieRecipe movie = MakeCartoon("RAIL TRIP", Rgb(0x0FA9B8), Rgb(0xD8F5C0), 0, [](float time) -> Pose {
        const float x = GetCrossingX(time);
        // This is 0 on the rail and 1 from 130 beyond either end. At x = 125 it is 65 / 130 = 0.5,
        // so the wheels are at 420 - 30 - 55 = 335, at the top of the hop's arc.
        const float offRail = std::clamp(std::max(kRailStartX - x, x - kRailEndX) / kHopLength, 0.0f, 1.0f);
        return {{x, kGroundY - kRailHeight * (1 - offRail) - 55 * Arc(offRail)}, 0.25f * (1 - offRail)};
    });
    const float railY = kGroundY - kRailHeight;
    for (const float x : {kRailStartX + 20, kRailEndX - 20}) movie.backdrop.Line({x, railY}, {x, kGroundY}, 7, kSlate);
    movie.backdrop.Line({kRailStartX - 10, railY}, {kRailEndX + 10, railY}, 9, kOrange);
    return movie;
}

/// The whole cast circles the news. It is silent: the game plays the closing song over it.
MovieRecipe MakeOutro() {
    constexpr Vec2 kCentre{320, 240};
    constexpr Color kGrounds[] = {kTeal, kPink, kLime};
    MovieRecipe movie{.seconds = kSeconds, .fadeSeconds = kFadeSeconds};
    movie.backdrop.Fill(RadialGradient(kCentre, kCentre.y, kDusk, kit::kBlack));
    DrawText(movie.backdrop, "TOUR", {kCentre.x, 190}, Headline(60));
    DrawText(movie.backdrop, "CHAMPION!", {kCentre.x, 250}, Headline(60));
    DrawText(movie.backdrop, "Every spot is yours.", {kCentre.x, 304}, {.size = 22, .color = kPaper});
    std::vector<CCanvas> badges;
    for (const skater::Character& character : skater::GetCast()) {
        // The ground colours go by the number of badges so far, so characters left out do not
        // disturb their turn.
        if (character.IsPlayable())
            badges.push_back(PaintBadge(character.index, 80, kGrounds[badges.size() % std::size(kGrounds)]));
    }
    movie.paint = [=](CCanvas& frame, float time) {
        for (size_t i = 0; i < badges.size(); ++i) {
            // The badges are spread evenly over a full turn and drift by 0.4 radians a second.
            // With a badge radius of 40, the ellipse keeps them between 15 and 625 across and 10
            // and 470 down, inside the picture.
            const float angle = 2 * kPi * i / badges.size() + 0.4f * time;
            DrawCentred(frame, badges[i], kCentre + Vec2(265 * std::cos(angle), 190 * std::sin(angle)));
        }
    };
    return movie;
}

}  // namespace

void GenerateTourMovies(COutput& output) {
    output.Write("movie/outro.da2", EncodeMovie(MakeOutro()));
    output.Write("movie/BonusVideo1.da2", EncodeMovie(MakePipeDream()));
    output.Write("movie/BonusVideo2.da2", EncodeMovie(MakeMindTheGap()));
    output.Write("movie/BonusVideo3.da2", EncodeMovie(MakeRailTrip()));
}

}  // namespace datagen
