#include "platform/sound/sound_source.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "tools/datagen/audio/encoding.h"

namespace platform {
namespace {

TEST(SoundSource, OneThatHoldsLessThanItsHeaderSaysIsCutShortAndPlaysWhatItHas) {
    const datagen::CSignal tone = datagen::Tone(datagen::Wave::kSine, 440, 1);
    const std::pair<const char*, datagen::Bytes> kFiles[] = {{kWavContainer, datagen::EncodeWav(tone)},
                                                             {kMp3Container, datagen::EncodeMp3(tone)}};
    // A WAV's samples are read in packets of 4096 bytes after its 44 bytes of header: one cut falls between two.
    constexpr size_t kTwoWavPackets = 44 + 2 * 4096;
    for (const auto& [container, whole] : kFiles) {
        const size_t third = std::min(kTwoWavPackets, whole.size() / 3);
        for (const size_t size : {whole.size(), whole.size() / 2, whole.size() * 3 / 4, third}) {
            SCOPED_TRACE(std::string(container) + " of " + std::to_string(size) + " bytes");
            const datagen::Bytes bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(size));
            for (const auto open : {DecodeSample, OpenSoundStream}) {
                CMemorySource file(bytes), wholeFile(whole);
                const auto sound = open(file, container);
                ASSERT_TRUE(sound);
                EXPECT_EQ(sound->IsCutShort(), size < whole.size());
                EXPECT_GT(sound->GetLength(), 0u);
                if (size < whole.size()) {
                    EXPECT_LT(sound->GetLength(), open(wholeFile, container)->GetLength());
                }
            }
        }
    }
}

}  // namespace
}  // namespace platform
