/// Files laid out field by field, without the engine's writers, so that reader and writer can't share a mistake.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace test {

using Bytes = std::vector<uint8_t>;

inline void Put(Bytes& bytes, const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}
inline void Put(Bytes& bytes, std::integral auto word) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint32_t>(word) >> shift);
}
inline void Put(Bytes& bytes, std::floating_point auto real) {
    Put(bytes, std::bit_cast<uint32_t>(static_cast<float>(real)));
}

/// Integers and reals take 32 bits each.
Bytes Fields(const auto&... fields) {
    Bytes bytes;
    (Put(bytes, fields), ...);
    return bytes;
}
inline Bytes Shorts(std::initializer_list<uint16_t> values) {
    Bytes bytes;
    for (const uint16_t value : values) Put(bytes, Bytes{uint8_t(value), uint8_t(value >> 8)});
    return bytes;
}
inline Bytes Zeros(size_t count) {
    return Bytes(count);
}
inline Bytes Name(std::string_view text, size_t size = 32) {
    Bytes bytes(text.begin(), text.end());
    bytes.resize(size);
    return bytes;
}

Bytes StampedChunk(uint32_t type, uint32_t stamp, const auto&... fields) {
    const Bytes body = Fields(fields...);
    return Fields(type, body.size(), stamp, body);
}
Bytes Chunk(uint32_t type, const auto&... fields) {
    return StampedChunk(type, 0x1C020037, fields...);
}
Bytes Struct(const auto&... fields) {
    return Chunk(0x01, fields...);
}
Bytes Extension(const auto&... parts) {
    return Chunk(0x03, parts...);
}

inline Bytes TextureChunk(std::string_view name, uint32_t word = 0x1102) {
    return Chunk(0x06, Struct(word), Chunk(0x02, Name(name)), Chunk(0x02, 0), Extension());
}
Bytes PlainMaterial(const auto&... extensions) {
    return Chunk(0x07, Struct(0, Bytes{10, 20, 30, 40}, 0, 0, 1.0, 0.0, 0.5), Extension(extensions...));
}
/// Two slots that share one material.
inline Bytes TwoSlots() {
    return Chunk(0x08, Struct(2, -1, 0), PlainMaterial());
}
inline Bytes ThreePositions() {
    return Fields(0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0);
}
/// One triangle, stored as `triangle`.
Bytes TriangleGeometry(const Bytes& triangle, const auto&... extensions) {
    return Chunk(0x0F, Struct(0x02, 1, 3, 1, triangle, 1.0, 2.0, 3.0, 4.0, 1, 0, ThreePositions()), TwoSlots(),
                 Extension(extensions...));
}
inline Bytes FrameRecord(int parent) {
    return Fields(1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 5.0, 0.0, 0.0, parent, 0);
}
/// One frame and one atomic, which brings its own geometry.
Bytes ClumpOf(const Bytes& geometry, const auto&... atomicExtensions) {
    return Chunk(0x10, Struct(1, 0, 0), Chunk(0x0E, Struct(1, FrameRecord(-1)), Extension()), Chunk(0x1A, Struct(0)),
                 Chunk(0x14, Struct(0, 0, 5, 0), geometry, Extension(atomicExtensions...)), Extension());
}

/// Four vertices with colours and texture coordinates, of which a strip that starts at vertex 1 uses the last three.
inline Bytes NativeGeometryChunk(uint32_t platform = 9) {
    const auto vertex = [](float x) { return Fields(x, 0.0, 0.0, 0x80102030, x / 4, 1.0); };
    const Bytes head = Fields(0, 1, 0xBEEF, 5, 0xBEEF, 0, 24, 0, Zeros(16), 0, 0xBEEF, 5, 4);
    const Bytes elements = Fields(4, Shorts({0, 0}), Bytes{2, 0, 0, 0}, Shorts({0, 12}), Bytes{4, 0, 10, 0},
                                  Shorts({0, 16}), Bytes{1, 0, 5, 0}, Shorts({0xFF, 0}), Bytes{17, 0, 0, 0});
    const Bytes native = Struct(platform, 100, head, 0, 1, 1, Zeros(24), elements, Shorts({0, 0, 1, 2, 2}), 0xBEEF, 0,
                                24, 0, vertex(0), vertex(1), vertex(2), vertex(3), Zeros(16));
    return Chunk(0x0F, Struct(0x0101000F, 1, 4, 1, 0.0, 0.0, 0.0, 9.0, 0, 0), TwoSlots(),
                 Extension(Chunk(0x510, native), Chunk(0x50E, 1, 1, 5, 5, 1), Chunk(0x116, Struct(9, 2))));
}

/// The older collision layout for one triangle: a split on y with an empty left leaf.
inline Bytes OldCollision(uint32_t rightLeafCount = 1, uint32_t nodeWord = 0x00040101) {
    return Chunk(0x11D, 2, 1, nodeWord, 0, 0.25, 0.75, 0, rightLeafCount << 16, 0);
}

Bytes TriangleSector(uint32_t stamp, const Bytes& triangle, const auto&... extensions) {
    const Bytes normals = Fields(Bytes{0x80, 64, 0, 0}, 0, 0);
    return StampedChunk(0x09, stamp,
                        Struct(1, 1, 3, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0, 0, ThreePositions(), normals, triangle),
                        Extension(extensions...));
}
inline Bytes WorldOf(const Bytes& root, int planes, int triangles, int collisionSectorSize = 0) {
    return Chunk(0x0B,
                 Struct(planes == 0, 1.0, 2.0, 3.0, triangles, 3 * triangles, planes, planes + 1, collisionSectorSize,
                        0x12, 9.0, 9.0, 9.0, -9.0, -9.0, -9.0),
                 TwoSlots(), root, Extension(Chunk(0x114, Chunk(0x114, 77))));
}

/// 4 x 4 pixels. `format` is the raster format and the surface format.
inline Bytes NativeTexture(std::string_view name, const Bytes& format, uint8_t levels, uint8_t flags,
                           const Bytes& data) {
    return Chunk(0x15,
                 Struct(9, 0x3102, Name(name), Name(""), format, Shorts({4, 4}), Bytes{0, levels, 4, flags}, data),
                 Extension());
}
/// A block-compressed texture that is all red, and one with a palette whose top-left pixel is green.
inline Bytes BlockAndPaletteTextures() {
    const Bytes block = Fields(8, Shorts({0xF800, 0}), 0);
    return Chunk(0x16, Struct(Shorts({2, 2})),
                 NativeTexture("block", Fields(0x8200, Name("DXT1", 4)), 2, 0x08, Fields(block, block)),
                 NativeTexture("palette", Fields(0x2500, 41), 1, 0,
                               Fields(0, Bytes{0, 255, 0, 255}, Zeros(1016), 16, 1, Zeros(12))),
                 Extension());
}

/// 3 x 1 pixels with a palette, of which the last is blue.
inline Bytes PaletteImage(int depth = 8) {
    return Chunk(0x18, Struct(3, 1, depth, 3, Bytes{0, 0, 1}, 0, Bytes{0, 0, 255, 255}, Zeros(1016)));
}

/// Three points of a polyline without handles, and two named points.
inline Bytes VersionOneYsp() {
    const auto point = [](float x) { return Fields(Zeros(36), x, 2.0, 3.0, 0.0, 1.0, 0.0, Zeros(20)); };
    return Fields(1, 1, Zeros(32), 0, 3, 0, 0, 0.0, 2, 1, 1, 2, 3, 4, 5, Name("cam", 4), Name("b", 2), point(0),
                  point(10), point(20));
}

}  // namespace test
