/*
 * Plays a movie by decoding pictures in order against a clock that counts in frames, while the
 * mixer streams the sound from the same source. Opening decodes the first picture; CatchUp then
 * advances the clock and decodes until the picture at hand is the one due, and CopyPicture
 * converts and copies that one. Pausing or changing the rate settles the clock first, so that time
 * already gone counts under the old state.
 */
#include "platform/movie/movie.h"

#include <algorithm>
#include <cstring>

#include "platform/os/clock.h"
#include "platform/os/contract.h"
#include "platform/os/file.h"
#include "platform/os/left_out.h"
#include "platform/sound/media_file.h"
#include "platform/sound/mixer.h"

namespace platform {
namespace {

constexpr char kMovieContainers[] = "bink,avi";
constexpr double kSecondsPerNanosecond = 1e-9;
constexpr float kLowestFrameRate = 1;  // A damaged header must not hold one picture for hours.

class CDiskSource : public IByteSource {
public:
    bool Open(std::string_view path) { return m_file.Open(path, CFile::kRead); }
    uint64_t GetSize() const override { return m_file.GetSize(); }
    size_t ReadAt(uint64_t offset, std::span<uint8_t> bytes) override { return m_file.ReadAt(offset, bytes); }

private:
    CFile m_file;
};

AVPixelFormat ToAvFormat(MoviePixels pixels) {
    if (pixels == MoviePixels::k8888) return AV_PIX_FMT_BGRA;
    return pixels == MoviePixels::k565 ? AV_PIX_FMT_RGB565LE : AV_PIX_FMT_RGB555LE;
}

class CMovie final : public IMovie {
public:
    bool Open(std::string_view path, CMixer& mixer) {
        // Rewind comes before the sound because it proves that a picture can be had and fills
        // m_summary.
        if (!m_picture || !m_decoded || !m_converted || !m_source.Open(path) || !Rewind()) return false;
        m_frameRate = m_summary.frameRate;
        m_voice = mixer.OpenVoice(CMixer::kStreamVoice, OpenSoundStream(m_source, kMovieContainers));
        m_soundRate = m_voice.GetRate();
        return true;
    }

    /// Whether the file holds fewer bytes, or fewer pictures, than its header counts. Reads through the whole file.
    bool IsCutShort() {
        const CMemoryShortageWatch shortage;
        // A second reader, so that the scan leaves the playback's place in m_file alone.
        const auto file = CMediaFile::Open(m_source, kMovieContainers);
        if (!file || !file->SelectTrack(AVMEDIA_TYPE_VIDEO)) return false;
        uint32_t pictures = 0;
        while (pictures < m_summary.frameCount && file->ReadPacket()) ++pictures;
        // Packets that the library had no memory for are no sign of a file cut short.
        if (shortage.HasRunShort()) return file->IsShorterThanHeaderSays();
        return pictures < m_summary.frameCount || file->IsShorterThanHeaderSays();
    }

    const MovieSummary& GetSummary() const override { return m_summary; }
    uint32_t GetFrameNumber() const override { return m_frameNumber; }
    bool HasEnded() const override { return m_ended; }

    void SetPaused(bool paused) override {
        // The clock goes first because it looks at the old m_paused: half a second played at 30
        // frames per second still adds its 15 frames when a pause begins.
        AdvanceClock();
        m_paused = paused;
        SyncSound();
    }

    void SetFrameRate(float framesPerSecond) override {
        // Written as a negation so that NaN is refused too.
        if (!(framesPerSecond > 0)) return;
        AdvanceClock();
        m_frameRate = framesPerSecond;
        // Scaled from the voice's first rate, so that changes don't compound: 22050 in a 15 fps
        // movie played at 30 gives 44100. The cap keeps the conversion to int in range.
        const double soundRate = static_cast<double>(m_soundRate) * m_frameRate / m_summary.frameRate;
        m_voice.SetRate(static_cast<int>(std::min<double>(soundRate, INT32_MAX)));
    }

    void SetVolume(float volume) override {
        ORMO_CHECK_MSG(volume >= 0 && volume <= 1, "volume %g", volume);
        m_voice.SetVolume(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * kMaxLevel));
    }

    void GoTo(uint32_t frame) override {
        frame = std::max(frame, 1u);
        // Decoding only goes forward, so an earlier frame, or any frame after the end, needs a
        // rewind to frame 1. From frame 10, GoTo(4) rewinds and decodes three more. A failed
        // rewind sets m_ended, which keeps the loops off a decoder that may be null.
        m_ended = (frame < m_frameNumber || m_ended) && !Rewind();
        while (!m_ended && m_frameNumber < frame && DecodePicture()) {
        }

        // Needed for its new reading, so that time spent decoding doesn't count; the elapsed
        // frames are replaced next.
        AdvanceClock();
        m_framesElapsed = m_frameNumber - 1.0;
        m_voice.End();
        // Divides by the movie's own rate, not the playing one: frame 31 at 15 fps is at 30 / 15 =
        // 2 seconds of sound.
        m_voice.SetPosition(m_framesElapsed / m_summary.frameRate);
        SyncSound();
    }

    // Picture n is due from n - 1 elapsed frames until n. With 2.5 elapsed and picture 1 at hand,
    // 2 and 3 are decoded, and 3 > 2.5 stops the loop.
    void CatchUp() override {
        AdvanceClock();
        while (!m_ended && m_frameNumber <= m_framesElapsed) m_ended = !DecodePicture();
    }

