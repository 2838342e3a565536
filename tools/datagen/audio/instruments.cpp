/*
 * Builds notes and drum hits by starting from raw waves, noise, a plucked string or decaying
 * partials, then chaining filters, distortion and envelopes onto them. The order within a chain
 * shapes the sound, since each step works on what the one before left. Nothing here keeps state,
 * so equal arguments give equal notes, and the band in music.cpp can render a note once and reuse
 * it.
 */
#include "tools/datagen/audio/instruments.h"

#include <algorithm>

namespace datagen {
namespace {

/// Two saws a little apart, which beat against each other.
CSignal DoubledSaw(float frequency, float seconds, float detune) {
    return Tone(Wave::kSaw, frequency * (1 - detune), seconds).Add(Tone(Wave::kSaw, frequency * (1 + detune), seconds));
}

/// A vibrato that sets in as the note is held.
CCurve Sung(float frequency) {
    // The depth reaches its full 0.9 percent after 0.36 seconds (0.009 / 0.025), so short notes
    // stay nearly straight.
    return [=](float time) { return Wobble(frequency, std::min(time * 0.025f, 0.009f), 5.5f).At(time); };
}

CSignal Cymbal(float seconds, float cutoff, float decay, float peak) {
    return WhiteNoise(seconds, 3).HighPass(cutoff).HighPass(cutoff).Strike(decay).Normalize(peak);
}

}  // namespace

CSignal PickedBass(float frequency, float seconds) {
    return Tone(Wave::kSaw, frequency, seconds)
        .LowPass(Glide(1400, 380, 0.12f))
        .Add(Tone(Wave::kSine, frequency, seconds), 0, -0.5f)  // In phase with the saw's fundamental.
        .Strike(0.7f);
}

CSignal SynthBass(float frequency, float seconds) {
    return Tone(Wave::kSquare, frequency, seconds).LowPass(Glide(1800, 300, 0.14f), 2.5f).Strike(0.5f);
}

CSignal FuzzGuitar(float frequency, float seconds) {
    // Driving after the strike sustains the note: at 0.4 seconds the envelope is down to 0.37, but
    // tanh(4 * 0.37) is still 0.9.
    return DoubledSaw(frequency, seconds, 0.003f).Strike(0.4f).Drive(4).LowPass(2400, 1.1f).Fade(0.003f, 0.02f);
}

CSignal TwangGuitar(float frequency, float seconds) {
    const float ringing = seconds + 0.1f;
    return Pluck(frequency, ringing, 5).Drive(3).LowPass(3200).Gain(Wobble(1, 0.2f, 7));
}

CSignal ElectricPiano(float frequency, float seconds) {
    const float ringing = seconds + 0.06f;
    // Ring takes its length from the slowest partial, here 4 seconds, so the note must be cut or
    // padded to fit. The fade is as long as the extra ringing, so it starts only when the held
    // part ends.
    return Ring(frequency, {{1, 1, 0.8f}, {2, 0.45f, 0.4f}, {3, 0.2f, 0.2f}, {7, 0.1f, 0.04f}})
        .Resize(ringing)
        .Fade(0.002f, 0.06f);
}

CSignal Organ(float frequency, float seconds) {
    CSignal note;
    for (const float harmonic : {1.0f, 2.0f, 3.0f, 4.0f, 6.0f}) {
        note.Add(Tone(Wave::kSine, Wobble(frequency * harmonic, 0.003f, 6.5f), seconds), 0, 1 / harmonic);
    }
    return note.Fade(0.004f, 0.025f);
}

CSignal SynthPad(float frequency, float seconds) {
    return DoubledSaw(frequency, seconds, 0.005f).LowPass(Glide(3500, 1100, 0.25f), 1.4f).Fade(0.004f, 0.05f);
}

CSignal SquareLead(float frequency, float seconds) {
    return Tone(Wave::kSquare, Sung(frequency), seconds).LowPass(Glide(4000, 1900, 0.2f)).Strike(0.9f).Fade(0.005f, 0);
}

CSignal Brass(float frequency, float seconds) {
    // The second saw is an octave down and slightly sharp, so the pair drifts instead of locking
    // together.
    return Tone(Wave::kSaw, Sung(frequency), seconds)
        .Add(Tone(Wave::kSaw, Sung(frequency * 0.501f), seconds), 0, 0.6f)
        .LowPass(Glide(700, 2800, 0.05f), 1.2f)
        .Fade(0.015f, 0.04f);
}

CSignal Vibraphone(float frequency, float seconds) {
    const float ringing = seconds + 0.25f;
    return Ring(frequency, {{1, 1, 0.6f}, {4, 0.25f, 0.1f}}).Resize(ringing).Gain(Wobble(1, 0.2f, 5)).Fade(0, 0.25f);
}

// Peaks are set after all layers are added and struck, as both change the level.
DrumKit MakeDrumKit() {
    return {
        .kick = Tone(Wave::kSine, Glide(170, 52, 0.06f), 0.25f)
                    .Strike(0.075f)
                    .Add(WhiteNoise(0.02f, 1).BandPass(2500, 1).Strike(0.004f), 0, 0.4f)
                    .Normalize(1),
        .snare = WhiteNoise(0.25f, 2)
                     .BandPass(3000, 0.5f)
                     .Strike(0.06f)
                     .Add(Tone(Wave::kTriangle, Glide(260, 180, 0.04f), 0.15f).Strike(0.04f), 0, 0.7f)
                     .Normalize(0.95f),
        .hat = Cymbal(0.07f, 5500, 0.018f, 0.3f),
        .openHat = Cymbal(0.25f, 5000, 0.06f, 0.26f),
        .crash = Cymbal(1.8f, 3000, 0.45f, 0.45f),
    };
}

}  // namespace datagen
