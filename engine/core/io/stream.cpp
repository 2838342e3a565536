/*
 * Builds sequential reading and seeking on two calls that a subclass supplies, ReadAt and GetSize.
 * Read and MoveTo are the only places that change the position; ReadSeq reads through Read, and
 * ReadLine measures a line ahead before it calls ReadSeq. A layered stream passes its reads on to
 * its source and counts as empty without one.
 */
#include "engine/core/io/stream.h"

#include <algorithm>
#include <array>

namespace ormo {

std::optional<std::vector<uint8_t>> ReadToEnd(IStream& stream) {
    const uint32_t count = stream.GetSize() - stream.GetPosition();
    std::vector<uint8_t> bytes(count);
    if (stream.Read(bytes.data(), 1, count) != count) return std::nullopt;
    return bytes;
}

// Asking for 100 bytes with 40 left reads the 40, empties the sequence and returns false, with the
// position now at the end. At the end of the stream the sequence is not touched.
bool CStream::ReadSeq(IByteSeq* bytes, uint32_t count) {
    if (!bytes || GetRemaining() == 0) return false;
    // The count often comes from the file itself, so it must not size anything unchecked.
    const uint32_t available = std::min(count, GetRemaining());
    bytes->Resize(available);
    if (bytes->GetSize() != available) return false;
    const bool whole = Read(bytes->Lock(), 1, available) == count;
    bytes->Unlock();
    if (!whole) bytes->Resize(0);
    return whole;
}

uint32_t CStream::Read(void* destination, uint32_t size, uint32_t count) {
    // The product is taken in 64 bits so that it cannot wrap. A size of 0 makes it 0 and returns
    // before the division below.
    const size_t wanted = std::min<uint64_t>(uint64_t{size} * count, GetRemaining());
    if (!destination || wanted == 0) return 0;
    const uint32_t delivered = ReadAt(m_uPosition, {static_cast<uint8_t*>(destination), wanted});
    m_uPosition += delivered;
    // Counts whole elements, while the position counts bytes: 10 bytes left, read as three
    // elements of 4, return 2 and advance by 10.
    return delivered / size;
}

// The line keeps its line feed. Scanning with ReadAt leaves the position at the start of the line,
// where ReadSeq needs it.
bool CStream::ReadLine(IByteSeq* line) {
    std::array<uint8_t, 256> chunk;
    uint32_t length = 0;
    for (bool ended = false; !ended;) {
        const std::span read = std::span(chunk).first(ReadAt(m_uPosition + length, chunk));
        const auto lineFeed = std::ranges::find(read, '\n');
        const bool found = lineFeed != read.end();
        length += static_cast<uint32_t>(lineFeed - read.begin()) + (found ? 1 : 0);
        ended = found || read.size() < chunk.size();
    }
    return length > 0 && ReadSeq(line, length);
}

bool CStream::Seek(uint32_t offset, SeekOrigin origin) {
    return MoveTo(GetSeekTarget(offset, origin));
}

bool CStream::SeekSigned(int32_t offset, SeekOrigin origin) {
    return MoveTo(GetSeekTarget(offset, origin));
}

std::span<uint8_t> CStream::ClipToSize(uint32_t position, std::span<uint8_t> destination) const {
    const uint32_t size = GetSize();
    // Limiting the position to the size keeps the unsigned difference from wrapping; a position
    // past the end gives an empty span.
    return destination.first(std::min<size_t>(destination.size(), size - std::min(position, size)));
}

std::optional<int64_t> CStream::GetSeekTarget(int64_t offset, SeekOrigin origin) const {
    switch (origin) {
        case kSeekStart: return offset;
        case kSeekCurrent: return m_uPosition + offset;
        // The offset is added, so the unsigned Seek can reach only the end itself from here; going
        // back takes SeekSigned.
        case kSeekEnd: return GetSize() + offset;
    }
    return std::nullopt;
}

bool CStream::MoveTo(std::optional<int64_t> target) {
    if (!target || *target < 0 || *target > GetSize()) return false;
    m_uPosition = static_cast<uint32_t>(*target);
    return true;
}

void CLayeredStream::SetSource(IStream* source) {
    m_pSource = source;
    // Position 0 is in every stream.
    (void)MoveTo(0);
}

uint32_t CLayeredStream::ReadSource(uint32_t position, std::span<uint8_t> destination) {
    return m_pSource ? m_pSource->ReadAt(position, destination) : 0;
}

}  // namespace ormo
