/*
 * Makes the short movies shown at start-up, each a recipe of a backdrop, a sound and a paint
 * function. What stands still is drawn once into the backdrop, while `paint` draws what moves from
 * nothing but the time it is given. The cards share one base, which also cuts, fades and levels
 * their sound, so callers may hand it a sound of another length or level.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/datagen/audio/encoding.h"
#include "tools/datagen/audio/generators.h"
#include "tools/datagen/audio/sound_effects.h"
#include "tools/datagen/fonts/lettering.h"

namespace datagen {
namespace {

constexpr float kSeconds = 1.5f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kSoundPeak = 0.35f;  // Movies play at full volume, whatever the options say.
constexpr float kTurn = 2 * std::numbers::pi_v<float>;
constexpr Vec2 kCentre{320, 240};
constexpr Color kOrange = Rgb(0xFF8A1E);
constexpr Color kYellow = Rgb(0xFFD23C);
constexpr Color kTeal = Rgb(0x2EC4B6);
constexpr Color kPale = Rgb(0xC8D2E0);

/// From 0 at `start` to 1 after `seconds`, slowing down.
float Arrive(float time, float start, float seconds) {
    // The cube of what is left makes it fast at first: halfway through the time, the result is
    // already 1 - 0.125 = 0.875.
    const float left = 1 - std::clamp((time - start) / seconds, 0.0f, 1.0f);
    return 1 - left * left * left;
}

/// A glow that sinks to black, so that the picture has no edge in a larger window.
MovieRecipe MakeCard(Color glow, CSignal sound) {
    MovieRecipe card{.seconds = kSeconds, .fadeSeconds = kFadeSeconds};
    card.backdrop.Fill(RadialGradient(kCentre, kCentre.y, glow, kit::kBlack));
    // The length is set first, so that the fade falls on the movie's end, and the peak last, so
    // that it holds for what remains after the cut.
    card.sound = sound.Resize(kSeconds).Fade(0, 2 * kFadeSeconds).Normalize(kSoundPeak);
    return card;
}

/// A heading over a rule that grows, and small print below.
MovieRecipe MakeNotice(const char* heading, std::initializer_list<const char*> lines, Color accent, float note) {
    MovieRecipe card = MakeCard(Rgb(0x16202E), Jingle(Vibraphone, {note}, 0, 0.6f));
    // This follows the levelling in MakeCard, so a notice peaks at 0.35 * 0.4 = 0.14, softer than
    // the other cards.
    card.sound.Gain(0.4f);
    DrawText(card.backdrop, heading, {kCentre.x, 195}, {.size = 44, .maxWidth = 560});
    for (float y = 270; const char* line : lines) {
        DrawText(card.backdrop, line, {kCentre.x, y},
                 {.size = 21, .color = kPale, .typeface = Typeface::kRegular, .maxWidth = 580});
        y += 30;
    }
    card.paint = [=](CCanvas& frame, float time) {
        const Vec2 half{170 * Arrive(time, 0, 0.7f), 0};
        frame.Line(Vec2(kCentre.x, 236) - half, Vec2(kCentre.x, 236) + half, 4, accent);
    };
    return card;
}

MovieRecipe MakePublisher() {
    MovieRecipe card =
        MakeCard(Rgb(0x0E3440), Whoosh(400, 3000, 0.45f).Add(Jingle(SynthPad, {57, 64, 69}, 0.08f, 0.5f), 0.3f));
    card.paint = [](CCanvas& frame, float time) {
        const Vec2 point{kCentre.x, 250};
        // Two strokes grow from one foot into a V, the right one starting 0.12 seconds later and
        // painted over the left where they meet. The name begins to appear at 0.3 seconds, when
        // the chord comes in.
        frame.Line(point, point + Vec2(-70, -120) * Arrive(time, 0, 0.4f), 30, kTeal)
            .Line(point, point + Vec2(70, -120) * Arrive(time, 0.12f, 0.4f), 30, kOrange);
        const Color color = Rgb(0xFFFFFF, static_cast<uint8_t>(kit::kOpaque * Arrive(time, 0.3f, 0.4f)));
        DrawText(frame, "VEXOR", {kCentre.x, 325}, {.size = 76, .color = color, .stretch = 1.1f});
    };
    return card;
}

/// Seen from the side; `flip` turns it about its length.
void DrawBoard(CCanvas& frame, Vec2 centre, float tilt, float flip) {
    const Vec2 along{std::cos(tilt), -std::sin(tilt)};
    // With y growing downwards, this is (0, 1) for a level board. The cosine shrinks it to nothing
    // at a quarter turn, where the deck shows its full width of 35, and reverses it at half a
    // turn, which puts the wheels on top.
    const Vec2 down = Vec2(-along.y, along.x) * std::cos(flip);
    const float thickness = 9 + 26 * std::abs(std::sin(flip));
    frame.Line(centre - 55.0f * along, centre + 55.0f * along, thickness, kTeal);
    for (const float end : {-1.0f, 1.0f}) {
        frame.Line(centre + 55 * end * along, centre + 76 * end * along - 9.0f * down, thickness, kTeal)
            .Disc(centre + 44 * end * along + 16.0f * down, 9, kit::kWhite);
    }
}

MovieRecipe MakeTitle() {
    constexpr float kLanding = 0.85f;
    // The whoosh ends and the thud starts at the landing. The four notes below lie a third of that
    // time apart, so the last one starts with the thud too.
    CSignal sound = Whoosh(500, 2500, kLanding).Gain(0.5f).Add(Thud(150), kLanding);
    MovieRecipe card =
        MakeCard(Rgb(0x3A1E5A), sound.Add(Jingle(FuzzGuitar, {52, 55, 57, 64}, kLanding / 3, 0.5f), 0, 0.7f));
    DrawText(card.backdrop, "ZELBRINK", {kCentre.x, 262},
             {.size = 104,
              .color = LinearGradient({0, 225}, kYellow, {0, 300}, kOrange),
              .outline = 4,
              .slant = 0.2f,
              .maxWidth = 560});
    DrawText(card.backdrop, "SKATEBOARDING", {kCentre.x, 338}, {.size = 44, .outline = 3, .slant = 0.2f});
    card.paint = [](CCanvas& frame, float time) {
        const float jump = std::min(time / kLanding, 1.0f);
        // The leap peaks 110 above its ends, halfway to the landing. By then the board has covered
        // its 300 across, and the slowing term carries it on to x = -60 + 300 + 80 = 320, the
        // centre, as the movie ends.
        const Vec2 place{-60 + 300 * jump + 80 * Arrive(time, 0, kSeconds), 194 - 440 * jump * (1 - jump)};
        // At the landing `jump` is 1, so the tilt is 0 and the flip one full turn: the board stays
        // level on its wheels from there on.
        DrawBoard(frame, place, 0.5f * std::sin(kTurn * jump) * (1 - jump), kTurn * jump);
    };
    return card;
}

}  // namespace

void GenerateStartUpMovies(COutput& output) {
    const auto write = [&](const char* name, const MovieRecipe& recipe) {
        output.Write(std::string("movie/") + name + ".da2", EncodeMovie(recipe));
    };
    write("vexor", MakePublisher());
    write("bwlogo", MakeNotice("Vexor presents", {"a game on four wheels"}, kOrange, 69));
    write("copyright", MakeNotice("Zelbrink Skateboarding",
                                  {"© Vexor", "All its skaters, places and brands are made up."}, kYellow, 72));
    write("rwlogo", MakeNotice("ormo", {"Built on the ormo engine"}, kTeal, 74));
    write("disclaimer",
          MakeNotice("Skate safely", {"Leave these stunts to the game.", "Wear a helmet and pads."}, kOrange, 76));
    write("skater", MakeTitle());
}

}  // namespace datagen
