/// A container file, split into the packets of its tracks. The sound and the movie decoders share it.
#pragma once

#include <memory>

#include "platform/os/memory_shortage.h"
#include "platform/sound/av_handles.h"
#include "platform/sound/byte_source.h"

namespace platform {

class CMediaFile {
public:
    /// `containers` lists the accepted ones by their names in FFmpeg, with commas; the content decides among several.
    /// Null when the file is none of them. `source` must outlive the result.
    static std::unique_ptr<CMediaFile> Open(IByteSource& source, const char* containers);
    CMediaFile(const CMediaFile&) = delete;
    CMediaFile& operator=(const CMediaFile&) = delete;
    ~CMediaFile();

    /// The first track of that kind, or null. From now on only its packets are read.
    const AVStream* SelectTrack(AVMediaType kind);
    /// Takes the selected track's codec from the header. Otherwise a container that may hold something other than it
    /// says (PCM in WAV) has its first packets probed against every codec, which costs more than decoding them.
    void TrustHeader();
    /// Null at the end of the file, or where it is damaged.
    AvPtr<AVPacket> ReadPacket();
    /// True when the file's first bytes count more than the file holds, as a RIFF file (WAV, AVI) cut short has them.
    [[nodiscard]] bool IsShorterThanHeaderSays() const;

private:
    explicit CMediaFile(IByteSource& source) : m_source(source) {}

    static int Read(void* self, uint8_t* bytes, int count);
    static int64_t Seek(void* self, int64_t offset, int origin);

    IByteSource& m_source;
    int64_t m_position = 0;
    AvPtr<AVIOContext> m_io;
    AVFormatContext* m_format = nullptr;
    int m_track = -1;
};

/// Null when there is no decoder for the track.
AvPtr<AVCodecContext> OpenDecoder(const AVStream& track);

/// The library's answer, a refusal of memory among them noted (see `NoteMemoryShortage`).
inline int NoteShortage(int result) {
    if (result == AVERROR(ENOMEM)) NoteMemoryShortage();
    return result;
}
/// What the library made, its failure to make it noted as a refusal of memory: it has no other reason.
template <class T>
T* NoteShortage(T* made) {
    if (!made) NoteMemoryShortage();
    return made;
}

/// Feeds `decoder` from `nextPacket()`, which answers null at the end, until `frame` is filled. False at the end and at
/// the first damage.
template <class NextPacket>
[[nodiscard]] bool DecodeFrame(AVCodecContext& decoder, AVFrame& frame, NextPacket nextPacket) {
    int result = 0;
    while ((result = NoteShortage(avcodec_receive_frame(&decoder, &frame))) == AVERROR(EAGAIN)) {
        if (NoteShortage(avcodec_send_packet(&decoder, nextPacket())) < 0) return false;
    }
    return result == 0;
}

}  // namespace platform
