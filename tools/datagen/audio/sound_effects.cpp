/*
 * Builds each effect from a short chain of sources and filters, and writes it as a WAV file. A
 * table pairs a name and a peak with a function that renders the sound. The closing loop scales
 * each result to its peak, so a recipe need not care about its own final level. The shared
 * building blocks end at a peak of 1, which makes the gains given to them in a mix comparable.
 */
#include "tools/datagen/audio/sound_effects.h"

#include <string>

#include "tools/datagen/audio/encoding.h"
#include "tools/datagen/audio/generators.h"
#include "tools/datagen/audio/speech.h"

namespace datagen {
namespace {

CSignal Tick(float frequency) {
    return Ring(frequency, {{1, 1, 0.018f}, {2.4f, 0.5f, 0.008f}});
}

/// The rider hits the ground twice while the board clatters away.
CSignal Bail() {
    CSignal bail = Thud(130).Add(Thud(105), 0.2f, 0.6f);
    bail.Add(WhiteNoise(0.55f, 1).BandPass(Glide(1600, 600, 0.5f), 1).Fade(0.05f, 0.4f), 0.1f, 0.35f);
    // The gaps between the clatters shrink from 0.23 to 0.06 seconds, while the pitch climbs from
    // about 430 to 610 Hz and the gain falls from 0.5 to about 0.16.
    float gain = 0.5f;
    for (const float at : {0.04f, 0.27f, 0.45f, 0.58f, 0.67f, 0.73f}) {
        bail.Add(Tick(420 + 260 * at), at, gain);
        gain *= 0.8f;
    }
    return bail;
}

CSignal PowerSlide() {
    return Tone(Wave::kSaw, Wander(620, 760, 25, 2), 0.5f)
        .BandPass(1400, 3)
        .Add(WhiteNoise(0.5f, 2).BandPass(Glide(1800, 900, 0.5f), 1.5f), 0, 1.3f)
        .Fade(0.03f, 0.3f);
}

// The gain of 0.3 comes before Add, so it lowers the rising saw but not the whoosh, which arrives
// at a peak of 1.
CSignal Boost() {
    return Tone(Wave::kSaw, Glide(90, 420, 0.5f), 0.8f)
        .LowPass(Glide(400, 3000, 0.4f), 2)
        .Fade(0.02f, 0.55f)
        .Gain(0.3f)
        .Add(Whoosh(500, 4000, 0.8f));
}

CSignal Teleport() {
    const auto shimmer = [](float time) { return Glide(250, 2200, 0.6f).At(time) * Wobble(1, 0.15f, 24).At(time); };
    // Echo keeps the length, so Resize first adds 0.4 seconds of silence for the repeats to sound
    // in; the second fade then brings them to nothing.
    return Tone(Wave::kTriangle, shimmer, 0.6f).Fade(0.05f, 0.3f).Resize(1).Echo(0.09f, 0.45f).Fade(0, 0.3f);
}

// The noise joins before the gain, so that one flutter, between 0.4 and 1.6 at 27 Hz, shakes both.
// Drive comes after it and so distorts the loud moments more than the quiet ones.
CSignal Growl() {
    return Tone(Wave::kSaw, Wander(55, 95, 9, 3), 1.1f)
        .Add(WhiteNoise(1.1f, 3), 0, 0.5f)
        .Gain(Wobble(1, 0.6f, 27))
        .Drive(3)
        .LowPass(Wobble(650, 0.5f, 0.45f), 4)
        .HighPass(50)
        .Fade(0.12f, 0.45f);
}

CSignal Breeze() {
    return WhiteNoise(1.2f, 4).BandPass(Wander(350, 900, 2, 4), 2.5f).Fade(0.3f, 0.5f);
}

struct Effect {
    const char* name;
    float peak;
    CSignal (*render)();
};

// Where a chain ends in a reference to a temporary, the lambda's deduced return type drops the
// reference, so a copy is returned and the lambda fits `render`.
constexpr Effect kEffects[] = {
    {"bail", 0.9f, Bail},
    {"collide", 0.8f, [] { return Thud(170).Add(Tick(380), 0.01f, 0.5f); }},
    {"flip", 0.45f, [] { return Whoosh(900, 2400, 0.28f).Gain(Wobble(1, 0.8f, 16)).Add(Tick(900), 0, 0.4f); }},
    {"grab", 0.4f, [] { return Whoosh(1500, 700, 0.2f).Gain(0.6f).Add(Tick(330), 0.07f); }},
    {"power_slide", 0.55f, PowerSlide},
    {"power_up", 0.55f,
     [] {
         return Jingle(SquareLead, {67, 71, 74, 79, 83, 86}, 0.05f, 0.25f);
     }},
    {"boost", 0.75f, Boost},
    {"juice_full", 0.55f,
     [] {
         return Jingle(SynthPad, {69, 76, 81, 88}, 0.07f, 0.35f).Add(Whoosh(800, 5000, 0.5f));
     }},
    {"combo_landed", 0.4f,
     [] {
         return Jingle(Vibraphone, {79, 86}, 0.07f, 0.1f);
     }},
    {"gap", 0.55f,
     [] {
         return Jingle(ElectricPiano, {76, 81, 85, 88}, 0.06f, 0.35f);
     }},
    {"teleport", 0.55f, Teleport},
    {"timer_tick", 0.5f, [] { return Tick(1250); }},
    {"stamp", 0.9f, [] { return Thud(200).Add(Tick(260), 0, 0.7f).Resize(0.5f).Reverb(0.4f, 0.4f); }},
    {"challenge_new", 0.6f,
     [] {
         return Jingle(Brass, {67, 72, 79}, 0.11f, 0.35f);
     }},
    {"challenge_success", 0.7f,
     [] {
         return Jingle(Brass, {67, 72, 76, 79, 76, 79, 84}, 0.11f, 0.6f);
     }},
    {"challenge_failure", 0.6f,
     [] {
         return Jingle(Brass, {62, 61, 60, 59}, 0.26f, 0.7f);
     }},
    {"pickup_item", 0.55f,
     [] {
         return Jingle(ElectricPiano, {79, 84, 91}, 0.055f, 0.2f);
     }},
    {"pickup_token", 0.45f,
     [] {
         return Jingle(Vibraphone, {88, 95}, 0.05f, 0.12f);
     }},
    {"growl", 0.8f, Growl},
    {"menu_click", 0.55f, [] { return Tick(660).Add(Tick(990), 0.045f); }},
    {"menu_back", 0.55f, [] { return Tick(620).Add(Tick(415), 0.055f); }},
    {"menu_rollover", 0.3f, [] { return Tick(1100); }},
    {"menu_wipe1", 0.45f, [] { return Whoosh(400, 2600, 0.35f); }},
    {"menu_wipe2", 0.45f, [] { return Whoosh(2800, 500, 0.35f); }},
    {"menu_wipe3", 0.45f, [] { return Whoosh(600, 3600, 0.28f); }},
    {"menu_wipe4", 0.45f, [] { return Whoosh(1900, 350, 0.42f); }},
    {"sample_commentary", 0.8f, [] { return Babble("What a ride!", {.pitch = 135}); }},
    {"sample_chatter", 0.8f, [] { return Babble("Oh yeah!", {.pitch = 250, .formantScale = 1.2f}); }},
    {"sample_ambience", 0.4f, Breeze},
};

}  // namespace

CSignal Whoosh(float fromFrequency, float toFrequency, float seconds) {
    return WhiteNoise(seconds, 5)
        .BandPass(Glide(fromFrequency, toFrequency, seconds), 2)
        .Fade(0.4f * seconds, 0.6f * seconds)
        .Normalize(1);
}

CSignal Thud(float frequency) {
    return Tone(Wave::kSine, Glide(frequency, 0.4f * frequency, 0.1f), 0.3f)
        .Strike(0.07f)
        .Add(WhiteNoise(0.15f, 6).LowPass(900).Strike(0.03f), 0, 1.5f)
        .Normalize(1);
}

CSignal Jingle(Instrument instrument, std::initializer_list<float> notes, float spacing, float hold) {
    constexpr float kRoomSeconds = 0.4f;
    CSignal jingle;
    for (size_t index = 0; const float note : notes) {
        const float at = spacing * static_cast<float>(index++);
        // `index` has already moved on here, so it equals the size at the last note. With two
        // notes, a spacing of 0.07 and a hold of 0.1, the first starts at 0 for 0.07 seconds and
        // the second at 0.07 for 0.1.
        jingle.Add(instrument(NoteToHertz(note), index == notes.size() ? hold : spacing), at);
    }
    // The room needs 0.8 seconds to fall silent but gets 0.4 after the notes, so the fade over
    // that added time keeps the cut from being heard.
    return jingle.Resize(jingle.GetSeconds() + kRoomSeconds)
        .Reverb(2 * kRoomSeconds, 0.35f)
        .Fade(0, kRoomSeconds)
        .Normalize(1);
}

void GenerateSoundEffects(COutput& output) {
    for (const auto& [name, peak, render] : kEffects) {
        output.Write(std::string("Sfx/") + name + ".wav", EncodeWav(render().Normalize(peak)));
    }
}

}  // namespace datagen
