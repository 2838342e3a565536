/// The kit's value types as fields of a chunk, and the matrix chunk.
#pragma once

#include <span>

#include "engine/resource/chunks/chunk_stream.h"
#include "platform/kit/render_state.h"
#include "platform/kit/types.h"

namespace ormo {

/// The width of the name fields of textures, splines and texture-coordinate animations.
constexpr size_t kNameFieldSize = 32;
/// Marks data that is laid out for the one device whose layouts can be read.
constexpr uint32_t kNativePlatformId = 9;

/// Reads in one piece an array whose elements are nothing but fields of type `Field`, such as vectors or colours.
template <Scalar Field, class Element, size_t Extent>
bool ReadFields(CByteReader& stream, std::span<Element, Extent> elements) {
    static_assert(sizeof(Element) % sizeof(Field) == 0 && alignof(Element) == alignof(Field));
    return stream.ReadArray(
        std::span(reinterpret_cast<Field*>(elements.data()), elements.size_bytes() / sizeof(Field)));
}
template <Scalar Field, class Element, size_t Extent>
void WriteFields(CByteWriter& stream, std::span<Element, Extent> elements) {
    static_assert(sizeof(Element) % sizeof(Field) == 0 && alignof(Element) == alignof(Field));
    stream.WriteBytes({reinterpret_cast<const uint8_t*>(elements.data()), elements.size_bytes()});
}

kit::Vec3 ReadVec3(CByteReader& stream);
void WriteVec3(CByteWriter& stream, const kit::Vec3& vector);
/// Red, green, blue and alpha, one byte each.
kit::Color ReadColor(CByteReader& stream);
void WriteColor(CByteWriter& stream, kit::Color color);
/// The minimum corner, then the maximum.
kit::Box ReadBox(CByteReader& stream);
void WriteBox(CByteWriter& stream, const kit::Box& box);
/// `fallback` for a number that names no blend factor.
kit::Blend ReadBlend(CByteReader& stream, kit::Blend fallback);

/// Right, up, at and position, each followed by `rowPadding` bytes that mean nothing.
kit::Matrix ReadMatrixRows(CByteReader& stream, size_t rowPadding = 0);
void WriteMatrixRows(CByteWriter& stream, const kit::Matrix& matrix, size_t rowPadding = 0);

/// A matrix that the file calls orthonormal is made so.
kit::Matrix StreamReadMatrix(CByteReader& stream);
void StreamWriteMatrix(CByteWriter& stream, const kit::Matrix& matrix, bool orthonormal);

}  // namespace ormo
