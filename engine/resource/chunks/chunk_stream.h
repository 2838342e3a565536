/// The container of worlds, models, animations, splines, texture dictionaries and packages: a tree of chunks, each a
/// 12-byte header and a body.
///
/// Files are read whole and parsed with a CByteReader, and built in a CByteWriter. Every `StreamRead...` function
/// starts at its chunk's body, just after the header, and leaves the stream failed when it fails; copy the reader first
/// to be able to go on. Every `StreamWrite...` function writes its chunk's header too.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/io/byte_reader.h"
#include "engine/core/io/byte_writer.h"

namespace ormo {

enum ChunkType : uint32_t {
    kChunkStruct = 0x01,
    kChunkString = 0x02,
    kChunkExtension = 0x03,
    kChunkCamera = 0x05,
    kChunkTexture = 0x06,
    kChunkMaterial = 0x07,
    kChunkMaterialList = 0x08,
    kChunkAtomicSector = 0x09,
    kChunkPlaneSector = 0x0A,
    kChunkWorld = 0x0B,
    kChunkSpline = 0x0C,
    kChunkMatrix = 0x0D,
    kChunkFrameList = 0x0E,
    kChunkGeometry = 0x0F,
    kChunkClump = 0x10,
    kChunkLight = 0x12,
    kChunkUnicodeString = 0x13,
    kChunkAtomic = 0x14,
    kChunkNativeTexture = 0x15,
    kChunkTextureDictionary = 0x16,
    kChunkImage = 0x18,
    kChunkGeometryList = 0x1A,
    kChunkAnimation = 0x1B,
    kChunkPiTextureDictionary = 0x23,
    kChunkParticleData = 0x25,
    kChunkUvAnimDictionary = 0x2B,
    kChunkCollisionTree = 0x2C,
};

/// The types of the sub-chunks of an extension chunk, and the owners of error codes.
enum PluginId : uint32_t {
    kPluginCore = 0x01,
    kPluginWorld = 0x02,
    kPluginRights = 0x1F,
    kPluginSpline = 0x102,
    kPluginLevelOfDetail = 0x112,
    kPluginLightMap = 0x114,
    kPluginSkin = 0x116,
    kPluginCollision = 0x11D,
    kPluginHierarchy = 0x11E,
    kPluginMaterialEffects = 0x120,
    kPluginParticles = 0x130,
    kPluginUvAnimation = 0x135,
    kPluginImageDictionary = 0x1B3,
    kPluginAnimation = 0x1B7,
    kPluginBinMesh = 0x50E,
    kPluginNativeData = 0x510,
};

constexpr uint32_t kChunkHeaderSize = 12;
constexpr uint32_t kOldestChunkVersion = 0x35000;
constexpr uint32_t kChunkVersion = 0x37002;  ///< What writers stamp, and the newest that readers accept.
constexpr uint32_t kChunkBuild = 0x37;

struct ChunkHeader {
    uint32_t type = 0;
    uint32_t size = 0;  ///< Of the body, nested chunks included.
    uint32_t version = kChunkVersion;
    uint32_t build = kChunkBuild;

    [[nodiscard]] bool HasKnownVersion() const { return version >= kOldestChunkVersion && version <= kChunkVersion; }
};

/// Codes below 0x80000000 mean something only together with their plug-in.
enum StreamErrorCode : uint32_t {
    kErrorLeafTooLarge = 1,
    kErrorSplineType = 1,
    kErrorUnknownKeyScheme = 2,
    kErrorEndOfStream = 5,
    kErrorTooManyVertices = 6,
    kErrorTextureNotFound = 22,
    kErrorNone = 0x80000000,
    kErrorOpenFailed = 0x80000002,
    kErrorBadVersion = 0x80000004,
    kErrorImageDepth = 0x80000008,
    kErrorNoMemory = 0x80000013,  ///< Also for counts beyond what any object of the kind can hold.
    kErrorRead = 0x8000001A,      ///< Also for contents that contradict themselves.
    kErrorWrite = 0x8000001C,
};

struct StreamError {
    uint32_t pluginId = 0;
    uint32_t code = kErrorNone;

