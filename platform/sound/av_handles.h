/// FFmpeg's headers, and its objects as owning pointers.
#pragma once

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform {

// One deleter for all these types: the pointer's type selects the overload. FFmpeg's functions
// that take a pointer's address, to null it, get that of the parameter, a mere copy.
struct AvDeleter {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
    void operator()(AVFormatContext* format) const { avformat_free_context(format); }
    void operator()(AVIOContext* io) const {
        // `avio_context_free` leaves the buffer alone, so it goes first. It is taken from the
        // context because the library may have replaced the one it was given.
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

template <class T>
using AvPtr = std::unique_ptr<T, AvDeleter>;

}  // namespace platform
