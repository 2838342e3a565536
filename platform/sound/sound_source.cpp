/*
 * Turns an encoded sound file into 16-bit stereo frames. Opening a stream reads its packets into
 * memory and decodes one block, which settles the rate and the converter. Frames are then decoded
 * forward, one block at a time, and a request for an earlier frame starts again from the first
 * packet. A sample is made by running such a stream to its end and keeping the frames. A stream is
 * of use only once Open has returned true.
 */
#include "platform/sound/sound_source.h"

#include <algorithm>
#include <vector>

#include "platform/sound/media_file.h"

extern "C" {
#include <libavutil/intreadwrite.h>
}

namespace platform {
namespace {

/// The frames that an encoder added at the packet's start and end, which the decoder drops.
int64_t CountPadding(const AVPacket& packet) {
    // The side data starts with two little-endian 32-bit counts, for the start and the end: 1105
    // and 576 give 1681. The sum is taken in 64 bits, so it can't wrap. A packet without this data
    // counts as 0.
    size_t size = 0;
    const uint8_t* counts = av_packet_get_side_data(&packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
    return size >= 2 * sizeof(uint32_t) ? int64_t{AV_RL32(counts)} + AV_RL32(counts + sizeof(uint32_t)) : 0;
}

class CStream final : public ISoundSource {
public:
    bool Open(IByteSource& source, const char* containers) {
        const CMemoryShortageWatch shortage;
        const auto file = CMediaFile::Open(source, containers);
        const AVStream* track = file ? file->SelectTrack(AVMEDIA_TYPE_AUDIO) : nullptr;
        if (!track) return false;
        file->TrustHeader();

        int64_t duration = 0;
        int64_t padding = 0;
        // The durations are in the track's time base, but the padding is in frames of sound, so
        // the two are added up apart.
        while (AvPtr<AVPacket> packet = file->ReadPacket()) {
            duration += packet->duration;
            padding += CountPadding(*packet);
            m_packets.push_back(std::move(packet));
        }
        // Packets that the library had no memory for would make an intact file seem cut short.
        if (shortage.HasRunShort()) return false;
        // The header's duration, where it gives one (an MP3's frame count), is what the packets should add up to.
        m_isCutShort = file->IsShorterThanHeaderSays() || duration < track->duration;
        m_decoder = OpenDecoder(*track);
        // Only the first decoded frame tells the rate for certain.
        if (!m_decoder || !m_frame || !DecodeBlock()) return false;
        // Has to follow DecodeBlock, which sets m_rate. With a time base of 1/1000, a duration of
        // 2000 at 44100 Hz is 88200 frames, and 1681 of padding leave 86519. A negative result
        // would become a huge size_t, hence the 0.
        m_length = std::max<int64_t>(av_rescale_q(duration, track->time_base, {1, m_rate}) - padding, 0);
        return true;
    }

    uint32_t GetRate() const override { return m_rate; }
    size_t GetLength() const override { return m_length; }
    bool IsCutShort() const override { return m_isCutShort; }

    // With a block of 1152 frames that starts at 1152, frame 1500 gives the last 804 of them.
    // Going forward decodes and drops the blocks between; going back costs decoding from the
    // start.
    std::span<const StereoFrame> GetFrames(size_t first) override {
        if (first < m_blockStart) Rewind();
        while (first >= m_blockStart + m_block.size()) {
            if (!DecodeBlock()) return {};
        }
        return std::span(m_block).subspan(first - m_blockStart);
    }

private:
    void Rewind() {
        // A decoder that has reached its end takes no more packets until it is flushed. The
        // converter stays, since the format is the same.
        avcodec_flush_buffers(m_decoder.get());
        m_nextPacket = 0;
        m_blockStart = 0;
        m_block.clear();
    }

    bool DecodeBlock() {
        const auto nextPacket = [&] {
            return m_nextPacket < m_packets.size() ? m_packets[m_nextPacket++].get() : nullptr;
        };
        if (!DecodeFrame(*m_decoder, *m_frame, nextPacket) || !PrepareConverter()) return false;

        // Adds the size of the old block, so it must come before the resize. After Rewind that
        // size is 0, and the new block starts at 0.
        m_blockStart += m_block.size();
        m_block.resize(m_frame->nb_samples);
        // Interleaved 16-bit stereo has the layout of StereoFrame, so the converter writes
        // straight into the block.
        auto* block = reinterpret_cast<uint8_t*>(m_block.data());
        const auto** planes = const_cast<const uint8_t**>(m_frame->extended_data);
        // The rate is the same on both sides, so as many frames come out as go in.
        return NoteShortage(swr_convert(m_converter.get(), &block, m_frame->nb_samples, planes, m_frame->nb_samples)) >=
               0;
    }

    /// False for a frame unlike the first one, which only damage makes.
    bool PrepareConverter() {
        const int channels = m_frame->ch_layout.nb_channels;
        // The first frame makes the converter and sets what later frames are compared with.
        if (m_converter) return channels == m_channels && m_frame->format == m_sampleFormat;
        m_channels = channels;
        m_sampleFormat = static_cast<AVSampleFormat>(m_frame->format);
        m_rate = m_frame->sample_rate;

        AVChannelLayout from;
        AVChannelLayout to;
        av_channel_layout_default(&from, channels);
        av_channel_layout_default(&to, 2);
        SwrContext* converter = nullptr;
        NoteShortage(
            swr_alloc_set_opts2(&converter, &to, AV_SAMPLE_FMT_S16, m_rate, &from, m_sampleFormat, m_rate, 0, nullptr));
        m_converter.reset(converter);
        if (!converter || m_rate <= 0) return false;
        // Left alone, it would spread one channel over two at 3 dB less.
        constexpr double kMonoToBoth[] = {1, 1};
        // One weight for each output, both 1, so left and right each get the single channel at
        // full level. The matrix must be set before swr_init.
        if (channels == 1) swr_set_matrix(converter, kMonoToBoth, 1);
        return NoteShortage(swr_init(converter)) == 0;
    }

    std::vector<AvPtr<AVPacket>> m_packets;
    size_t m_nextPacket = 0;
    AvPtr<AVCodecContext> m_decoder;
    AvPtr<AVFrame> m_frame{NoteShortage(av_frame_alloc())};
    AvPtr<SwrContext> m_converter;
    AVSampleFormat m_sampleFormat = AV_SAMPLE_FMT_NONE;
    int m_channels = 0;
    int m_rate = 0;
    size_t m_length = 0;
    bool m_isCutShort = false;
    std::vector<StereoFrame> m_block;
    // The number, within the whole sound, of the first frame in m_block.
    size_t m_blockStart = 0;
};

class CSample final : public ISoundSource {
public:
    explicit CSample(ISoundSource& stream) : m_rate(stream.GetRate()), m_isCutShort(stream.IsCutShort()) {
        // Asks for the frame just past those it holds, so the stream only moves forward. The first
        // call gets the block that Open decoded.
        for (auto block = stream.GetFrames(0); !block.empty(); block = stream.GetFrames(m_frames.size())) {
            m_frames.insert(m_frames.end(), block.begin(), block.end());
        }
        m_frames.shrink_to_fit();
    }

    uint32_t GetRate() const override { return m_rate; }
    size_t GetLength() const override { return m_frames.size(); }
    std::span<const StereoFrame> GetFrames(size_t first) override {
        // A subspan may not begin past the end, so a larger `first` is cut to the end and gives an
        // empty span.
        return std::span(m_frames).subspan(std::min(first, m_frames.size()));
    }
    bool IsCutShort() const override { return m_isCutShort; }

private:
    uint32_t m_rate;
    bool m_isCutShort;
    std::vector<StereoFrame> m_frames;
};

}  // namespace

std::shared_ptr<ISoundSource> DecodeSample(IByteSource& file, const char* containers) {
    // Lives only for this call: its packets and decoder go once the frames are in the sample.
    CStream stream;
    return stream.Open(file, containers) ? std::make_shared<CSample>(stream) : nullptr;
}

std::shared_ptr<ISoundSource> OpenSoundStream(IByteSource& file, const char* containers) {
    auto stream = std::make_shared<CStream>();
    return stream->Open(file, containers) ? stream : nullptr;
}

}  // namespace platform
