/*
 * Stands in for the sound card: it has the mixer fill a buffer on request, then works out each
 * side's loudness and the pitch from the samples. It also writes the tone files that such tests
 * play.
 */
#include "tests/support/engine/sound_bench.h"

#include <cmath>
#include <vector>

#include "platform/sound/mixer.h"
#include "tests/support/platform/sandbox.h"
#include "tools/datagen/audio/encoding.h"

namespace test {

CSoundBench::CSoundBench() {
    // With the output closed, no device draws frames from the mixer between calls to `Listen`.
    m_system->GetDriver()->CloseOutput();
}

Heard CSoundBench::Listen(float seconds) {
    std::vector<platform::StereoFrame> frames(static_cast<size_t>(seconds * platform::kMixRate));
    m_system->Update();
    m_system->GetDriver()->Mix(frames);
    m_system->Update();

    double left = 0;
    double right = 0;
    int cycles = 0;
    for (bool wasBelow = false; const platform::StereoFrame frame : frames) {
        left += frame.left * frame.left;
        right += frame.right * frame.right;
        const bool isBelow = frame.left + frame.right < 0;
        // Counts each rise from below zero, once a cycle. A 440 Hz tone rises about 88 times in
        // 0.2 seconds, and 88 / 0.2 gives 440; one cycle more or less moves the result by 5 Hz.
        cycles += wasBelow && !isBelow;
        wasBelow = isBelow;
    }
    const auto toLevel = [&](double energy) {
        // A sine's mean square is half its peak squared, so doubling it before the root gives back
        // the peak, and a full-scale sine comes out as 1.
        return static_cast<float>(std::sqrt(2 * energy / frames.size()) / INT16_MAX);
    };
    return {toLevel(left), toLevel(right), cycles / seconds};
}

void WriteTone(std::string_view name, float seconds, float hertz) {
    const datagen::CSignal tone = datagen::Tone(datagen::Wave::kSine, hertz, seconds).Gain(0.995f);
    WriteFile(name, name.ends_with(".mp3") ? EncodeMp3(tone) : EncodeWav(tone));
}

}  // namespace test
