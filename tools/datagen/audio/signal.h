/// A small synthesiser. A signal is mono sound at the mixer's rate, where 1 is full scale; times are seconds and
/// frequencies hertz. Sources make one, and its operations change it in place and chain:
///
///     CSignal thud = Tone(Wave::kSine, Glide(160, 50, 0.1f), 0.3f).Strike(0.08f);
///     thud.Add(WhiteNoise(0.05f, seed).BandPass(1800, 2).Strike(0.01f)).Normalize(0.8f);
///     output.Write("Sfx/thud.wav", EncodeWav(thud));
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

namespace datagen {

constexpr int kSampleRate = 22050;

/// A constant, or a function of the time since the signal's start.
class CCurve {
public:
    CCurve(float value) : m_constant(value) {}
    template <std::invocable<float> Function>
    CCurve(Function valueAt) : m_valueAt(std::move(valueAt)) {}

    float At(float seconds) const { return m_valueAt ? m_valueAt(seconds) : m_constant; }

private:
    float m_constant = 0;
    std::function<float(float)> m_valueAt;
};

/// By equal ratios from one positive value to another, where it then stays.
CCurve Glide(float from, float to, float seconds);
/// Swings around `centre`, by `depth` of it either way.
CCurve Wobble(float centre, float depth, float frequency);
/// Drifts at random between two values, turning about `frequency` times a second.
CCurve Wander(float low, float high, float frequency, uint32_t seed);
/// A MIDI note: 69 is 440 Hz, and 12 more an octave higher.
float NoteToHertz(float note);

class CSignal {
public:
    CSignal() = default;
    /// Silence.
    explicit CSignal(float seconds);

    float GetSeconds() const { return static_cast<float>(m_samples.size()) / kSampleRate; }
    std::span<float> GetSamples() { return m_samples; }
    std::span<const float> GetSamples() const { return m_samples; }
    float GetPeak() const;
    float GetRms() const;

    /// Mixes `other` in from the time `at`, growing to hold it.
    CSignal& Add(const CSignal& other, float at = 0, float gain = 1);
    /// The same for a loop: what would pass the end comes in at the start.
    CSignal& AddWrapped(const CSignal& other, float at, float gain = 1);
    /// Cuts, or pads with silence.
    CSignal& Resize(float seconds);

    CSignal& Gain(const CCurve& gain);
    CSignal& Normalize(float peak);
    /// Scales to that root mean square, which tells loudness better than the peak does.
    CSignal& SetRms(float rms);
    CSignal& Fade(float inSeconds, float outSeconds);
    /// Starts at once and dies away, to 1/e every `decay` seconds and to nothing at the end.
    CSignal& Strike(float decay);
    /// Rounds off the peaks: hardly at an amount of 0.5, to a fuzz at 10. Nothing exceeds 1 afterwards.
    CSignal& Drive(float amount);

    /// `q` is the resonance: 0.7 has none, 10 rings. A band pass leaves its centre at full strength.
    CSignal& LowPass(const CCurve& cutoff, float q = 0.7f) { return Filter(kLow, cutoff, q); }
    CSignal& HighPass(const CCurve& cutoff, float q = 0.7f) { return Filter(kHigh, cutoff, q); }
    CSignal& BandPass(const CCurve& centre, float q) { return Filter(kBand, centre, q); }

    /// Both keep the length: Resize first for the tail.
    CSignal& Echo(float delay, float feedback);
    /// `seconds` is the time in which the room falls silent; `wet` is how much of it is heard.
    CSignal& Reverb(float seconds, float wet);

    /// Blends the last `overlap` seconds into the first and drops them, so that noise loops without a seam.
    CSignal& MakeLoop(float overlap);

private:
    enum Band { kLow, kBand, kHigh };

    CSignal& Filter(Band band, const CCurve& frequency, float q);

    std::vector<float> m_samples;
};

struct StereoSignal {
    CSignal left;
    CSignal right;
};

enum class Wave { kSine, kTriangle, kSaw, kSquare };

/// One ringing partial of a struck object.
struct Mode {
    float ratio;  ///< To the lowest frequency.
    float gain;
    float decay;  ///< Seconds to 1/e.
};

CSignal Tone(Wave wave, const CCurve& frequency, float seconds);
CSignal WhiteNoise(float seconds, uint32_t seed);
/// Sparse clicks of random size, about `perSecond` of them.
CSignal Crackle(float seconds, float perSecond, uint32_t seed);
/// A struck bell, bar or plank, for as long as it is heard.
CSignal Ring(float frequency, std::initializer_list<Mode> modes);
/// A plucked string.
CSignal Pluck(float frequency, float seconds, uint32_t seed);

}  // namespace datagen
