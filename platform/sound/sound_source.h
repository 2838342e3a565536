/// Sound for the mixer to play: samples, decoded once and shared by any number of voices, and streams, which one voice
/// decodes as it plays. A stream takes its compressed data from the file when it is opened, so the mixer's thread never
/// touches a file and the music plays on through a long load.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/sound/byte_source.h"

namespace platform {

struct StereoFrame {
    int16_t left = 0;
    int16_t right = 0;
};

class ISoundSource {
public:
    virtual ~ISoundSource() = default;

    /// Frames a second.
    virtual uint32_t GetRate() const = 0;
    /// In frames. A stream's is what its file promises.
    virtual size_t GetLength() const = 0;
    /// Some frames from `first` on, valid until the next call; none at the end, which comes early in a damaged file.
    virtual std::span<const StereoFrame> GetFrames(size_t first) = 0;
    /// True when its file holds less than its own header says: fewer bytes, or a shorter sound. What there is plays.
    [[nodiscard]] virtual bool IsCutShort() const { return false; }
};

/// Names of containers.
inline constexpr char kWavContainer[] = "wav";
inline constexpr char kMp3Container[] = "mp3";

/// Both are null for a file that yields no sound at all. `containers` is as for `CMediaFile::Open`.
std::shared_ptr<ISoundSource> DecodeSample(IByteSource& file, const char* containers);
std::shared_ptr<ISoundSource> OpenSoundStream(IByteSource& file, const char* containers);

}  // namespace platform
