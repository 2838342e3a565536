/*
 * Checks that a voice refuses a volume or pan just outside its range, and that opening a media
 * file without a container name is refused too. Each bad call is a closure paired with a text, and
 * one loop runs them all. The text serves both as the trace and as what the check is given to
 * expect.
 */
#include "platform/sound/mixer.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "platform/sound/media_file.h"
#include "tests/support/platform/broken_contract.h"

namespace platform {
namespace {

/// A second of silence.
class CSilence : public ISoundSource {
public:
    uint32_t GetRate() const override { return kMixRate; }
    size_t GetLength() const override { return m_frames.size(); }
    std::span<const StereoFrame> GetFrames(size_t first) override {
        // The clamp keeps `subspan` defined: a `first` at or past the end gives an empty span.
        return std::span(m_frames).subspan(std::min(first, m_frames.size()));
    }

private:
    std::vector<StereoFrame> m_frames = std::vector<StereoFrame>(kMixRate);
};

TEST(Mixer, AVolumeOrPanOutsideItsLevelsIsRefused) {
    const auto mixer = std::make_shared<CMixer>();
    CVoice voice = mixer->OpenVoice(CMixer::kSampleVoice, std::make_shared<CSilence>());
    ASSERT_TRUE(voice);
    // Both ends of the range, 127 and 0, must pass here, so that the refusals below are of values
    // one step outside.
    voice.SetVolume(kMaxLevel);
    voice.SetPan(0);
    CMemorySource nothing({});
    const std::pair<const char*, std::function<void()>> breaches[] = {
        {"volume 128", [&] { voice.SetVolume(kMaxLevel + 1); }},
        {"volume -1", [&] { voice.SetVolume(-1); }},
        {"pan 128", [&] { voice.SetPan(kMaxLevel + 1); }},
        {"pan -1", [&] { voice.SetPan(-1); }},
        {"no containers named", [&] { CMediaFile::Open(nothing, nullptr); }},
    };
    for (const auto& [text, breach] : breaches) {
        SCOPED_TRACE(text);
        EXPECT_BROKEN_CONTRACT(breach(), text);
    }
}

}  // namespace
}  // namespace platform
