/*
 * Turns vertex and index buffers laid out for a graphics device into plain triangles and attribute
 * arrays. ReadNativeGeometry parses the chunk into counts, element descriptions and spans;
 * DecodeNativeGeometry later combines these with the owner's mesh layout. Decoding resolves the
 * triangles, creates a geometry of that size and then fills it one vertex element at a time. The
 * spans refer to the stream's bytes, which must therefore outlive the decoding. Parse errors fail
 * the stream, while contradictions found in decoding give null.
 */
#include "engine/resource/chunks/native_geometry.h"

#include <algorithm>

#include "engine/resource/chunks/chunk_fields.h"
#include "platform/kit/geometry.h"

namespace ormo {
namespace {

// Two 16-bit fields and four single bytes, which is exactly what ReadElement consumes.
constexpr size_t kElementSize = 8;
constexpr uint16_t kEndOfElements = 0xFF;  // As a buffer number.

/// The words of the instancing record that matter here. Those that were pointers only say whether there is one.
enum HeadWord { kHeadMeshCount = 1, kHeadIndexBuffer = 2, kHeadIndexCount = 14, kHeadVertexCount = 15, kHeadWords };
enum MeshWord { kMeshIndexCount = 0, kMeshFirstVertex = 1, kMeshMaterial = 2, kMeshWords = 9 };
enum BufferWord { kBufferPresent = 0, kBufferStride = 2, kBufferWords = 4 };

enum Usage : uint8_t { kUsagePosition = 0, kUsageNormal = 3, kUsageTexCoord = 5, kUsageColor = 10 };
// ReadValue relies on the order: a float type holds one float more than its number, and the short
// types from kShort2Normalised on are scaled.
enum ElementType : uint8_t {
    kFloat1 = 0,
    kFloat4 = 3,
    kColorBgra = 4,
    kShort2 = 6,
    kShort4 = 7,
    kShort2Normalised = 9,
    kShort4Normalised = 10,
};

template <size_t Count>
std::array<uint32_t, Count> ReadWords(CByteReader& stream) {
    std::array<uint32_t, Count> words{};
    stream.ReadArray<uint32_t>(words);
    return words;
}

NativeGeometry::Element ReadElement(CByteReader& stream) {
    // Braces evaluate these reads from left to right, which the order in the file needs; function
    // arguments in parentheses would not promise that.
    NativeGeometry::Element element{stream.ReadU16(), stream.ReadU16(), stream.ReadU8()};
    stream.Skip(1);  // The tessellation method.
    element.usage = stream.ReadU8();
    element.usageIndex = stream.ReadU8();
    return element;
}

/// Fails `vertex` for a type that no attribute of ours is stored in.
kit::Vec4 ReadValue(CByteReader& vertex, uint8_t type) {
    // Components that the type doesn't store stay 0.
    kit::Vec4 value(0.0f);
    if (type <= kFloat4) {
        for (int i = 0; i <= type - kFloat1; ++i) value[i] = vertex.ReadFloat();
    } else if (type == kShort2 || type == kShort4 || type == kShort2Normalised || type == kShort4Normalised) {
        const int count = type == kShort2 || type == kShort2Normalised ? 2 : 4;
        // A normalised short of 32767 becomes 1.0 and one of 16384 about 0.5; a plain short of 5
        // becomes 5.0.
        const float unit = type >= kShort2Normalised ? INT16_MAX : 1.0f;
        for (int i = 0; i < count; ++i) value[i] = vertex.Read<int16_t>() / unit;
    } else {
        vertex.Fail();
    }
    return value;
}

// Attributes other than colours pass through a four-component value, from which their own type is
// built, so the stored type and the target may differ in size.
template <class Attribute>
void ReadAttribute(CByteReader& vertex, uint8_t type, Attribute& attribute) {
    attribute = Attribute(ReadValue(vertex, type));
}

// Overload resolution prefers this to the template for colours, which are packed into one word
// instead of separate components.
void ReadAttribute(CByteReader& vertex, uint8_t type, kit::Color& color) {
    if (type != kColorBgra) vertex.Fail();
    color = kit::Color::FromArgb(vertex.ReadU32());
}

/// `attributes` is empty when the geometry's format has no use for the element.
template <class Attribute>
bool DecodeAttributes(const NativeGeometry& native, const NativeGeometry::Element& element,
                      std::span<Attribute> attributes) {
    if (element.buffer >= native.buffers.size()) return false;
    const NativeGeometry::VertexBuffer& buffer = native.buffers[element.buffer];
    CByteReader vertices(buffer.bytes);
    for (Attribute& attribute : attributes) {
        // With a stride of 24 and an offset of 12, vertex 2 is read at 2 * 24 + 12 = 60. The
        // reader is confined to one vertex, so an element that reaches past the stride fails
        // instead of taking bytes of the next vertex.
        CByteReader vertex = vertices.ReadBlock(buffer.stride);
        vertex.Skip(element.offset);
        ReadAttribute(vertex, element.type, attribute);
        if (!vertex.IsOk()) return false;
    }
    return true;
}

bool DecodeElement(const NativeGeometry& native, const NativeGeometry::Element& element, kit::CGeometry& geometry) {
    if (element.usage == kUsageTexCoord) {
        return DecodeAttributes(native, element, geometry.GetTexCoords(element.usageIndex));
    }
    // For texture coordinates the usage index picks the set. For other usages a second one, such
    // as a second colour, is skipped without an error.
    if (element.usageIndex != 0) return true;
    switch (element.usage) {
        case kUsagePosition: return DecodeAttributes(native, element, geometry.GetPositions());
        case kUsageNormal: return DecodeAttributes(native, element, geometry.GetNormals());
        case kUsageColor: return DecodeAttributes(native, element, geometry.GetPrelight());
        default: return true;
    }
}

void AppendTriangles(std::span<const uint16_t> indices, bool strip, uint16_t material,
                     std::vector<kit::Triangle>& triangles) {
    // Written as first + 3 because size() - 3 would wrap round for fewer than three indices. One
    // or two indices left over at the end of a list are ignored.
    for (size_t first = 0; first + 3 <= indices.size(); first += strip ? 1 : 3) {
        kit::Triangle triangle{{indices[first], indices[first + 1], indices[first + 2]}, material};
        auto& [a, b, c] = triangle.vertices;
        // Every other triangle of a strip winds the opposite way, and the swap undoes that: the
        // indices 0, 1, 2, 3 give (0, 1, 2) and (2, 1, 3). Parity follows the position in the
        // strip, so triangles dropped below still count.
        if (strip && first % 2 == 1) std::swap(a, b);
        // Strips are stitched together with triangles that have no area.
        if (a != b && b != c && a != c) triangles.push_back(triangle);
    }
}

std::optional<std::vector<kit::Triangle>> DecodeTriangles(const NativeGeometry& native, const MeshLayout& layout) {
    CByteReader stored(native.indices.value_or(std::span<const uint8_t>()));
    size_t unusedIndices = native.indices ? stored.GetSize() / sizeof(uint16_t) : native.vertexCount;
    std::vector<kit::Triangle> triangles;
    std::vector<uint16_t> indices;
    for (size_t i = 0; i < native.meshes.size(); ++i) {
        const NativeGeometry::Mesh& mesh = native.meshes[i];
        // Counts from the bin-mesh sub-chunk win over the native ones; a mesh beyond their end
        // falls back to its own count.
        const uint32_t indexCount = i < layout.indexCounts.size() ? layout.indexCounts[i] : mesh.indexCount;
        // The meshes draw on one common budget of indices, which also bounds the loop below before
        // it starts. A material of 0xFFFF would be taken for kNoMaterial, and a larger one would
        // be cut by the narrowing to 16 bits.
        if (indexCount > unusedIndices || mesh.material >= kNoMaterial) return std::nullopt;
        unusedIndices -= indexCount;

        indices.clear();
        for (uint32_t position = 0; position < indexCount; ++position) {
            // Indices are relative to their mesh: first vertex 100 and stored index 5 name vertex
            // 105. The sum is made in 64 bits so that a huge first vertex can't wrap round and
            // slip under the limit.
            const uint64_t vertex = uint64_t{mesh.firstVertex} + (native.indices ? stored.ReadU16() : position);
            if (vertex >= native.vertexCount) return std::nullopt;
            indices.push_back(static_cast<uint16_t>(vertex));
        }
        AppendTriangles(indices, layout.strips, static_cast<uint16_t>(mesh.material), triangles);
    }
    return triangles;
}

/// Answers the index count when there is an index buffer.
std::optional<uint32_t> ReadInstancingRecord(CByteReader& stream, NativeGeometry& native) {
    // The record is preceded by its size. Reading it as a block leaves the stream just behind it,
    // however many of its words are used here.
    CByteReader record = stream.ReadBlock(stream.ReadU32());
    const auto head = ReadWords<kHeadWords>(record);
    native.vertexCount = head[kHeadVertexCount];
    // Tested before the mesh list is sized: a mesh takes 9 words, so two of them need 72 bytes
    // left in the record.
    if (!record.CanHold(head[kHeadMeshCount], kMeshWords * sizeof(uint32_t)) ||
        native.vertexCount > kit::CGeometry::kMaxVertices) {
        StreamFail(stream);
        return std::nullopt;
    }
    native.meshes.resize(head[kHeadMeshCount]);
    for (NativeGeometry::Mesh& mesh : native.meshes) {
        const auto words = ReadWords<kMeshWords>(record);
        mesh = {words[kMeshIndexCount], words[kMeshFirstVertex], words[kMeshMaterial]};
    }
    return head[kHeadIndexBuffer] != 0 ? std::optional(head[kHeadIndexCount]) : std::nullopt;
}

}  // namespace

std::optional<NativeGeometry> ReadNativeGeometry(CByteReader& stream) {
    if (!StreamFindChunk(stream, kChunkStruct) || stream.ReadU32() != kNativePlatformId) StreamFail(stream);

    NativeGeometry native;
    const std::optional<uint32_t> indexCount = ReadInstancingRecord(stream, native);
    const uint32_t elementCount = stream.ReadU32();
    native.elements.resize(stream.CanHold(elementCount, kElementSize) ? elementCount : 0);
    for (NativeGeometry::Element& element : native.elements) element = ReadElement(stream);
    // The product is made in 64 bits; in 32 bits, 0x80000000 indices would come to 0 bytes.
    if (indexCount) native.indices = stream.ReadBytes(uint64_t{*indexCount} * sizeof(uint16_t));
    for (NativeGeometry::VertexBuffer& buffer : native.buffers) {
        const auto words = ReadWords<kBufferWords>(stream);
        // An absent buffer still has its four words in the file, but no vertex bytes follow them.
        // Its stride stays 0 and its span empty.
        if (words[kBufferPresent] == 0) continue;
        buffer.stride = words[kBufferStride];
        buffer.bytes = stream.ReadBytes(uint64_t{buffer.stride} * native.vertexCount);
    }
    // Failures on the way here are just marked on the stream; this one check turns them into an
    // empty answer.
    if (!StreamCheck(stream)) return std::nullopt;
    return native;
}

std::shared_ptr<kit::CGeometry> DecodeNativeGeometry(const NativeGeometry& native, const MeshLayout& layout,
                                                     uint32_t format) {
    // Triangles without area are dropped in decoding, so the geometry can't be created until the
    // number that remains is known.
    const auto triangles = DecodeTriangles(native, layout);
    if (!triangles) return nullptr;
    auto geometry = kit::CGeometry::Create(static_cast<int>(native.vertexCount), static_cast<int>(triangles->size()),
                                           format & kPlainFormatMask);
    if (!geometry) return nullptr;

    std::ranges::copy(*triangles, geometry->GetTriangles().begin());
    for (const NativeGeometry::Element& element : native.elements) {
        // Entries behind the end marker are not looked at, whatever they hold.
        if (element.buffer == kEndOfElements) break;
        if (!DecodeElement(native, element, *geometry)) return nullptr;
    }
    return geometry;
}

}  // namespace ormo
