/*
 * Encodes sounds as WAV or MP3 and movies as AVI through FFmpeg, entirely in memory. CMuxer owns
 * the container and one encoder for each track; the sound and video tracks turn samples and
 * pictures into frames and hand them to it. The order is fixed: build all the tracks, call Begin,
 * write frames, call Finish once. Tracks keep references to the muxer and pointers to the signals,
 * so both have to outlive them.
 */
#include "tools/datagen/audio/encoding.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/sound/av_handles.h"

namespace datagen {
namespace {

using platform::AvPtr;

// Multiplied by the number of channels, so a stereo MP3 gets 80000 bits a second.
constexpr int kMp3BitsPerChannel = 40000;  // A second.
constexpr int kMp3Effort = 7;              // From 0, the most thorough, to 9.
constexpr int kPcmBlockSamples = 1024;
constexpr int kVideoQuantiser = 3;  // From 1, the finest, to 31.

// FFmpeg's functions report failure as a negative number; 0 and above is success.
void Check(int result, const char* step) {
    Require(result >= 0, "FFmpeg failed to %s (error %d)", step, result);
}

/// A container in memory, and the encoders of its tracks.
class CMuxer {
public:
    explicit CMuxer(const char* container) {
        static std::once_flag quietened;
        // The log level belongs to the whole process, so it is set just once, even if several
        // threads make muxers.
        std::call_once(quietened, av_log_set_level, AV_LOG_ERROR);
        AVFormatContext* format = nullptr;
        Check(avformat_alloc_output_context2(&format, nullptr, container, nullptr), "make a container");
        m_format.reset(format);
        // Keeps library versions and the like out of the output, so that the same input gives the
        // same bytes.
        format->flags |= AVFMT_FLAG_BITEXACT;
        // From here on the container writes to a growing buffer and not to a file.
        Check(avio_open_dyn_buf(&format->pb), "open a buffer");
    }
    CMuxer(const CMuxer&) = delete;
    CMuxer& operator=(const CMuxer&) = delete;
    // Freeing the format context doesn't free the buffer opened for it, so it is closed here,
    // before m_format goes. Closing hands the memory over to the caller, hence av_free.
    ~CMuxer() {
        uint8_t* buffer = nullptr;
        avio_close_dyn_buf(m_format->pb, &buffer);
        av_free(buffer);
    }

    /// `configure` fills in the encoder's settings. Answers the track's index.
    template <class Configure>
    int AddTrack(AVCodecID id, Configure configure) {
        const AVCodec* codec = avcodec_find_encoder(id);
        Require(codec, "FFmpeg has no encoder for %s", avcodec_get_name(id));
        // Each call adds one encoder and one stream, so a track's index serves for both lists.
        AVCodecContext* encoder = m_encoders.emplace_back(avcodec_alloc_context3(codec)).get();
        AVStream* track = avformat_new_stream(m_format.get(), nullptr);
        Require(encoder && track, "FFmpeg failed to add a track");
        // Set before `configure` runs, which therefore has to add its own flags with |= and not
        // assign them.
        encoder->flags |= AV_CODEC_FLAG_BITEXACT;
        configure(*encoder);
        Check(avcodec_open2(encoder, codec, nullptr), "open an encoder");
        // Has to follow the opening, as that is when an encoder fills in details which the
        // container needs for its header.
        Check(avcodec_parameters_from_context(track->codecpar, encoder), "describe a track");
        track->time_base = encoder->time_base;
        return track->index;
    }

    const AVCodecContext& GetEncoder(int track) const { return *m_encoders[track]; }

    // Comes after the last AddTrack, as the header describes all the tracks, and before the first
    // Write.
    void Begin() { Check(avformat_write_header(m_format.get(), nullptr), "write a header"); }

    /// A null frame ends the track.
    void Write(int track, const AVFrame* frame) {
        AVCodecContext* encoder = m_encoders[track].get();
        Check(avcodec_send_frame(encoder, frame), "encode");
        // One frame may yield no packet, as an encoder can hold frames back, or several. The
        // packet can be used again on each round, because av_interleaved_write_frame takes over
        // its contents and leaves it blank.
        for (const AvPtr<AVPacket> packet(av_packet_alloc()); avcodec_receive_packet(encoder, packet.get()) == 0;) {
            packet->stream_index = track;
            // Writing the header may have given the stream another time base than the encoder's,
            // and unconverted times would then play at the wrong speed.
            av_packet_rescale_ts(packet.get(), encoder->time_base, m_format->streams[track]->time_base);
            Check(av_interleaved_write_frame(m_format.get(), packet.get()), "write a packet");
        }
    }