    [[nodiscard]] bool operator==(const StreamError&) const = default;
};

/// Hands out this thread's pending error and clears it. While one is pending, later ones are dropped.
StreamError GetStreamError();
/// An error raised for the core, as the helpers here raise them, goes to the reader of the innermost CStreamRaiser.
void RecordStreamError(StreamErrorCode code, PluginId plugin = kPluginCore);

/// While it lives, names the reader that this thread's core errors belong to.
class CStreamRaiser {
public:
    explicit CStreamRaiser(PluginId plugin);
    CStreamRaiser(const CStreamRaiser&) = delete;
    CStreamRaiser& operator=(const CStreamRaiser&) = delete;
    ~CStreamRaiser();

private:
    PluginId m_outer;
};

/// Turns into false or null, for `return StreamFail(stream);`.
struct StreamFailure {
    operator bool() const { return false; }
    template <class T>
    operator std::shared_ptr<T>() const {
        return nullptr;
    }
};

/// Fails the stream and records why: the end of the stream when it has already run out, otherwise `code`.
StreamFailure StreamFail(CByteReader& stream, StreamErrorCode code = kErrorRead, PluginId plugin = kPluginCore);

/// Whether everything read so far was there. Records the end of the stream when it wasn't.
[[nodiscard]] bool StreamCheck(CByteReader& stream);

/// A reader that owns the bytes of its file.
class CFileReader : public CByteReader {
public:
    explicit CFileReader(std::vector<uint8_t> bytes) : CByteReader(bytes), m_storage(std::move(bytes)) {}
    CFileReader(CFileReader&&) = default;

private:
    std::vector<uint8_t> m_storage;
};

/// Reads the whole file, from a pack or the disk. Nothing when it can't be read.
std::optional<CFileReader> OpenFileAsRwStream(std::string_view name);
/// Creates or replaces the file; after a failure an earlier one is as it was.
[[nodiscard]] bool SaveStreamAsFile(std::span<const uint8_t> bytes, std::string_view name);

/// Fails, and records the damage (`TakeChunkDamage`), for a chunk that claims more bytes than are left of the stream,
/// which inside a `CChunkBody` is what is left of the chunk around it.
std::optional<ChunkHeader> StreamReadChunkHeader(CByteReader& stream);
/// Skips chunks up to the next one of `type` and stops at its body. Fails when its version is unknown.
std::optional<ChunkHeader> StreamFindChunk(CByteReader& stream, uint32_t type);

/// The first chunk since the last call that claimed more bytes than were left of the chunk around it or of its file,
/// in words for a message ("its texture dictionary chunk (0x16) at byte 40 claims 2147483632 bytes, and 812 are
/// left"), and forgets it. Empty when there was none.
std::string TakeChunkDamage();
/// How many such chunks this thread has met, so that a reader can tell whether what it called met one.
uint64_t CountChunkDamage();

/// Keeps the chunk damage met while it lives apart from what was met before, which it gives back at its end: for a
/// load that other loads may run inside.
class CChunkDamageScope {
public:
    CChunkDamageScope() : m_outer(TakeChunkDamage()) {}
    CChunkDamageScope(const CChunkDamageScope&) = delete;
    CChunkDamageScope& operator=(const CChunkDamageScope&) = delete;
    ~CChunkDamageScope();

private:
    std::string m_outer;
};

/// While it lives, `stream` reaches only to the end of the chunk whose header it has just read, so that each chunk
/// nested in it is held to what is left of this one. Then `stream` reaches as before and goes on where the body's
/// reader left it, or stays failed when that failed.
class CChunkBody {
public:
    CChunkBody(CByteReader& stream, const ChunkHeader& header);
    CChunkBody(const CChunkBody&) = delete;
    CChunkBody& operator=(const CChunkBody&) = delete;
    ~CChunkBody();

private:
    CByteReader& m_stream;
    CByteReader m_outer;
};

/// What `read` makes of the next chunk of `type` (`StreamFindChunk`), read inside its `CChunkBody`; empty when there
/// is none.
template <class Read>
auto StreamReadChunk(CByteReader& stream, uint32_t type, const Read& read) -> decltype(read(stream)) {
    const auto header = StreamFindChunk(stream, type);
    if (!header) return {};
    const CChunkBody body(stream, *header);
    return read(stream);
}
void StreamWriteChunkHeader(CByteWriter& stream, const ChunkHeader& header);

/// A chunk whose body is everything that is written while this object lives.
class CChunkScope {
public:
    CChunkScope(CByteWriter& stream, uint32_t type);
    CChunkScope(const CChunkScope&) = delete;
    CChunkScope& operator=(const CChunkScope&) = delete;
    ~CChunkScope();

private:
    CByteWriter& m_stream;
    size_t m_bodyStart;
};

/// The fixed record of a chunk that may declare another size: what is missing reads as zeros, what is extra is skipped.
class CRecord : public CByteReader {
public:
    static constexpr size_t kMaxSize = 64;

    /// Takes the next `declaredSize` bytes of `stream`. A failed stream gives all zeros.
    CRecord(CByteReader& stream, uint32_t declaredSize);
    /// Finds the next struct chunk and takes its body.
    explicit CRecord(CByteReader& stream);
    CRecord(const CRecord&) = delete;
    CRecord& operator=(const CRecord&) = delete;

    /// The next field, or `fallback` when the file's record ends before it.
    template <Scalar T>
    T ReadOr(T fallback) {
        const T value = Read<T>();
        return GetPosition() <= m_storedSize ? value : fallback;
    }

private:
    std::array<uint8_t, kMaxSize> m_storage{};
    size_t m_storedSize = 0;
};

/// Skips to the next string chunk, of 8 or 16 bits a character, and reads it. Empty when the stream fails.
std::string StreamReadString(CByteReader& stream);
void StreamWriteString(CByteWriter& stream, std::string_view text);

/// How one kind of object reads one kind of sub-chunk of its extension chunk. It reports a failure through the stream.
struct StreamPlugin {
    PluginId id;
    std::function<void(uint32_t size)> read;
};

/// Finds the extension chunk that ends every object and hands each sub-chunk to its plug-in; others are skipped.
/// To write one, open a CChunkScope and call the plug-ins' writers, which write nothing when there is nothing to say.
bool StreamReadExtension(CByteReader& stream, std::initializer_list<StreamPlugin> plugins = {});
void StreamWriteEmptyExtension(CByteWriter& stream);

/// Calls `visit` at the body of each top-level chunk, until the stream ends. `visit` answers whether it has read the
/// chunk; after one that it ignored or failed to read, the walk goes on at that chunk's declared end. A chunk that
/// declares more bytes than the file holds after its header is damage, and so is one nested in it that claims more
/// than is left of its own parent: the walk fails the stream there. `visit` reads inside the chunk's `CChunkBody`.
void WalkChunks(CByteReader& stream, const std::function<bool(const ChunkHeader&)>& visit);

}  // namespace ormo
