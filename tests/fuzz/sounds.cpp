// WAV and MP3: decoded whole as a sample, and played through as a stream.
#include "platform/sound/byte_source.h"
#include "platform/sound/sound_source.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void PlayThrough(platform::ISoundSource* sound) {
    constexpr int kMaxPieces = 4096;  // a stream that never ends is a finding of its own, but not a hang of the fuzzer
    if (!sound) return;
    size_t frame = 0;
    for (int piece = 0; piece < kMaxPieces; ++piece) {
        const auto frames = sound->GetFrames(frame);
        if (frames.empty()) return;
        frame += frames.size();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr std::string_view kFormats[] = {platform::kWavContainer, platform::kMp3Container};
    fuzz::Bytes bytes(data, size);
    const std::string container(fuzz::TakeFormat(bytes, kFormats));
    if (container.empty()) return 0;
    platform::CMemorySource sample(bytes), stream(bytes);
    PlayThrough(platform::DecodeSample(sample, container.c_str()).get());
    PlayThrough(platform::OpenSoundStream(stream, container.c_str()).get());
    return 0;
}
