/*
 * Serves reads by position from bytes held in memory, going to an attached source for the rest.
 * The page cache and the window keep the source's own positions and share CopyHeld, which answers
 * 0 when the held range misses the position, so the caller knows what is still to be fetched. The
 * entry view adds its offset to each position before it asks its source.
 */
#include "engine/core/io/layered_streams.h"

#include <algorithm>

namespace ormo {
namespace {

bool Holds(ByteRange held, uint32_t position) {
    return position >= held.offset && position < held.GetEnd();
}

/// Copies what `buffer`, which holds the range `held`, has from `position` on. Answers the number of bytes.
uint32_t CopyHeld(std::span<const uint8_t> buffer, ByteRange held, uint32_t position, std::span<uint8_t> destination) {
    if (!Holds(held, position)) return 0;
    const size_t count = std::min<size_t>(destination.size(), held.GetEnd() - position);
    std::ranges::copy(buffer.subspan(position - held.offset, count), destination.begin());
    return static_cast<uint32_t>(count);
}

}  // namespace

bool CCachedStream::Attach(IStream* source, uint32_t pageSize) {
    if (!source || pageSize == 0) return false;
    SetSource(source);
    m_page.resize(pageSize);
    m_cached = {};
    return true;
}

uint32_t CCachedStream::ReadAt(uint32_t position, std::span<uint8_t> destination) {
    destination = ClipToSize(position, destination);
    uint32_t done = CopyHeld(m_page, m_cached, position, destination);
    // An empty request ends here too; at position 0 the - 1 below would wrap for it.
    if (done == destination.size()) return done;
    // Only the page of the last byte is worth keeping; anything before it goes straight to the caller.
    const auto pageSize = static_cast<uint32_t>(m_page.size());
    // With pages of 4096, 5000 bytes at 4000 end at byte 8999, on the page at 8192: 4192 bytes are
    // read directly and 808 come from the page.
    const uint32_t lastByte = position + static_cast<uint32_t>(destination.size()) - 1;
    const uint32_t lastPage = lastByte - lastByte % pageSize;
    if (position + done < lastPage) {
        done += ReadSource(position + done, destination.subspan(done, lastPage - position - done));
    }
    if (!Holds(m_cached, lastByte)) m_cached = {lastPage, ReadSource(lastPage, m_page)};
    // After a short direct read this position lies before the held page, so nothing is added and
    // the count covers no gap.
    return done + CopyHeld(m_page, m_cached, position + done, destination.subspan(done));
}

bool BufferedStream::Attach(IStream* source, uint32_t size, uint32_t start) {
    constexpr size_t kGranule = 64;
    const std::scoped_lock lock(m_mutex);
    if (!source || size == 0 || start >= source->GetSize() || m_bNoRefill) return false;
    SetSource(source);
    // Inside the source: checked above.
    (void)MoveTo(start);
    const size_t useful = std::min(size, source->GetSize() - start);
    // 100 useful bytes make a window of 128.
    m_window.resize((useful + kGranule - 1) / kGranule * kGranule);
    // A window placed past 0 is fixed from here on, so a range that Covers accepted stays inside
    // it.
    m_bNoRefill = start != 0;
    return Fill(start);
}

bool BufferedStream::Covers(ByteRange range) const {
    const std::scoped_lock lock(m_mutex);
    return range.offset >= m_held.offset && range.GetEnd() <= m_held.GetEnd();
}

uint32_t BufferedStream::ReadAt(uint32_t position, std::span<uint8_t> destination) {
    const std::scoped_lock lock(m_mutex);
    destination = ClipToSize(position, destination);
    uint32_t done = 0;
    // A 128-byte window at 0 serves 200 bytes at 100 as 28 + 128 + 44, refilling at 128 and at
    // 256.
    do {
        done += CopyHeld(m_window, m_held, position + done, destination.subspan(done));
    } while (done < destination.size() && !m_bNoRefill && Fill(position + done));
    return done;
}

bool BufferedStream::Fill(uint32_t start) {
    m_held = {start, ReadSource(start, m_window)};
    return m_held.size > 0;
}

bool CMetaFileStream::Attach(IStream* source, ByteRange entry) {
    if (!source || entry.GetEnd() > source->GetSize()) return false;
    m_entry = entry;
    SetSource(source);
    return true;
}

bool CMetaFileStream::ReadSeq(IByteSeq* bytes, uint32_t count) {
    return count <= GetRemaining() && CLayeredStream::ReadSeq(bytes, count);
}

uint32_t CMetaFileStream::Read(void* destination, uint32_t size, uint32_t count) {
    // With 10 bytes left, 5 items of 4 become 2, and the last 2 bytes stay unread.
    return size == 0 ? 0 : CLayeredStream::Read(destination, size, std::min(count, GetRemaining() / size));
}

uint32_t CMetaFileStream::ReadAt(uint32_t position, std::span<uint8_t> destination) {
    return ReadSource(m_entry.offset + position, ClipToSize(position, destination));
}

bool CMetaFileStream::Seek(uint32_t offset, SeekOrigin origin) {
    if (origin == kSeekStart) return MoveTo(offset);
    return MoveTowards(GetSeekTarget(origin == kSeekEnd ? 0 : offset, origin));
}

bool CMetaFileStream::SeekSigned(int32_t offset, SeekOrigin origin) {
    return MoveTowards(GetSeekTarget(offset, origin));
}

bool CMetaFileStream::MoveTowards(std::optional<int64_t> target) {
    // In an entry of 100 bytes, a target of 130 moves to 100 and still answers false.
    return target && MoveTo(std::clamp<int64_t>(*target, 0, GetSize())) && GetPosition() == *target;
}

}  // namespace ormo
