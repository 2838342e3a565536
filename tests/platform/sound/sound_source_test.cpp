/*
 * Opens generated tones through both `DecodeSample` and `OpenSoundStream`, which must give the
 * same answers. One test shortens WAV and MP3 files and expects them to open, to report the cut
 * and to be shorter than the whole. The other limits what libavutil may allocate, so that a
 * failure for want of memory can be told from one caused by bad data.
 */
#include "platform/sound/sound_source.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "platform/os/memory_shortage.h"
#include "tools/datagen/audio/encoding.h"

extern "C" {
#include <libavutil/mem.h>
}

namespace platform {
namespace {

TEST(SoundSource, OneThatHoldsLessThanItsHeaderSaysIsCutShortAndPlaysWhatItHas) {
    const datagen::CSignal tone = datagen::Tone(datagen::Wave::kSine, 440, 1);
    const std::pair<const char*, datagen::Bytes> kFiles[] = {{kWavContainer, datagen::EncodeWav(tone)},
                                                             {kMp3Container, datagen::EncodeMp3(tone)}};
    // A WAV's samples are read in packets of 4096 bytes after its 44 bytes of header: one cut falls between two.
    constexpr size_t kTwoWavPackets = 44 + 2 * 4096;
    for (const auto& [container, whole] : kFiles) {
        // That is 8236 bytes, or a third of the file where that is less, so this size is a real
        // cut even for a small file.
        const size_t third = std::min(kTwoWavPackets, whole.size() / 3);
        for (const size_t size : {whole.size(), whole.size() / 2, whole.size() * 3 / 4, third}) {
            SCOPED_TRACE(std::string(container) + " of " + std::to_string(size) + " bytes");
            const datagen::Bytes bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(size));
            for (const auto open : {DecodeSample, OpenSoundStream}) {
                // Fresh sources for each opener, so that neither starts where an earlier read left
                // off.
                CMemorySource file(bytes), wholeFile(whole);
                const auto sound = open(file, container);
                ASSERT_TRUE(sound);
                EXPECT_EQ(sound->IsCutShort(), size < whole.size());
                EXPECT_GT(sound->GetLength(), 0u);
                if (size < whole.size()) {
                    // Measured against the same opener's length for the whole file, so the test
                    // needs no exact frame count for either format.
                    EXPECT_LT(sound->GetLength(), open(wholeFile, container)->GetLength());
                }
            }
        }
    }
}

TEST(SoundSource, AnIntactFileThatTheDecoderGetsNoMemoryForIsToldFromADamagedOne) {
    const datagen::Bytes whole = datagen::EncodeWav(datagen::Tone(datagen::Wave::kSine, 440, 1));
    datagen::Bytes damaged = whole;
    // A WAV's first 16 bytes hold its RIFF and WAVE tags and the name of its first chunk, so
    // nothing is left to recognise it by.
    std::fill(damaged.begin(), damaged.begin() + 16, uint8_t{0xA5});
    constexpr size_t kLibraryBound = size_t{64} << 20;  // what the decoders hold the library to
    const struct {
        const char* what;
        const datagen::Bytes& bytes;
        size_t allocationBound;
        bool opens;
        bool runsShort;
    } kCases[] = {
        {"intact", whole, kLibraryBound, true, false},
        {"damaged", damaged, kLibraryBound, false, false},
        // Smaller than the buffer that the library reads the file through.
        {"intact, with too little memory", whole, 1024, false, true},
    };
    for (const auto open : {DecodeSample, OpenSoundStream}) {
        for (const auto& [what, bytes, allocationBound, opens, runsShort] : kCases) {
            SCOPED_TRACE(what);
            CMemorySource file(bytes);
            // Set up before the limit drops, so that it covers the whole attempt to open.
            const CMemoryShortageWatch shortage;
            // The limit holds for the whole process, so it is put back straight after the attempt,
            // before any expectation runs. The opened sound is a temporary and is gone by then.
            av_max_alloc(allocationBound);
            const bool opened = open(file, kWavContainer) != nullptr;
            av_max_alloc(kLibraryBound);
            EXPECT_EQ(opened, opens);
            // The damaged and the starved case both fail to open; only this answer tells them
            // apart.
            EXPECT_EQ(shortage.HasRunShort(), runsShort);
        }
    }
}

}  // namespace
}  // namespace platform
