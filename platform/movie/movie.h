/// A movie file on the disk, in a Bink or an AVI container whatever its name. It keeps its own time by the monotonic
/// clock and plays its sound on the mixer. Frames are numbered from 1.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace platform {

class CMixer;

/// Little-endian words with blue in the lowest bits; the 32-bit one is opaque.
enum class MoviePixels { k8888, k565, k555 };

struct MovieTarget {
    std::span<uint8_t> bytes;
    int width = 0;
    int height = 0;
    int stride = 0;  ///< Bytes from row to row.
    MoviePixels pixels = MoviePixels::k8888;
};

struct MovieSummary {
    int width = 0;
    int height = 0;
    float frameRate = 0;
    uint32_t frameCount = 0;
};

class IMovie {
public:
    virtual ~IMovie() = default;

    virtual const MovieSummary& GetSummary() const = 0;
    /// The frame whose picture is at hand.
    virtual uint32_t GetFrameNumber() const = 0;
    /// True once the last frame has had its time, or a damaged one was met.
    [[nodiscard]] virtual bool HasEnded() const = 0;

    virtual void SetPaused(bool paused) = 0;
    /// Plays picture and sound faster or slower. Ignores a rate that is not above 0.
    virtual void SetFrameRate(float framesPerSecond) = 0;
    /// From 0 to 1.
    virtual void SetVolume(float volume) = 0;
    /// To that frame, or the nearest there is. Costs as much as decoding up to it.
    virtual void GoTo(uint32_t frame) = 0;

    /// Decodes up to the frame that is due; never waits.
    virtual void CatchUp() = 0;
    /// Centres the picture in the target, or copies its top left part when it doesn't fit.
    virtual void CopyPicture(const MovieTarget& target) = 0;
};

/// Paused at its first frame. Null for a file that is missing or yields no picture. One that holds less than its header
/// counts plays as far as it goes, and is named on stderr (`TellCutShort`).
std::unique_ptr<IMovie> OpenMovie(std::string_view path, CMixer& mixer);

}  // namespace platform
