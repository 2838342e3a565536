/*
 * Synthesises four sounds of a skateboard (rolling, grinding, jumping and landing) on each of 15
 * surfaces, 60 WAVs in all. A row of numbers describes a surface, and the four render functions
 * derive filters, levels and timing from it, so a new surface needs just a new row. Roll and Grind
 * give loops, Ollie and Land single sounds. Knock and Resonate are the shared parts that carry a
 * surface's own ring.
 */
#include <string>

#include "tools/datagen/audio/encoding.h"
#include "tools/datagen/audio/generators.h"

namespace datagen {
namespace {

constexpr float kLoopSeconds = 1.6f;
constexpr float kOverlap = 0.2f;

// The rows of the table below fill the fields by position, so a field that is moved or added has
// to be moved or added there too.
struct Surface {
    const char* name;
    float pitch;     ///< Hertz: where it rumbles and rings.
    float ring;      ///< Seconds for which a knock on it is heard.
    float grit;      ///< From 0, polished, to 1.
    // With 0 the bumps are left out, and nothing is divided by it.
    int joints;      ///< Those that the wheels cross in one loop.
    float hardness;  ///< From 0, which swallows every sound, to 1.
};

// clang-format off
constexpr Surface kSurfaces[] = {
    {"asphalt",        330, 0.012f, 1.00f,  0, 0.9f},
    {"boardwalk",      190, 0.040f, 0.35f, 12, 0.9f},
    {"brick",          380, 0.014f, 0.60f, 20, 1.0f},
    {"car",            150, 0.090f, 0.10f,  0, 0.8f},
    {"rampCement",     300, 0.020f, 0.25f,  0, 1.0f},
    {"cement",         400, 0.014f, 0.40f,  2, 1.0f},
    {"grass",          140, 0.010f, 0.80f,  0, 0.3f},
    {"rampCoarseWood", 170, 0.050f, 0.65f,  3, 0.9f},
    {"rampSmoothWood", 180, 0.055f, 0.15f,  2, 0.9f},
    {"sand",           120, 0.008f, 1.00f,  0, 0.2f},
    {"sheetmetal",     260, 0.120f, 0.20f,  1, 1.0f},
    {"cable",          880, 0.100f, 0.30f,  0, 0.7f},
    {"metalPipe",      520, 0.160f, 0.15f,  0, 1.0f},
    {"metalRail",      690, 0.130f, 0.25f,  0, 1.0f},
    {"wood",           230, 0.035f, 0.40f,  4, 0.9f},
};
// clang-format on

constexpr float kOvertones[] = {1, 2.32f, 3.87f, 5.6f};

/// `excitation` as the surface rings with it.
CSignal Resonate(const CSignal& excitation, const Surface& surface, float pitch) {
    CSignal body;
    for (const float ratio : kOvertones) {
        // The filter's sharpness grows with its frequency, so all the overtones ring on for about
        // the same time. At the lowest, sheetmetal gets 1 + 0.12 * 260 * 0.5 = 16.6, a clear tone,
        // and asphalt about 3, hardly more than noise.
        body.Add(CSignal(excitation).BandPass(pitch * ratio, 1 + surface.ring * pitch * 0.5f * ratio));
    }
    return body;
}

CSignal Knock(const Surface& surface) {
    const float ring = surface.ring;
    // The higher partials are weaker and die sooner. The click of noise on top gets brighter with
    // hardness: it is cut at 1700 Hz for sand and at 4900 Hz for cement.
    return Ring(surface.pitch, {{1, 1, ring}, {kOvertones[1], 0.6f, ring * 0.7f}, {kOvertones[2], 0.4f, ring * 0.5f}})
        .Add(WhiteNoise(0.06f, 1).LowPass(900 + 4000 * surface.hardness).Strike(0.008f), 0, 1.2f);
}

CSignal Deck() {
    // The board's own clack, at most 22 ms long and the same on every surface.
    return Ring(470, {{1, 1, 0.022f}, {1.9f, 0.9f, 0.016f}, {3.4f, 0.7f, 0.01f}, {5.2f, 0.5f, 0.006f}});
}

CSignal Roll(const Surface& surface) {
    const float seconds = kLoopSeconds + kOverlap;
    // Set to a level of 1, so that the levels of the layers added below are shares of this rumble.
    CSignal roll = WhiteNoise(seconds, 2).LowPass(surface.pitch * 1.6f).HighPass(70).SetRms(1);
    roll.Add(Resonate(WhiteNoise(seconds, 3), surface, surface.pitch).LowPass(1800).SetRms(0.6f))
        .Add(Crackle(seconds, 2500, 4).BandPass(2200, 0.8f).SetRms(0.1f + 0.35f * surface.grit))
        .Gain(Wander(0.85f, 1, 14, 5))
        .MakeLoop(kOverlap);

    constexpr float kAxleDelay = 0.05f;
    const CSignal bump = Knock(surface).LowPass(1500).Normalize(3);
    // The bumps go in after MakeLoop, as their times are counted in the finished loop. Brick has
    // 20, one every 0.08 seconds from 0.04 on; the last is at 1.56, and its second axle at 1.61
    // wraps round to 0.01.
    for (int joint = 0; joint < surface.joints; ++joint) {
        const float at = kLoopSeconds * (joint + 0.5f) / surface.joints;
        roll.AddWrapped(bump, at).AddWrapped(bump, at + kAxleDelay, 0.7f);
    }
    // Levels the whole mix, so on a surface with many joints the rumble between them gets quieter.
    return roll.SetRms(0.06f + 0.04f * surface.hardness);
}

CSignal Grind(const Surface& surface) {
    const float seconds = kLoopSeconds + kOverlap;
    // The grittier the surface, the sparser the crackle: 1000 for asphalt against 4600 for a car.
    // The three layers below all come from this one signal and so scrape in step.
    const CSignal friction = Crackle(seconds, 5000 - 4000 * surface.grit, 6).Gain(Wander(0.55f, 1, 45, 7));
    return Resonate(friction, surface, surface.pitch * 1.7f)
        .SetRms(1)
        .Add(CSignal(friction).BandPass(1200 + 1800 * surface.hardness, 1).SetRms(0.4f + 0.6f * surface.grit))
        .Add(CSignal(friction).LowPass(260).SetRms(0.5f))
        .MakeLoop(kOverlap)
        .SetRms(0.15f)
        .Drive(1);
}

/// The tail strikes the ground, and the shoe drags up the grip tape.
CSignal Ollie(const Surface& surface) {
    // The strike is at 0 and the shoe's rising hiss follows 0.04 seconds later. The peak is at
    // most 0.85, below the 1 above which the encoder refuses a sound.
    return Deck()
        .Add(Knock(surface), 0, 0.7f)
        .Add(WhiteNoise(0.14f, 8).BandPass(Glide(1500, 3200, 0.14f), 1.5f).Fade(0.03f, 0.09f), 0.04f, 0.5f)
        .Normalize(0.5f + 0.35f * surface.hardness);
}

/// One pair of wheels and then the other, under the skater's weight.
CSignal Land(const Surface& surface) {
    // A thump that drops from 150 to 65 Hz carries the weight. The knocks of the two axles are 35
    // ms apart, and a soft surface also mutes the deck: on sand it is added at a tenth.
    return Tone(Wave::kSine, Glide(150, 65, 0.07f), 0.22f)
        .Strike(0.055f)
        .Gain(1.6f)
        .Add(Knock(surface))
        .Add(Knock(surface), 0.035f, 0.8f)
        .Add(Deck(), 0.008f, 0.5f * surface.hardness)
        .Normalize(0.6f + 0.3f * surface.hardness);
}

}  // namespace

void GenerateBoardSounds(COutput& output) {
    constexpr std::pair<const char*, CSignal (*)(const Surface&)> kActions[] = {
        {"roll", Roll}, {"grind", Grind}, {"ollie", Ollie}, {"land", Land}};
    for (const auto& [action, render] : kActions) {
        for (const Surface& surface : kSurfaces) {
            // The action and the surface's name make up the file's name, as in roll_brick.wav.
            output.Write(std::string("Sfx/board/") + action + "_" + surface.name + ".wav", EncodeWav(render(surface)));
        }
    }
}

}  // namespace datagen
