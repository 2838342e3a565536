/*
 * Renders the background sound of six places as loops of 16 seconds and writes each as a WAV. A
 * place starts from a bed of filtered noise (wind, traffic or surf) that MakeLoop has already
 * closed, and then Scatter lays calls, bells or voices over it. That order matters: Scatter counts
 * its times in the finished loop and wraps what runs past the end round to the start.
 */
#include <string>

#include "tools/datagen/audio/encoding.h"
#include "tools/datagen/audio/generators.h"
#include "tools/datagen/audio/speech.h"
#include "tools/datagen/modelling/color.h"

namespace datagen {
namespace {

constexpr float kLoopSeconds = 16;
constexpr float kOverlap = 2;
// Noise is made for 18 seconds, so that MakeLoop has its 2 seconds of overlap on top of the 16
// that stay.
constexpr float kBedSeconds = kLoopSeconds + kOverlap;

CSignal Wind(float frequency, float q, float rms) {
    // The band wanders between 0.6 and 1.5 times `frequency`, from 360 to 900 Hz for 600. SetRms
    // comes last, as the filters and the gain before it change the loudness.
    return WhiteNoise(kBedSeconds, 1)
        .BandPass(Wander(0.6f * frequency, 1.5f * frequency, 0.4f, 2), q)
        .LowPass(3 * frequency)
        .Gain(Wander(0.4f, 1, 0.35f, 3))
        .MakeLoop(kOverlap)
        .SetRms(rms);
}

CSignal Traffic(float rms) {
    return WhiteNoise(kBedSeconds, 4).LowPass(170).Gain(Wander(0.5f, 1, 0.25f, 5)).MakeLoop(kOverlap).SetRms(rms);
}

CSignal Surf() {
    // Three whole waves to a loop, one every 5.3 seconds. With a broken number the swell would be
    // at another height at the loop's end than at its start.
    constexpr float kWavesPerSecond = 3 / kLoopSeconds;
    return WhiteNoise(kBedSeconds, 6)
        .LowPass(Wobble(1100, 0.65f, kWavesPerSecond))
        .Gain(Wobble(1, 0.7f, kWavesPerSecond))
        .MakeLoop(kOverlap)
        .SetRms(0.05f);
}

/// `count` cries that each slide between two pitches.
CSignal Call(Wave wave, float from, float to, float seconds, int count) {
    CSignal call;
    for (int cry = 0; cry < count; ++cry) {
        // Each cry is 3% of the first one's pitch lower than the one before. Four cries from 3000
        // to 4300 Hz end with one from 2730 to 3913 Hz.
        const float sag = 1 - 0.03f * cry;
        const CSignal tone = Tone(wave, Glide(from * sag, to * sag, seconds), seconds);
        // Cries start 1.45 lengths apart, which leaves a pause of 0.45 lengths between them.
        call.Add(CSignal(tone).LowPass(3500).Fade(0.2f * seconds, 0.5f * seconds), 1.45f * seconds * cry);
    }
    return call;
}

/// Far off, `count` times at uneven intervals.
void Scatter(CSignal& loop, CSignal sound, int count, float peak, uint32_t seed) {
    // `sound` is the function's own copy. The added second gives the reverb room to die away, and
    // the fade brings its end to silence before the peak is set.
    sound.Resize(sound.GetSeconds() + 1).Reverb(1.2f, 0.7f).Fade(0, 0.5f).Normalize(peak);
    for (int index = 0; index < count; ++index) {
        // The loop is split into `count` equal slots and each sound starts in the first 70% of its
        // own, so for four, within 2.8 seconds of 0, 4, 8 or 12. Index 0 or 1 in Random keeps the
        // time and the loudness independent of each other.
        loop.AddWrapped(sound, kLoopSeconds * (index + 0.7f * Random(index, 0, seed)) / count,
                        0.5f + 0.5f * Random(index, 1, seed));
    }
}

CSignal Garden() {
    CSignal loop = Wind(600, 0.8f, 0.02f);
    Scatter(loop, Call(Wave::kSine, 3000, 4300, 0.07f, 4), 4, 0.08f, 1);
    Scatter(loop, Call(Wave::kSine, 3600, 2500, 0.16f, 2), 3, 0.06f, 2);
    return loop;
}

CSignal Neighborhood() {
    CSignal loop = Garden().Add(Traffic(0.015f));
    Scatter(loop, Call(Wave::kSaw, 420, 260, 0.14f, 2).BandPass(700, 2), 1, 0.08f, 3);  // A dog.
    return loop;
}

CSignal Seaside() {
    CSignal loop = Surf();
    Scatter(loop, Call(Wave::kSaw, 1500, 1000, 0.24f, 3), 3, 0.07f, 4);  // Gulls.
    return loop;
}

CSignal Rooftops() {
    CSignal loop = Wind(480, 2.5f, 0.035f).Add(Traffic(0.03f));
    const CSignal horn = Call(Wave::kSquare, 350, 348, 0.25f, 2).Add(Call(Wave::kSquare, 440, 438, 0.25f, 2));
    // LowPass works on the signal it is called on, and `horn` is const, hence the copy.
    Scatter(loop, CSignal(horn).LowPass(1200), 2, 0.05f, 5);
    return loop;
}

CSignal Castle() {
    CSignal loop = Wind(330, 6, 0.04f);
    // The partials at 2.4 and 4.1 times 196 Hz, about 470 and 804 Hz, are no whole multiples,
    // which makes it ring like a bell and not like a string.
    Scatter(loop, Ring(196, {{1, 1, 1}, {2, 0.8f, 0.8f}, {2.4f, 0.6f, 0.6f}, {3, 0.3f, 0.5f}, {4.1f, 0.3f, 0.3f}}), 1,
            0.14f, 6);
    Scatter(loop, Call(Wave::kSaw, 620, 480, 0.2f, 3).Gain(Wobble(1, 0.8f, 60)).BandPass(1300, 2), 2, 0.06f,
            7);  // Crows.
    return loop;
}

CSignal Crowd() {
    constexpr uint32_t kTalkers = 7;
    CSignal loop = Traffic(0.015f).Add(Wind(700, 0.7f, 0.012f));
    for (uint32_t talker = 0; talker < kTalkers; ++talker) {
        // Each talker differs in all the values of the voice, the first of which climbs from 115
        // to 259, so the same sentence doesn't sound like one speaker repeated.
        const Voice voice{115.0f + 24 * talker, 0.95f + 0.04f * talker, 0.9f + 0.05f * talker, talker};
        // Seeds 8 to 14, one for each talker, so that they don't all start together.
        Scatter(loop, Babble("did you see the one over on the big ramp a moment ago", voice).LowPass(1100), 3, 0.05f,
                8 + talker);
    }
    return loop;
}

}  // namespace

void GenerateAmbience(COutput& output) {
    // The first of a pair goes into the file's name, the second renders it; the two needn't be
    // called alike.
    constexpr std::pair<const char*, CSignal (*)()> kPlaces[] = {{"neighborhood", Neighborhood}, {"boardwalk", Seaside},
                                                                 {"rooftops", Rooftops},         {"castle", Castle},
                                                                 {"skatepark", Crowd},           {"plywood", Garden}};
    for (const auto& [level, render] : kPlaces) {
        output.Write(std::string("Sfx/ambient_") + level + ".wav", EncodeWav(render()));
    }
}

}  // namespace datagen
