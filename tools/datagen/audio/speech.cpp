/*
 * Turns text into sound letter by letter: a table gives each letter a length, voicing, formants
 * and hiss, and a curve over time is made from one of these fields. A saw wave, shaped by three
 * band passes side by side, gives the vowels, and filtered noise the hisses. The curves and the
 * total length both add up the same letter lengths divided by the pace, which keeps them in step.
 */
#include "tools/datagen/audio/speech.h"

#include <algorithm>
#include <cctype>

namespace datagen {
namespace {

/// How a group of letters sounds. Formants are in hertz.
struct Phone {
    std::string_view letters;
    float seconds;
    float voicing = 0;
    float firstFormant = 300;
    float secondFormant = 1400;
    float hiss = 0;
};

constexpr Phone kPhones[] = {
    {"a", 0.11f, 1, 750, 1250},
    {"e", 0.09f, 1, 520, 1850},
    {"iy", 0.09f, 0.9f, 320, 2250},
    {"o", 0.11f, 1, 500, 880},
    {"u", 0.10f, 0.9f, 340, 820},
    {"lrw", 0.05f, 0.6f, 380, 1100},
    {"mn", 0.06f, 0.45f, 260, 1300},
    {"bdgvj", 0.04f, 0.2f, 220, 1500, 0.1f},
    {"ptkcq", 0.04f, 0, 300, 1700, 0.35f},
    {"sfhxz", 0.07f, 0, 300, 1700, 0.6f},
    {".,!?;:", 0.16f},
};
constexpr Phone kGap{" ", 0.025f, 0.1f};

// The table covers the whole alphabet, so kGap serves spaces, digits and other signs.
const Phone& FindPhone(char letter) {
    const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    const auto* phone =
        std::ranges::find_if(kPhones, [&](const Phone& p) { return p.letters.find(lower) != p.letters.npos; });
    return phone != std::end(kPhones) ? *phone : kGap;
}

/// One field of the text's phones over time, smoothed as a mouth would.
CCurve Follow(std::string_view text, const Voice& voice, float Phone::*field, float scale) {
    constexpr float kMouthCutoff = 22;
    // The track holds differences from the first letter's value, so it starts at 0 and the low
    // pass has no jump to smooth there. `text` must not be empty.
    const float start = FindPhone(text.front()).*field;
    CSignal track;
    for (const char letter : text) {
        const Phone& phone = FindPhone(letter);
        CSignal held(phone.seconds / voice.pace);
        std::ranges::fill(held.GetSamples(), phone.*field - start);
        track.Add(held, track.GetSeconds());
    }
    track.LowPass(kMouthCutoff);
    // The curve outlives this call, so it keeps its own copy of the track. A time past the end
    // reads the last sample.
    return [=](float time) {
        const auto values = track.GetSamples();
        return scale * (start + values[std::min(static_cast<size_t>(time * kSampleRate), values.size() - 1)]);
    };
}

}  // namespace

CSignal Babble(std::string_view text, const Voice& voice) {
    constexpr float kThirdFormant = 2700;
    constexpr float kHissCentre = 4800;
    if (text.empty()) return CSignal();
    float seconds = 0;
    for (const char letter : text) seconds += FindPhone(letter).seconds / voice.pace;

    // The tune of a sentence sinks towards its end, and that of a question rises.
    const CCurve tune = Glide(1.1f, text.back() == '?' ? 1.3f : 0.88f, seconds);
    const CCurve stress = Wander(0.85f, 1.2f, 5 * voice.pace, voice.seed);
    const auto pitch = [&](float time) { return voice.pitch * tune.At(time) * stress.At(time); };
    const CSignal throat = Tone(Wave::kSaw, pitch, seconds).Gain(Follow(text, voice, &Phone::voicing, 1));

    // Filters work in place, so each formant takes a fresh copy of the throat.
    CSignal speech = CSignal(throat).BandPass(Follow(text, voice, &Phone::firstFormant, voice.formantScale), 4);
    speech.Add(CSignal(throat).BandPass(Follow(text, voice, &Phone::secondFormant, voice.formantScale), 7), 0, 1.4f)
        .Add(CSignal(throat).BandPass(kThirdFormant * voice.formantScale, 8), 0, 0.8f)
        .Add(WhiteNoise(seconds, voice.seed).BandPass(kHissCentre, 1.5f).Gain(Follow(text, voice, &Phone::hiss, 0.3f)));
    return speech.Fade(0.01f, 0.04f).Normalize(0.85f);
}

}  // namespace datagen
