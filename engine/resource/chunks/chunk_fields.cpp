/*
 * Translates the kit's small value types to and from their fields in a chunk, component by
 * component, so the file's layout doesn't depend on how the types lie in memory. The matrix
 * functions build on the vector ones, and the matrix chunk adds a flag word after the rows. Braced
 * lists are used wherever several reads fill one value, because they run from left to right.
 */
#include "engine/resource/chunks/chunk_fields.h"

namespace ormo {
namespace {

constexpr uint32_t kMatrixOrthonormal = 0x3;  // Both bits: unit rows, at right angles.
constexpr int kMatrixRowCount = 4;
// Both ends are included: 1 and 11 are accepted, while 0 and 12 give the caller's fallback.
constexpr uint32_t kFirstBlend = 1;
constexpr uint32_t kLastBlend = 11;

}  // namespace

kit::Vec3 ReadVec3(CByteReader& stream) {
    return {stream.ReadFloat(), stream.ReadFloat(), stream.ReadFloat()};
}

void WriteVec3(CByteWriter& stream, const kit::Vec3& vector) {
    for (const float component : {vector.x, vector.y, vector.z}) stream.WriteFloat(component);
}

kit::Color ReadColor(CByteReader& stream) {
    return {stream.ReadU8(), stream.ReadU8(), stream.ReadU8(), stream.ReadU8()};
}

void WriteColor(CByteWriter& stream, kit::Color color) {
    for (const uint8_t channel : {color.r, color.g, color.b, color.a}) stream.WriteU8(channel);
}

kit::Box ReadBox(CByteReader& stream) {
    return {ReadVec3(stream), ReadVec3(stream)};
}

void WriteBox(CByteWriter& stream, const kit::Box& box) {
    WriteVec3(stream, box.min);
    WriteVec3(stream, box.max);
}

kit::Blend ReadBlend(CByteReader& stream, kit::Blend fallback) {
    const uint32_t code = stream.ReadU32();
    return code >= kFirstBlend && code <= kLastBlend ? static_cast<kit::Blend>(code) : fallback;
}

kit::Matrix ReadMatrixRows(CByteReader& stream, size_t rowPadding) {
    kit::Matrix matrix = kit::kIdentity;
    for (int row = 0; row < kMatrixRowCount; ++row) {
        // The file has three floats per row. The fourth comes from the identity, 0 for the first
        // three rows and 1 for the position, so the result stays an affine matrix.
        matrix[row] = kit::Vec4(ReadVec3(stream), matrix[row].w);
        stream.Skip(rowPadding);
    }
    return matrix;
}

void WriteMatrixRows(CByteWriter& stream, const kit::Matrix& matrix, size_t rowPadding) {
    for (int row = 0; row < kMatrixRowCount; ++row) {
        WriteVec3(stream, kit::Vec3(matrix[row]));
        stream.WriteZeros(rowPadding);
    }
}

kit::Matrix StreamReadMatrix(CByteReader& stream) {
    CRecord record(stream);
    const kit::Matrix matrix = ReadMatrixRows(record);
    // Either bit alone isn't enough: flags of 0x1 leave the matrix as read, while 0x3 has it
    // orthonormalised whatever the other bits say.
    return (record.ReadU32() & kMatrixOrthonormal) == kMatrixOrthonormal ? kit::Orthonormalised(matrix) : matrix;
}

void StreamWriteMatrix(CByteWriter& stream, const kit::Matrix& matrix, bool orthonormal) {
    const CChunkScope chunk(stream, kChunkMatrix);
    const CChunkScope record(stream, kChunkStruct);
    // The rows are adjusted before writing, so that they agree with the flag that follows.
    WriteMatrixRows(stream, orthonormal ? kit::Orthonormalised(matrix) : matrix);
    stream.WriteU32(orthonormal ? kMatrixOrthonormal : 0);
}

}  // namespace ormo
