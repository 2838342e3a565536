/*
 * Makes and shapes sound as a row of float samples. Tone, noise, ring and pluck functions create a
 * signal, and the methods of CSignal then change it in place and return it, so that steps can be
 * chained. Curves that vary over time are read once per control block, at the block's start.
 * Samples may go beyond -1 to 1 between steps; Drive bends them back into that range, while
 * Normalize and SetRms only rescale.
 */
#include "tools/datagen/audio/signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "tools/datagen/modelling/color.h"

namespace datagen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Kept below half the sample rate, where the tangent in Filter would run off to infinity. It also
// holds a tone's phase step to 0.45 at most.
constexpr float kHighestFrequency = 0.45f * kSampleRate;
/// Curves change slowly, so they are asked only once in this many samples.
constexpr size_t kControlPeriod = 16;
/// Added in feedback loops, whose tails would otherwise sink to where arithmetic is very slow.
constexpr float kDenormalGuard = 1e-15f;

size_t ToSamples(float seconds) {
    return static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * kSampleRate));
}

float ToSeconds(size_t samples) {
    return static_cast<float>(samples) / kSampleRate;
}

/// Calls `process(block, seconds)` for each control period.
template <class Process>
void ForEachBlock(std::span<float> samples, Process process) {
    for (size_t first = 0; first < samples.size(); first += kControlPeriod) {
        process(samples.subspan(first, std::min(kControlPeriod, samples.size() - first)), ToSeconds(first));
    }
}

/// A saw whose jump is rounded over two samples, which removes most of its aliasing.
float GetSaw(float phase, float step) {
    // The distance from the jump in samples, negative before it. With a step of 0.1, phase 0.95
    // gives -0.5 and turns 0.9 into 0.65, while phase 0.05 gives 0.5 and turns -0.9 into -0.65.
    const float fromJump = phase < 0.5f ? phase / step : (phase - 1) / step;
    const float rest = std::max(0.0f, 1 - std::abs(fromJump));
    return 2 * phase - 1 + std::copysign(rest * rest, fromJump);
}

float GetWave(Wave wave, float phase, float step) {
    const auto shifted = [&](float by) { return phase + by < 1 ? phase + by : phase + by - 1; };
    switch (wave) {
        case Wave::kSine: return std::sin(2 * kPi * phase);
        case Wave::kTriangle: return 1 - 4 * std::abs(shifted(0.25f) - 0.5f);
        case Wave::kSaw: return GetSaw(phase, step);
        // Two saws half a period apart differ by a constant 1 or -1, and both edges inherit the
        // saw's rounding.
        case Wave::kSquare: return GetSaw(shifted(0.5f), step) - GetSaw(phase, step);
    }
    return 0;
}

/// Smears each sample over time without colouring the whole.
void Diffuse(std::span<float> samples, size_t delay) {
    constexpr float kFeedback = 0.6f;
    std::vector<float> line(delay);
    for (size_t i = 0; i < samples.size(); ++i) {
        // The slot still holds what was written `delay` samples ago, so it must be read before it
        // is overwritten. The delay must be at least one sample.
        const float delayed = line[i % delay];
        line[i % delay] = samples[i] + delayed * kFeedback + kDenormalGuard;
        samples[i] = delayed - line[i % delay] * kFeedback;
    }
}

}  // namespace

// Moves by equal ratios in equal times, as pitch is heard, then stays at `to`. From 1400 to 380
// the halfway point is about 729, not 890. Both ends must be above zero, and so must `seconds`.
CCurve Glide(float from, float to, float seconds) {
    return [=](float time) { return from * std::pow(to / from, std::min(time / seconds, 1.0f)); };
}

CCurve Wobble(float centre, float depth, float frequency) {
    return [=](float time) { return centre * (1 + depth * std::sin(2 * kPi * frequency * time)); };
}

// Each turn ends on the random value that the next one starts from, and the cosine flattens the
// slope there, so the curve has neither jumps nor corners.
CCurve Wander(float low, float high, float frequency, uint32_t seed) {
    return [=](float time) {
        const int turn = static_cast<int>(time * frequency);
        const float along = 0.5f - 0.5f * std::cos(kPi * (time * frequency - static_cast<float>(turn)));
        return std::lerp(low, high, std::lerp(Random(turn, 0, seed), Random(turn + 1, 0, seed), along));
    };
}

float NoteToHertz(float note) {
    return 440 * std::exp2((note - 69) / 12);
}

CSignal::CSignal(float seconds) : m_samples(ToSamples(seconds)) {}

float CSignal::GetPeak() const {
    return std::accumulate(m_samples.begin(), m_samples.end(), 0.0f,
                           [](float peak, float sample) { return std::max(peak, std::abs(sample)); });
}

