/// Property values: nine types, each held as bytes in an `IByteSeq`, and their text forms.
/// A number is exactly its width, little-endian. A string is its characters and one terminating zero.
/// No read goes past the end of a sequence: missing bytes, and a null sequence, read as zero.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/container/sequence.h"
#include "engine/core/object/object.h"

namespace ormo {

/// Files and the editor link store these numbers.
enum PropertyType : uint32_t {
    kPropertyInt8,
    kPropertyUInt8,
    kPropertyInt16,
    kPropertyUInt16,
    kPropertyInt32,
    kPropertyUInt32,
    kPropertyFloat,
    kPropertyDouble,
    kPropertyString,
};

/// "int8" to "string"; empty for any other code.
std::string_view GetPropertyTypeName(uint32_t type);
/// The type of exactly this name.
std::optional<PropertyType> FindPropertyType(std::string_view name);
/// The width in bytes; 0 for a string and for unknown codes.
uint32_t GetPropertyTypeSize(uint32_t type);

/// The C++ types of the eight numeric property types. Cast a bool or an enumerator to the width that is meant.
template <typename T>
concept PropertyNumber =
    std::same_as<T, int8_t> || std::same_as<T, uint8_t> || std::same_as<T, int16_t> || std::same_as<T, uint16_t> ||
    std::same_as<T, int32_t> || std::same_as<T, uint32_t> || std::same_as<T, float> || std::same_as<T, double>;

/// The property type that holds a T.
template <typename T>
requires PropertyNumber<T> || std::convertible_to<T, std::string_view>
constexpr PropertyType kPropertyTypeOf = std::same_as<T, int8_t>     ? kPropertyInt8
                                         : std::same_as<T, uint8_t>  ? kPropertyUInt8
                                         : std::same_as<T, int16_t>  ? kPropertyInt16
                                         : std::same_as<T, uint16_t> ? kPropertyUInt16
                                         : std::same_as<T, int32_t>  ? kPropertyInt32
                                         : std::same_as<T, uint32_t> ? kPropertyUInt32
                                         : std::same_as<T, float>    ? kPropertyFloat
                                         : std::same_as<T, double>   ? kPropertyDouble
                                                                     : kPropertyString;

/// Calls `visit` with a zero of the C++ type that a numeric type code stands for. False, and no call, for other codes.
template <typename Visitor>
bool VisitNumericType(uint32_t type, Visitor&& visit) {
    const auto visitMatch = [&](auto... zeros) {
        return ((type == kPropertyTypeOf<decltype(zeros)> && (visit(zeros), true)) || ...);
    };
    return visitMatch(int8_t{}, uint8_t{}, int16_t{}, uint16_t{}, int32_t{}, uint32_t{}, float{}, double{});
}

/// The first 1, 2, 4 or 8 bytes of a value.
uint8_t ReadInt8(const IByteSeq* bytes);
uint16_t ReadInt16(const IByteSeq* bytes);
uint32_t ReadInt32(const IByteSeq* bytes);
uint64_t ReadInt64(const IByteSeq* bytes);
/// The text up to the first zero byte or the end.
std::string ReadByteSeqString(const IByteSeq* bytes);

/// Each replaces the whole contents of `bytes`.
void WriteInt8(uint8_t value, IByteSeq* bytes);
void WriteInt16(uint16_t value, IByteSeq* bytes);
void WriteInt32(uint32_t value, IByteSeq* bytes);
void WriteInt64(uint64_t value, IByteSeq* bytes);

/// Value bytes as a number or a `std::string`: `ReadValue<float>(bytes)`.
template <typename T>
requires PropertyNumber<T> || std::same_as<T, std::string> T ReadValue(const IByteSeq* bytes) {
    if constexpr (std::same_as<T, std::string>) {
        return ReadByteSeqString(bytes);
    } else if constexpr (std::same_as<T, float>) {
        return std::bit_cast<float>(ReadInt32(bytes));
    } else if constexpr (std::same_as<T, double>) {
        return std::bit_cast<double>(ReadInt64(bytes));
    } else {
        return static_cast<T>(ReadInt32(bytes));
    }
}

/// Replaces the contents of `bytes` by a number or a text.
template <typename T>
void WriteValue(const T& value, IByteSeq* bytes) {
    if constexpr (kPropertyTypeOf<T> == kPropertyString) {
        if (bytes) CopyStringToByteSeq(value, *bytes);
    } else if constexpr (sizeof(T) == 1) {
        WriteInt8(std::bit_cast<uint8_t>(value), bytes);
    } else if constexpr (sizeof(T) == 2) {
        WriteInt16(std::bit_cast<uint16_t>(value), bytes);
    } else if constexpr (sizeof(T) == 4) {
        WriteInt32(std::bit_cast<uint32_t>(value), bytes);
    } else {
        WriteInt64(std::bit_cast<uint64_t>(value), bytes);
    }
}

/// New value bytes that hold a number or a text: `MakeValue(1.5f)`, `MakeValue(uint8_t{1})`, `MakeValue("name")`.
template <typename T>
OrmoPtr<IByteSeq> MakeValue(const T& value) {
    OrmoPtr<IByteSeq> bytes = CreateObject<CByteSeq>();
    WriteValue(value, bytes);
    return bytes;
}

/// A new sequence with the same bytes.
OrmoPtr<IByteSeq> CopyValue(const IByteSeq* bytes);

/// Integers as "%d" (so a large uint32 comes out negative, and reads back the same), float and double as "%f", a
/// string as it is. Nothing for an unknown type code.
std::optional<std::string> ValueToText(uint32_t type, const IByteSeq* bytes);

/// Replaces the contents of `bytes` by the value that `text` starts with; an empty text gives the type's zero.
/// Integers are cut to their width. An unknown type code changes nothing.
void TextToValue(uint32_t type, std::string_view text, IByteSeq* bytes);

/// False when the number that `text` starts with doesn't fit `type` as it is: an integer beyond the type's range (a
/// uint32 may also be written as the negative number that ValueToText gives), a float or double beyond its range or
/// not finite. True for a string, and for a text without a number. For values from outside, which must not wrap.
[[nodiscard]] bool TextFitsType(uint32_t type, std::string_view text);

}  // namespace ormo