    void CopyPicture(const MovieTarget& target) override {
        if (!Convert(ToAvFormat(target.pixels))) return;
        const size_t pixelSize = target.pixels == MoviePixels::k8888 ? 4 : 2;
        const int width = std::min(m_converted->width, target.width);
        const int height = std::min(m_converted->height, target.height);
        const bool fits = width == m_converted->width && height == m_converted->height;
        // A 640x480 picture in an 800x600 target starts at 80, 60.
        const size_t left = fits ? (target.width - width) / 2 : 0;
        const size_t top = fits ? (target.height - height) / 2 : 0;

        for (int row = 0; row < height; ++row) {
            const size_t offset = (top + row) * target.stride + left * pixelSize;
            if (offset + width * pixelSize > target.bytes.size()) return;
            std::memcpy(&target.bytes[offset], m_converted->data[0] + row * m_converted->linesize[0],
                        width * pixelSize);
        }
    }

private:
    /// Opening the file afresh is the one way back that every container and codec knows.
    bool Rewind() {
        m_file = CMediaFile::Open(m_source, kMovieContainers);
        const AVStream* track = m_file ? m_file->SelectTrack(AVMEDIA_TYPE_VIDEO) : nullptr;
        m_decoder = track ? OpenDecoder(*track) : nullptr;
        m_frameNumber = 0;
        // The summary takes its size from the decoded picture, so one must be decoded first.
        if (!m_decoder || !DecodePicture()) return false;

        // Both containers count a video track's time in frames.
        const auto frameRate = static_cast<float>(av_q2d(av_inv_q(track->time_base)));
        const int64_t frameCount = track->nb_frames > 0 ? track->nb_frames : track->duration;
        m_summary = {m_picture->width, m_picture->height, std::max(kLowestFrameRate, frameRate),
                     static_cast<uint32_t>(std::clamp<int64_t>(frameCount, 1, UINT32_MAX))};
        return true;
    }

    bool DecodePicture() {
        // Owned outside the lambda, so that the raw pointer it hands out stays valid until the
        // next packet is read.
        AvPtr<AVPacket> packet;
        // A failure empties the frame, and the last picture is still wanted then.
        if (!DecodeFrame(*m_decoder, *m_decoded, [&] { return (packet = m_file->ReadPacket()).get(); })) return false;
        std::swap(m_picture, m_decoded);
        m_isConverted = false;
        ++m_frameNumber;
        return true;
    }

    bool Convert(AVPixelFormat format) {
        const int width = m_picture->width;
        const int height = m_picture->height;
        if (m_converted->format != format || m_converted->width != width || m_converted->height != height) {
            // Drops the buffer of the old format, so that sws_scale_frame allocates a fitting one.
            // It also resets the fields, so they are set afterwards.
            av_frame_unref(m_converted.get());
            m_converted->format = format;
            m_converted->width = width;
            m_converted->height = height;
            m_isConverted = false;
        }
        if (m_isConverted) return true;

        const auto from = static_cast<AVPixelFormat>(m_picture->format);
        // sws_getCachedContext either returns the context it is given or frees it and makes
        // another, so ownership must be released to it.
        m_scaler.reset(NoteShortage(sws_getCachedContext(m_scaler.release(), width, height, from, width, height, format,
                                                         SWS_BILINEAR, nullptr, nullptr, nullptr)));
        return m_isConverted =
                   m_scaler && NoteShortage(sws_scale_frame(m_scaler.get(), m_converted.get(), m_picture.get())) >= 0;
    }

    void AdvanceClock() {
        const uint64_t now = GetNanoseconds();
        // While paused only the reading moves on, so resuming doesn't jump ahead. Otherwise 100 ms
        // at 30 fps adds 3 frames.
        if (!m_paused)
            m_framesElapsed += static_cast<double>(now - m_lastReading) * kSecondsPerNanosecond * m_frameRate;
        m_lastReading = now;
    }

    void SyncSound() {
        if (!m_paused && m_voice.GetStatus() == VoiceStatus::kDone) m_voice.Start();
        m_voice.SetPaused(m_paused);
    }

    // Declared before the reader and the voice, which are opened on it, so that it is destroyed
    // after them.
    CDiskSource m_source;
    std::unique_ptr<CMediaFile> m_file;
    AvPtr<AVCodecContext> m_decoder;
    AvPtr<SwsContext> m_scaler;
    AvPtr<AVFrame> m_decoded{NoteShortage(av_frame_alloc())};
    AvPtr<AVFrame> m_picture{NoteShortage(av_frame_alloc())};
    AvPtr<AVFrame> m_converted{NoteShortage(av_frame_alloc())};
    bool m_isConverted = false;
    MovieSummary m_summary;
    uint32_t m_frameNumber = 0;
    bool m_ended = false;

    bool m_paused = true;
    float m_frameRate = 0;
    double m_framesElapsed = 0;
    uint64_t m_lastReading = 0;  ///< Of the clock, in nanoseconds.

    CVoice m_voice;
    int m_soundRate = 0;
};

}  // namespace

std::unique_ptr<IMovie> OpenMovie(std::string_view path, CMixer& mixer) {
    auto movie = std::make_unique<CMovie>();
    if (!movie->Open(path, mixer)) return nullptr;
    if (movie->IsCutShort()) TellCutShort(path);
    return movie;
}

}  // namespace platform