float CSignal::GetRms() const {
    // The 0.0 makes the sum a double; in a float, a long sound's total would grow too large to
    // register quiet samples.
    const double energy = std::inner_product(m_samples.begin(), m_samples.end(), m_samples.begin(), 0.0);
    return m_samples.empty() ? 0 : static_cast<float>(std::sqrt(energy / static_cast<double>(m_samples.size())));
}

// Grows to hold the end of the other sound but never shrinks, so an empty signal can serve as the
// start of a sum.
CSignal& CSignal::Add(const CSignal& other, float at, float gain) {
    const size_t first = ToSamples(at);
    const size_t count = other.m_samples.size();
    m_samples.resize(std::max(m_samples.size(), first + count));
    for (size_t i = 0; i < count; ++i) m_samples[first + i] += other.m_samples[i] * gain;
    return *this;
}

// Keeps its length, which must not be zero: in a loop of 10 seconds, a sound of 3 seconds placed
// at 9 has its last 2 heard over the start.
CSignal& CSignal::AddWrapped(const CSignal& other, float at, float gain) {
    size_t place = ToSamples(at);
    for (const float sample : other.m_samples) m_samples[place++ % m_samples.size()] += sample * gain;
    return *this;
}

CSignal& CSignal::Resize(float seconds) {
    m_samples.resize(ToSamples(seconds));
    return *this;
}

CSignal& CSignal::Gain(const CCurve& gain) {
    float level = gain.At(0);
    ForEachBlock(m_samples, [&](std::span<float> block, float time) {
        // Sloping from the level actually reached to the curve's next value avoids a step at each
        // block, which would be heard as a buzz.
        const float slope = (gain.At(time + ToSeconds(kControlPeriod)) - level) / kControlPeriod;
        for (float& sample : block) sample *= level += slope;
    });
    return *this;
}

CSignal& CSignal::Normalize(float peak) {
    const float current = GetPeak();
    // Silence has no peak to scale by and is left as it is.
    return current > 0 ? Gain(peak / current) : *this;
}

CSignal& CSignal::SetRms(float rms) {
    const float current = GetRms();
    return current > 0 ? Gain(rms / current) : *this;
}

CSignal& CSignal::Fade(float inSeconds, float outSeconds) {
    // The fade-out is the same ramp run backwards from the end, so the outermost samples become
    // exactly zero. A length of zero changes nothing.
    const auto ramp = [&](auto sample, float seconds) {
        const size_t count = std::min(ToSamples(seconds), m_samples.size());
        for (size_t i = 0; i < count; ++i) *sample++ *= static_cast<float>(i) / static_cast<float>(count);
    };
    ramp(m_samples.begin(), inSeconds);
    ramp(m_samples.rbegin(), outSeconds);
    return *this;
}

// The level falls to 37 percent after `decay` seconds. The release is a share of the present
// length, so a sound should get its final length before it is struck.
CSignal& CSignal::Strike(float decay) {
    constexpr float kAttack = 0.001f;
    constexpr float kReleaseShare = 0.15f;
    return Gain([=](float time) { return std::exp(-time / decay); }).Fade(kAttack, GetSeconds() * kReleaseShare);
}

CSignal& CSignal::Drive(float amount) {
    for (float& sample : m_samples) sample = std::tanh(sample * amount);
    return *this;
}

/// A state-variable filter in the trapezoidal form, which stays stable however fast its frequency moves.
CSignal& CSignal::Filter(Band band, const CCurve& frequency, float q) {
    const float damping = 1 / q;
    float bandState = 0;
    float lowState = 0;
    ForEachBlock(m_samples, [&](std::span<float> block, float time) {
        // The tangent makes up for the way the digital filter bends frequencies, so the cutoff
        // lands where it was asked for.
        const float g = std::tan(kPi * std::clamp(frequency.At(time), 1.0f, kHighestFrequency) / kSampleRate);
        const float scale = 1 / (1 + g * (g + damping));
        for (float& sample : block) {
            const float high = (sample + kDenormalGuard - (g + damping) * bandState - lowState) * scale;
            const float middle = g * high + bandState;
            const float low = g * middle + lowState;
            bandState = g * high + middle;
            lowState = g * middle + low;
            // At the centre frequency the middle band is `q` times too loud, and the damping
            // brings it back to 1. The low and high outputs keep their resonance.
            sample = band == kLow ? low : band == kHigh ? high : middle * damping;
        }
    });
    return *this;
}

CSignal& CSignal::Echo(float delay, float feedback) {
    const size_t distance = ToSamples(delay);
    for (size_t i = distance; i < m_samples.size(); ++i) {
        // Reads samples that already carry echoes, so each echo repeats: a feedback of 0.22 gives
        // 0.22, then 0.048. The length stays the same, so room for the tail must be added
        // beforehand.
        m_samples[i] += m_samples[i - distance] * feedback + kDenormalGuard;
    }
    return *this;
}