    Bytes Finish() {
        // Draws out what the encoders still hold, which must reach the container before the
        // trailer. An encoder takes no more frames after this.
        for (int track = 0; track < std::ssize(m_encoders); ++track) Write(track, nullptr);
        Check(av_write_trailer(m_format.get()), "finish a file");
        // Copied while open: closing pads the buffer wherever the container last wrote, which may be its header.
        uint8_t* buffer = nullptr;
        // The buffer still belongs to the context, so the bytes are copied out and the destructor
        // frees it.
        const int size = avio_get_dyn_buf(m_format->pb, &buffer);
        return {buffer, buffer + size};
    }

private:
    AvPtr<AVFormatContext> m_format;
    std::vector<AvPtr<AVCodecContext>> m_encoders;
};

/// A sound track of 16-bit samples: MP3, or for one channel also plain.
class CSoundTrack {
public:
    CSoundTrack(CMuxer& muxer, AVCodecID codec, std::vector<const CSignal*> channels)
        : m_muxer(muxer), m_channels(std::move(channels)) {
        for (const CSignal* channel : m_channels) {
            // A sample beyond 1 wouldn't fit into 16 bits when WriteBlock scales it.
            Require(channel->GetPeak() <= 1, "A sound clips: its peak is %g", channel->GetPeak());
            Require(channel->GetSamples().size() == GetLength(), "A sound's channels differ in length");
        }
        m_track = muxer.AddTrack(codec, [&](AVCodecContext& encoder) {
            // WriteBlock fills one plane for each channel. That is the planar format; the
            // interleaved one has the same layout only when there is a single channel.
            encoder.sample_fmt = codec == AV_CODEC_ID_MP3 ? AV_SAMPLE_FMT_S16P : AV_SAMPLE_FMT_S16;
            encoder.sample_rate = kSampleRate;
            // One tick is one sample, so a frame's time is simply the number of samples written
            // before it.
            encoder.time_base = {1, kSampleRate};
            av_channel_layout_default(&encoder.ch_layout, static_cast<int>(m_channels.size()));
            encoder.bit_rate = kMp3BitsPerChannel * std::ssize(m_channels);
            encoder.compression_level = kMp3Effort;
        });
    }

    size_t GetLength() const { return m_channels.front()->GetSamples().size(); }

    // Writes whole blocks and so may go past `sample`: asked for 1500 plain samples, it writes
    // 2048 if there are that many. Asking again for what is already written does nothing.
    void WriteUntil(size_t sample) {
        while (m_written < std::min(sample, GetLength())) WriteBlock();
    }

private:
    void WriteBlock() {
        const AVCodecContext& encoder = m_muxer.GetEncoder(m_track);
        // An encoder with a fixed frame size has to get just that many samples, except in the last
        // frame. Plain samples have no such size and report 0. For them 2500 samples go out as
        // 1024, 1024 and 452.
        const size_t count =
            std::min<size_t>(encoder.frame_size ? encoder.frame_size : kPcmBlockSamples, GetLength() - m_written);
        const AvPtr<AVFrame> frame(av_frame_alloc());
        frame->format = encoder.sample_fmt;
        frame->ch_layout = encoder.ch_layout;
        frame->nb_samples = static_cast<int>(count);
        frame->pts = static_cast<int64_t>(m_written);
        // Allocates by the format, layout and sample count, which must be set by now.
        Check(av_frame_get_buffer(frame.get(), 0), "make a frame");
        for (size_t channel = 0; channel < m_channels.size(); ++channel) {
            // A sample of 1 becomes 32767 and -1 becomes -32767, rounded to the nearest step.
            std::ranges::transform(m_channels[channel]->GetSamples().subspan(m_written, count),
                                   reinterpret_cast<int16_t*>(frame->data[channel]),
                                   [](float sample) { return static_cast<int16_t>(std::lrint(sample * INT16_MAX)); });
        }
        m_muxer.Write(m_track, frame.get());
        m_written += count;
    }

    CMuxer& m_muxer;
    std::vector<const CSignal*> m_channels;
    int m_track = 0;
    size_t m_written = 0;
};

// Turns RGB pictures into MPEG-4 frames. Each picture must have the size given to the constructor,
// for which the scaler and the encoder are set up.
class CVideoTrack {
public:
    CVideoTrack(CMuxer& muxer, int width, int height, int framesPerSecond)
        : m_muxer(muxer),
          m_scaler(sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P,
                                  SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr)) {
        // The encoder's pixel format stores one colour sample for every 2 x 2 pixels, so both
        // sides have to be even.
        Require(m_scaler && width % 2 == 0 && height % 2 == 0, "A movie can't be %d x %d", width, height);
        m_track = muxer.AddTrack(AV_CODEC_ID_MPEG4, [&](AVCodecContext& encoder) {
            encoder.width = width;
            encoder.height = height;
            encoder.pix_fmt = AV_PIX_FMT_YUV420P;
            encoder.time_base = {1, framesPerSecond};
            // Asks for a constant quantiser in place of a bit rate; Write sets it in each frame's
            // quality.
            encoder.flags |= AV_CODEC_FLAG_QSCALE;
        });
    }

