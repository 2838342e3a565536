/*
 * Reads and writes the nested chunks that resource files consist of, each a header of type, size
 * and version stamp followed by a body. Readers find a header, confine themselves to its body and
 * leave the stream behind it; writers open a scope that fills in the size when it closes. Failures
 * go two ways: the stream itself stays failed, and thread-local state keeps the first error code
 * and a description of the first damaged chunk until someone takes them. Damage is also counted,
 * so that a walk over many chunks can tell whether anything nested inside one was broken.
 */
#include "engine/resource/chunks/chunk_stream.h"

#include <algorithm>
#include <utility>

#include "engine/core/io/stream_manager.h"
#include "engine/core/io/text.h"
#include "platform/os/file_system.h"

namespace ormo {
namespace {

// Codes with this bit set are reported with plug-in 0, whoever raised them.
constexpr uint32_t kPluginlessErrorBit = 0x80000000;
constexpr uint32_t kVersionBase = 0x30000;
constexpr uint32_t kBuildMask = 0xFFFF;
constexpr uint32_t kRevisionMask = 0x3F;
constexpr uint32_t kReleaseMask = 0x3FF00;

// Per thread, so an error has to be fetched on the thread that did the reading.
thread_local StreamError t_pendingError;
thread_local PluginId t_raiser = kPluginCore;
// Goes up with each damaged chunk and isn't reset when the text is taken, so comparing two
// readings shows whether damage occurred in between.
thread_local uint64_t t_damageCount = 0;
thread_local std::string t_damage;

struct NamedChunk {
    uint32_t type;
    const char* name;
};

// Used just for messages. A type that isn't listed is still reported, by its number alone.
constexpr NamedChunk kChunkNames[] = {
    {kChunkStruct, "struct"},
    {kChunkString, "string"},
    {kChunkExtension, "extension"},
    {kChunkCamera, "camera"},
    {kChunkTexture, "texture"},
    {kChunkMaterial, "material"},
    {kChunkMaterialList, "material list"},
    {kChunkAtomicSector, "atomic sector"},
    {kChunkPlaneSector, "plane sector"},
    {kChunkWorld, "world"},
    {kChunkSpline, "spline"},
    {kChunkMatrix, "matrix"},
    {kChunkFrameList, "frame list"},
    {kChunkGeometry, "geometry"},
    {kChunkClump, "clump"},
    {kChunkLight, "light"},
    {kChunkUnicodeString, "Unicode string"},
    {kChunkAtomic, "atomic"},
    {kChunkNativeTexture, "native texture"},
    {kChunkTextureDictionary, "texture dictionary"},
    {kChunkImage, "image"},
    {kChunkGeometryList, "geometry list"},
    {kChunkAnimation, "animation"},
    {kChunkPiTextureDictionary, "image dictionary"},
    {kChunkParticleData, "particle data"},
    {kChunkUvAnimDictionary, "UV-animation dictionary"},
    {kChunkCollisionTree, "collision tree"},
    {kPluginRights, "right-to-render"},
    {kPluginLevelOfDetail, "level-of-detail"},
    {kPluginLightMap, "lightmap"},
    {kPluginSkin, "skin"},
    {kPluginCollision, "collision"},
    {kPluginHierarchy, "hierarchy"},
    {kPluginMaterialEffects, "material effects"},
    {kPluginParticles, "particle"},
    {kPluginUvAnimation, "UV-animation"},
    {kPluginBinMesh, "bin mesh"},
    {kPluginNativeData, "native data"},
};

/// Fails the stream, and records the damage of the chunk whose header ends at the stream's position: "its skin chunk
/// (0x116) at byte 40 " and `what`.
bool FailChunk(CByteReader& stream, uint32_t type, const std::string& what) {
    const auto named = std::ranges::find(kChunkNames, type, &NamedChunk::type);
    const std::string chunk =
        named != std::end(kChunkNames) ? Format("%s chunk (0x%X)", named->name, type) : Format("chunk 0x%X", type);
    // The first description wins, since later damage is often a consequence of it. The count below
    // rises regardless.
    if (t_damage.empty())
        t_damage =
            Format("its %s at byte %zu %s", chunk.c_str(), stream.GetPosition() - kChunkHeaderSize, what.c_str());
    ++t_damageCount;
    return StreamFail(stream, kErrorEndOfStream);
}

/// Fails the stream, and records the damage, when the chunk whose header ends at the stream's position claims more
/// than the `left` bytes that its parent has after the header.
bool CheckChunkFits(CByteReader& stream, const ChunkHeader& header, uint64_t left) {
    if (header.size <= left) return true;
    return FailChunk(stream, header.type,
                     Format("claims %u bytes, and %llu are left", header.size, static_cast<unsigned long long>(left)));
}

/// A plug-in's data stands only inside an extension. Met among an object's own chunks, it was cut off from the
/// extension that it belongs to, such as by an extension whose size is written too small, and would be lost.
bool IsPluginData(uint32_t type) {
    constexpr uint32_t kFirstPluginChunk = 0x100;
    return type == kPluginRights || type >= kFirstPluginChunk;
}

// Packs version and build into 32 bits. Version 0x36003 with build 0xFFFF gives 0x6000 << 14 =
// 0x18000000 for the release, 3 << 16 = 0x30000 for the revision, and 0x1803FFFF in all.
uint32_t EncodeStamp(const ChunkHeader& header) {
    return ((header.version - kVersionBase) & kReleaseMask) << 14 | (header.version & kRevisionMask) << 16 |
           (header.build & kBuildMask);
}

// Undoes `EncodeStamp`: 0x1803FFFF gives 0x30000 + 0x6000 + 3 = 0x36003 and build 0xFFFF. An old
// stamp such as 0x0310 becomes version 0x31000 with build 0. Nothing is checked here, so callers
// must test the stream or the version before they rely on the result.
ChunkHeader ReadHeaderFields(CByteReader& stream) {
    const uint32_t type = stream.ReadU32();
    const uint32_t size = stream.ReadU32();
    const uint32_t stamp = stream.ReadU32();
    // Old stamps are just the version without its last two digits.
    if (stamp <= kBuildMask) return {type, size, stamp << 8, 0};
    return {type, size, kVersionBase + (stamp >> 14 & kReleaseMask) + (stamp >> 16 & kRevisionMask),
            stamp & kBuildMask};
}

/// After a plug-in has read less than its sub-chunk declares. Some exporters declare bytes that they never write, and
/// then the next chunk, or the end of the file, is right here; otherwise the rest is data that the plug-in doesn't
/// know.
void SkipUnreadRest(CByteReader& stream, size_t end) {
    // A copy, so that peeking neither moves the real stream nor makes it fail when fewer bytes
    // than a header are left.
    CByteReader ahead = stream;
    const bool atNextChunk = ReadHeaderFields(ahead).HasKnownVersion();
    if (!atNextChunk && stream.GetRemaining() > 0) stream.Seek(end);
}

}  // namespace

StreamError GetStreamError() {
    // Taking the error also clears it, which lets the next one be recorded. A second call in a row
    // returns an empty error.
    return std::exchange(t_pendingError, {});
}

void RecordStreamError(StreamErrorCode code, PluginId plugin) {
    // An error that hasn't been fetched yet is kept, as later ones tend to follow from it.
    if (t_pendingError.code != kErrorNone) return;
    // Shared code raises errors as the core; they are attributed to the plug-in whose
    // `CStreamRaiser` is currently in force.
    if (plugin == kPluginCore) plugin = t_raiser;
    t_pendingError = {(code & kPluginlessErrorBit) ? 0 : uint32_t{plugin}, code};
}

// Remembers the previous raiser, so scopes can nest as long as they end in reverse order.
CStreamRaiser::CStreamRaiser(PluginId plugin) : m_outer(std::exchange(t_raiser, plugin)) {}

CStreamRaiser::~CStreamRaiser() {
    t_raiser = m_outer;
}

StreamFailure StreamFail(CByteReader& stream, StreamErrorCode code, PluginId plugin) {
    // The code has to be recorded before the stream is failed. On a stream that had already
    // failed, `StreamCheck` records the end of the stream instead, and the code passed here is
    // dropped.
    if (StreamCheck(stream)) RecordStreamError(code, plugin);
    stream.Fail();
    return {};
}

bool StreamCheck(CByteReader& stream) {
    if (!stream.IsOk()) RecordStreamError(kErrorEndOfStream);
    return stream.IsOk();
}

std::optional<CFileReader> OpenFileAsRwStream(std::string_view name) {
    auto bytes = GetSystemPtr<CStreamManager>()->ReadFile(name);
    if (bytes) return CFileReader(std::move(*bytes));
    RecordStreamError(kErrorOpenFailed);
    return std::nullopt;
}

bool SaveStreamAsFile(std::span<const uint8_t> bytes, std::string_view name) {
    const bool written = platform::ReplaceFile(name, bytes);
    if (!written) RecordStreamError(kErrorWrite);
    return written;
}

std::optional<ChunkHeader> StreamReadChunkHeader(CByteReader& stream) {
    const ChunkHeader header = ReadHeaderFields(stream);
    // The stream is checked first, so that a header cut off by the end of the data isn't judged by
    // its size. On success the stream stands at the first byte of the body.
    if (!StreamCheck(stream) || !CheckChunkFits(stream, header, stream.GetRemaining())) return std::nullopt;
    return header;
}

std::string TakeChunkDamage() {
    return std::exchange(t_damage, {});
}

uint64_t CountChunkDamage() {
    return t_damageCount;
}

CChunkDamageScope::~CChunkDamageScope() {
    // Damage from before the scope takes precedence over what was recorded inside it. If there was
    // none, the inner description stays.
    if (!m_outer.empty()) t_damage = std::move(m_outer);
}

// Replaces the caller's reader with one that ends where the body does, so code that reads through
// `stream` can't run into the next chunk. The full reader is kept for the destructor.
CChunkBody::CChunkBody(CByteReader& stream, const ChunkHeader& header) : m_stream(stream), m_outer(stream) {
    stream = stream.Narrowed(header.size);
}

CChunkBody::~CChunkBody() {
    // The position and state must be copied before the outer reader is put back over them. The
    // outer reader then continues where the body's reader stopped, not at the end of the body, and
    // a failure inside carries over.
    const CByteReader body = m_stream;
    m_stream = m_outer;
    if (!body.IsOk() || !m_stream.Seek(body.GetPosition())) m_stream.Fail();
}

std::optional<ChunkHeader> StreamFindChunk(CByteReader& stream, uint32_t type) {
    while (const auto header = StreamReadChunkHeader(stream)) {
        // Applies just to chunks other than the one sought, so a caller may still look for a
        // plug-in's chunk by its type.
        if (header->type != type && IsPluginData(header->type)) {
            FailChunk(stream, header->type, "stands outside an extension");
            break;
        }
        if (header->type != type) {
            stream.Skip(header->size);
        } else if (header->HasKnownVersion()) {
            return header;
        } else {
            // There is no break here: the stream has now failed, so the next attempt to read a
            // header returns nothing and ends the loop.
            StreamFail(stream, kErrorBadVersion);
        }
    }
    return std::nullopt;
}

void StreamWriteChunkHeader(CByteWriter& stream, const ChunkHeader& header) {
    stream.WriteU32(header.type);
    stream.WriteU32(header.size);
    stream.WriteU32(EncodeStamp(header));
}

// The body's start is computed before the header is written, while the writer's size is still the
// header's position. The size field is a placeholder until the destructor runs.
CChunkScope::CChunkScope(CByteWriter& stream, uint32_t type)
    : m_stream(stream), m_bodyStart(stream.GetSize() + kChunkHeaderSize) {
    StreamWriteChunkHeader(stream, {.type = type});
}

CChunkScope::~CChunkScope() {
    // The size field follows the type. With a body that starts at 112, the header is at 100 and
    // the size at 104. Nested scopes close first, so their bytes are part of the outer size.
    const size_t sizeField = m_bodyStart - kChunkHeaderSize + sizeof(ChunkHeader::type);
    m_stream.Patch(sizeField, static_cast<uint32_t>(m_stream.GetSize() - m_bodyStart));
}

CRecord::CRecord(CByteReader& stream, uint32_t declaredSize) {
    // The stream moves by the full declared size, even if the record is longer than the `kMaxSize`
    // bytes that are kept.
    const auto bytes = stream.ReadBytes(declaredSize);
    m_storedSize = std::min(bytes.size(), kMaxSize);
    std::copy_n(bytes.begin(), m_storedSize, m_storage.begin());
    // The reader covers the whole storage and not just the bytes copied, so a field beyond the end
    // of a short record can still be read without failing.
    CByteReader::operator=(CByteReader(m_storage));
}

// If no struct chunk is found, the failure shows on `stream`. The record is a reader of its own,
// so callers have to check the stream.
CRecord::CRecord(CByteReader& stream)
    : CRecord(stream, StreamFindChunk(stream, kChunkStruct).value_or(ChunkHeader{}).size) {}

std::string StreamReadString(CByteReader& stream) {
    while (const auto header = StreamReadChunkHeader(stream)) {
        if (!header->HasKnownVersion()) {
            StreamFail(stream, kErrorBadVersion);
            break;
        }
        // Takes the whole body out of the stream at once, so a chunk of another type is already
        // skipped when the loop continues.
        CByteReader body = stream.ReadBlock(header->size);
        if (header->type == kChunkString) return std::string(body.ReadText(body.GetSize()));
        if (header->type != kChunkUnicodeString) continue;

        // Of each 16-bit unit just the low byte is kept, so 0x0041 becomes 'A'. A zero ends the
        // text.
        std::string text;
        while (const auto lowByte = static_cast<char>(body.ReadU16())) text += lowByte;
        return text;
    }
    return {};
}

void StreamWriteString(CByteWriter& stream, std::string_view text) {
    const CChunkScope chunk(stream, kChunkString);
    // Rounds up to a multiple of four with at least one byte to spare: 3 characters take 4 bytes,
    // and 4 take 8.
    stream.WriteText(text, (text.size() + 4) & ~size_t{3});
}

bool StreamReadExtension(CByteReader& stream, std::initializer_list<StreamPlugin> plugins) {
    const auto header = StreamFindChunk(stream, kChunkExtension);
    if (!header) return false;
    const CChunkBody extension(stream, *header);
    // Counted by what the sub-chunks declare, which some exporters never write whole.
    uint64_t remaining = header->size;
    while (remaining > 0) {
        const auto part = StreamReadChunkHeader(stream);
        if (!part) return false;
        // Must come before the subtraction below, which is unsigned and would wrap to a huge
        // allowance.
        if (remaining < kChunkHeaderSize) return StreamFail(stream);
        if (!CheckChunkFits(stream, *part, remaining - kChunkHeaderSize)) return false;
        // With 40 bytes declared, a part of 16 leaves 40 - 16 - 12 = 12, just enough for one more
        // empty part.
        remaining -= part->size + kChunkHeaderSize;

        const size_t start = stream.GetPosition();
        const auto plugin = std::ranges::find(plugins, part->type, &StreamPlugin::id);
        if (plugin != plugins.end()) {
            // Confines the plug-in to its own part, and ends with this block so that the position
            // can be compared on the outer stream.
            const CChunkBody body(stream, *part);
            plugin->read(part->size);
        }
        // Covers a part that no plug-in claims as well as one whose plug-in read nothing. Either
        // way the declared size is trusted, without looking for a header here.
        if (stream.GetPosition() == start) {
            stream.Skip(part->size);
        } else if (stream.GetPosition() < start + part->size) {
            SkipUnreadRest(stream, start + part->size);
        }
    }
    return StreamCheck(stream);
}

void StreamWriteEmptyExtension(CByteWriter& stream) {
    StreamWriteChunkHeader(stream, {.type = kChunkExtension});
}

void WalkChunks(CByteReader& stream, const std::function<bool(const ChunkHeader&)>& visit) {
    // A tail shorter than a header ends the walk without an error.
    while (stream.GetRemaining() >= kChunkHeaderSize) {
        const ChunkHeader header = ReadHeaderFields(stream);
        if (!CheckChunkFits(stream, header, stream.GetRemaining())) return;
        const CByteReader atBody = stream;
        const uint64_t damageBefore = CountChunkDamage();
        bool read = false;
        {
            // The inner block matters: the body's destructor must restore the full reader before
            // the stream is examined or moved below.
            const CChunkBody body(stream, header);
            read = visit(header);
        }
        // A file that is damaged anywhere is damaged: what was read of it may rest on what the damage hides.
        if (CountChunkDamage() != damageBefore) {
            stream.Fail();
            return;
        }
        if (read && stream.IsOk()) {
            const size_t end = atBody.GetPosition() + header.size;
            if (stream.GetPosition() < end) SkipUnreadRest(stream, end);
        } else {
            // The visitor declined the chunk, or failed without recording damage. Going back to
            // the copy also drops that failure, so the walk resumes at the next chunk.
            stream = atBody;
            stream.Skip(header.size);
        }
    }
}

}  // namespace ormo