CSignal& CSignal::Reverb(float seconds, float wet) {
    constexpr float kWallDelays[] = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
    constexpr float kSilence = 0.001f;
    constexpr float kRoomCutoff = 3500;
    CSignal room;
    for (const float delay : kWallDelays) {
        // The feedback is chosen so that each wall's echoes sink to a thousandth after `seconds`:
        // for 0.0411 and 1.1 it is about 0.77 a round. Adding the copy one delay late keeps the
        // direct sound out of the room.
        room.Add(CSignal(*this).Echo(delay, std::pow(kSilence, delay / seconds)), delay, 1.0f / std::size(kWallDelays));
    }
    for (const float delay : {0.005f, 0.0017f}) Diffuse(room.m_samples, ToSamples(delay));
    room.m_samples.resize(m_samples.size());
    return Add(room.LowPass(kRoomCutoff), 0, wet);
}

CSignal& CSignal::MakeLoop(float overlap) {
    const size_t count = std::min(ToSamples(overlap), m_samples.size() / 2);
    const size_t length = m_samples.size() - count;
    for (size_t i = 0; i < count; ++i) {
        const float angle = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(count);
        // The tail fades out under the fading-in start. Squared, the two gains add up to 1, which
        // keeps noise evenly loud. The first sample becomes the one that followed the new last
        // sample, so the seam is continuous.
        m_samples[i] = m_samples[i] * std::sin(angle) + m_samples[length + i] * std::cos(angle);
    }
    m_samples.resize(length);
    return *this;
}

CSignal Tone(Wave wave, const CCurve& frequency, float seconds) {
    CSignal tone(seconds);
    float phase = 0;
    ForEachBlock(tone.GetSamples(), [&](std::span<float> block, float time) {
        // The lower limit keeps the step above zero, since GetSaw divides by it.
        const float step = std::clamp(frequency.At(time), 0.01f, kHighestFrequency) / kSampleRate;
        for (float& sample : block) {
            sample = GetWave(wave, phase, step);
            // Phase is carried across blocks, so a change of frequency bends the wave without a
            // click.
            if ((phase += step) >= 1) phase -= 1;
        }
    });
    return tone;
}

CSignal WhiteNoise(float seconds, uint32_t seed) {
    CSignal noise(seconds);
    for (int index = 0; float& sample : noise.GetSamples()) sample = 2 * Random(index++, 0, seed) - 1;
    return noise;
}

CSignal Crackle(float seconds, float perSecond, uint32_t seed) {
    CSignal clicks = WhiteNoise(seconds, seed);
    for (int index = 0; float& sample : clicks.GetSamples()) {
        // Asks Random with 1 where WhiteNoise used 0. With the same draw, only samples close to -1
        // would survive.
        if (Random(index++, 1, seed) * kSampleRate >= perSecond) sample = 0;
    }
    return clicks;
}

CSignal Ring(float frequency, std::initializer_list<Mode> modes) {
    constexpr float kDecaysHeard = 5;
    CSignal sum;
    for (const auto& [ratio, gain, decay] : modes) {
        // Tone would clamp such a mode to a wrong pitch, so it is left out.
        if (frequency * ratio >= kHighestFrequency) continue;
        sum.Add(Tone(Wave::kSine, frequency * ratio, decay * kDecaysHeard).Strike(decay), 0, gain);
    }
    return sum;
}

/// A burst of noise circles in a delay of one period and loses its highs on each round.
CSignal Pluck(float frequency, float seconds, uint32_t seed) {
    constexpr float kSustain = 0.996f;
    constexpr float kPickCutoff = 3000;
    const float period = kSampleRate / std::min(frequency, kHighestFrequency) - 0.5f;  // Averaging adds half a sample.
    const auto whole = static_cast<size_t>(period);
    const float part = period - static_cast<float>(whole);

    CSignal string = WhiteNoise(1 / frequency, seed).LowPass(kPickCutoff).Resize(seconds);
    const std::span<float> samples = string.GetSamples();
    for (size_t i = whole; i < samples.size(); ++i) {
        const auto before = [&](size_t extra) { return i >= whole + extra ? samples[i - whole - extra] : 0; };
        // The three weights place the delay between samples. A period of 100.8 gives `whole` 100
        // and `part` 0.3, so delays of 100, 101 and 102 weigh 0.35, 0.5 and 0.15, which averages
        // 100.8.
        samples[i] += 0.5f * kSustain * ((1 - part) * before(0) + before(1) + part * before(2));
    }
    // The averaging hardly touches the lowest frequencies, so any offset in the noise would linger
    // without the high-pass.
    return string.HighPass(frequency / 2).Normalize(1).Fade(0, std::min(0.03f, seconds / 2));
}

}  // namespace datagen