    // `brightness` has to be between 0 and 1, as a product above 255 wouldn't fit into a byte.
    void Write(const CCanvas& picture, float brightness) {
        const AvPtr<AVFrame> frame(av_frame_alloc());
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = picture.GetWidth();
        frame->height = picture.GetHeight();
        frame->pts = m_written++;
        // The encoder expects the quantiser in its finer lambda units.
        frame->quality = kVideoQuantiser * FF_QP2LAMBDA;
        Check(av_frame_get_buffer(frame.get(), 0), "make a frame");

        const int stride = 3 * frame->width;
        // The spare bytes at the end are for vector code that may read past the last pixel. The
        // buffer is kept from frame to frame.
        m_rgb.resize(stride * frame->height + AV_INPUT_BUFFER_PADDING_SIZE);
        uint8_t* out = m_rgb.data();
        for (int y = 0; y < frame->height; ++y) {
            for (int x = 0; x < frame->width; ++x) {
                const Color color = picture.GetPixel(x, y);
                for (const uint8_t part : {color.r, color.g, color.b}) *out++ = static_cast<uint8_t>(part * brightness);
            }
        }
        // Packed RGB has a single plane; the other entries stay null.
        const uint8_t* planes[AV_NUM_DATA_POINTERS] = {m_rgb.data()};
        const int strides[AV_NUM_DATA_POINTERS] = {stride};
        Check(sws_scale(m_scaler.get(), planes, strides, 0, frame->height, frame->data, frame->linesize), "convert");
        m_muxer.Write(m_track, frame.get());
    }

private:
    CMuxer& m_muxer;
    AvPtr<SwsContext> m_scaler;
    Bytes m_rgb;
    int m_track = 0;
    int64_t m_written = 0;
};

Bytes EncodeSound(const char* container, AVCodecID codec, std::vector<const CSignal*> channels) {
    CMuxer muxer(container);
    CSoundTrack sound(muxer, codec, std::move(channels));
    muxer.Begin();
    sound.WriteUntil(sound.GetLength());
    return muxer.Finish();
}

}  // namespace

Bytes EncodeWav(const CSignal& sound) {
    return EncodeSound("wav", AV_CODEC_ID_PCM_S16LE, {&sound});
}

Bytes EncodeMp3(const CSignal& sound) {
    return EncodeSound("mp3", AV_CODEC_ID_MP3, {&sound});
}

Bytes EncodeMp3(const StereoSignal& sound) {
    // The order of the pointers is the order of the channels, left first.
    return EncodeSound("mp3", AV_CODEC_ID_MP3, {&sound.left, &sound.right});
}

Bytes EncodeMovie(const MovieRecipe& recipe) {
    const auto rate = static_cast<float>(recipe.framesPerSecond);
    const int frameCount = static_cast<int>(std::lround(recipe.seconds * rate));
    // Cut or lengthened to the movie's duration, so that both tracks end together. The copy has to
    // live until Finish, as the sound track only points to it.
    const CSignal samples = CSignal(recipe.sound).Resize(recipe.seconds);

    CMuxer muxer("avi");
    CVideoTrack video(muxer, recipe.backdrop.GetWidth(), recipe.backdrop.GetHeight(), recipe.framesPerSecond);
    CSoundTrack sound(muxer, AV_CODEC_ID_PCM_S16LE, {&samples});
    muxer.Begin();
    CCanvas picture = recipe.backdrop;
    for (int frame = 0; frame < frameCount; ++frame) {
        // Every frame starts from the bare backdrop, so `paint` draws a moment from its time alone
        // and leaves no traces in the next.
        picture = recipe.backdrop;
        if (recipe.paint) recipe.paint(picture, static_cast<float>(frame) / rate);
        const float fromEdge = static_cast<float>(std::min(frame, frameCount - 1 - frame)) / rate;
        // Fades in and out by the distance to the nearer end. At 10 frames a second and a fade of
        // 1 second, frame 0 is black, frame 3 has 0.3, and the last frame is black again. A fade
        // of 0 never gets to the division.
        video.Write(picture, fromEdge < recipe.fadeSeconds ? fromEdge / recipe.fadeSeconds : 1);
        // Keeps the sound level with the picture, so that the packets of both lie close together
        // in the file. With 10000 samples and 10 frames, the first frame asks for 1000 and the
        // last for all 10000, so nothing is left over.
        sound.WriteUntil(sound.GetLength() * (frame + 1) / frameCount);
    }
    return muxer.Finish();
}

}  // namespace datagen
