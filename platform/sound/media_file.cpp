#include "platform/sound/media_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>

#include "platform/os/contract.h"

extern "C" {
#include <libavutil/intreadwrite.h>
}

namespace platform {
namespace {

constexpr int kIoBufferSize = 16 * 1024;
/// The most that the library may allocate at once: a 4K picture at 32 bits a pixel takes half of it. A damaged header
/// may declare a chunk of gigabytes, which the library would allocate before it reads a byte of it.
constexpr size_t kMaxAllocation = size_t{64} << 20;

/// Once a process, before the library's first use: quiet, and held to `kMaxAllocation`.
void SetUpLibrary() {
    av_log_set_level(AV_LOG_QUIET);
    av_max_alloc(kMaxAllocation);
}

/// Some containers name further files, which are none of our business.
int RefuseToOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

}  // namespace

std::unique_ptr<CMediaFile> CMediaFile::Open(IByteSource& source, const char* containers) {
    ORMO_CHECK_MSG(containers, "no containers named");
    static std::once_flag setUp;
    std::call_once(setUp, SetUpLibrary);

    std::unique_ptr<CMediaFile> file(new CMediaFile(source));
    auto* buffer = NoteShortage(static_cast<uint8_t*>(av_malloc(kIoBufferSize)));
    if (!buffer) return nullptr;
    file->m_io.reset(NoteShortage(avio_alloc_context(buffer, kIoBufferSize, 0, file.get(), Read, nullptr, Seek)));
    if (!file->m_io) {
        av_free(buffer);
        return nullptr;
    }

    AVFormatContext*& format = file->m_format;
    format = NoteShortage(avformat_alloc_context());
    if (!format) return nullptr;
    format->pb = file->m_io.get();
    format->io_open = RefuseToOpen;
    format->format_whitelist = av_strdup(containers);
    const AVInputFormat* only = std::strchr(containers, ',') ? nullptr : av_find_input_format(containers);
    return NoteShortage(avformat_open_input(&format, "", only, nullptr)) == 0 ? std::move(file) : nullptr;
}

CMediaFile::~CMediaFile() {
    avformat_close_input(&m_format);
}

const AVStream* CMediaFile::SelectTrack(AVMediaType kind) {
    const AVStream* selected = nullptr;
    for (AVStream* track : std::span(m_format->streams, m_format->nb_streams)) {
        if (!selected && track->codecpar->codec_type == kind) selected = track;
        track->discard = track == selected ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
    m_track = selected ? selected->index : -1;
    return selected;
}

void CMediaFile::TrustHeader() {
    constexpr int64_t kLeastProbeSize = 32;  // bytes; the library's floor, which ends the probe at the first packet
    m_format->probesize = kLeastProbeSize;
}

bool CMediaFile::IsShorterThanHeaderSays() const {
    // "RIFF", then the bytes that follow these eight, little-endian.
    constexpr std::string_view kRiffTag = "RIFF";
    constexpr size_t kHeaderSize = 8;
    uint8_t header[kHeaderSize] = {};
    if (m_source.ReadAt(0, header) < kHeaderSize || !std::equal(kRiffTag.begin(), kRiffTag.end(), header)) return false;
    return uint64_t{AV_RL32(header + kRiffTag.size())} + kHeaderSize > m_source.GetSize();
}

AvPtr<AVPacket> CMediaFile::ReadPacket() {
    AvPtr<AVPacket> packet(NoteShortage(av_packet_alloc()));
    while (packet && NoteShortage(av_read_frame(m_format, packet.get())) == 0) {
        if (packet->stream_index == m_track && packet->size > 0) return packet;
        av_packet_unref(packet.get());
    }
    return nullptr;
}

int CMediaFile::Read(void* self, uint8_t* bytes, int count) {
    CMediaFile& file = *static_cast<CMediaFile*>(self);
    const auto read = static_cast<int>(file.m_source.ReadAt(file.m_position, std::span(bytes, count)));
    file.m_position += read;
    return read > 0 ? read : AVERROR_EOF;
}

int64_t CMediaFile::Seek(void* self, int64_t offset, int origin) {
    CMediaFile& file = *static_cast<CMediaFile*>(self);
    const auto size = static_cast<int64_t>(file.m_source.GetSize());
    if (origin & AVSEEK_SIZE) return size;

    origin &= ~AVSEEK_FORCE;
    const int64_t base = origin == SEEK_CUR ? file.m_position : origin == SEEK_END ? size : 0;
    if (offset < -base || offset > size - base) return AVERROR(EINVAL);
    return file.m_position = base + offset;
}

AvPtr<AVCodecContext> OpenDecoder(const AVStream& track) {
    const AVCodec* codec = avcodec_find_decoder(track.codecpar->codec_id);
    AvPtr<AVCodecContext> decoder(codec ? NoteShortage(avcodec_alloc_context3(codec)) : nullptr);
    if (!decoder || NoteShortage(avcodec_parameters_to_context(decoder.get(), track.codecpar)) < 0) return nullptr;
    decoder->pkt_timebase = track.time_base;
    return NoteShortage(avcodec_open2(decoder.get(), codec, nullptr)) == 0 ? std::move(decoder) : nullptr;
}

}  // namespace platform
