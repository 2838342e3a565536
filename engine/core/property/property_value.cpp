/*
 * Converts property values between bytes, numbers and text for the nine type codes. All number
 * reads and writes pass through one little-endian pair of helpers, so the stored form doesn't
 * depend on the processor's byte order. The text functions handle strings first and leave every
 * other code to `VisitNumericType`, which picks the C++ type. For an unknown code that visit makes
 * no call, so the result prepared beforehand stands. `TextFitsType` is the check to make before
 * `TextToValue`, which cuts integers without reporting it.
 */
#include "engine/core/property/property_value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <span>

#include "engine/core/io/text.h"

namespace ormo {
namespace {

// The index is the type code, so the order must follow `PropertyType`; both name lookups rely on
// it.
constexpr std::array<std::string_view, kPropertyString + 1> kTypeNames = {
    "int8", "uint8", "int16", "uint16", "int32", "uint32", "float", "double", "string"};

std::span<const uint8_t> BytesOf(const IByteSeq* bytes) {
    return bytes ? bytes->Items() : std::span<const uint8_t>();
}

template <std::unsigned_integral T>
T ReadLittleEndian(const IByteSeq* bytes) {
    const std::span<const uint8_t> source = BytesOf(bytes);
    uint64_t value = 0;
    // Widening to 64 bits comes before the shift, because bytes 4 to 7 move by 32 bits or more,
    // too far for an int. Bytes 0x34 0x12 read as a uint32 give 0x1234, the missing two counting
    // as zero.
    for (size_t i = 0; i < std::min(source.size(), sizeof(T)); ++i) value |= uint64_t{source[i]} << (8 * i);
    return static_cast<T>(value);
}

void WriteLittleEndian(uint64_t value, uint32_t width, IByteSeq* bytes) {
    if (!bytes) return;
    bytes->Resize(width);
    for (uint32_t i = 0; i < width; ++i) bytes->Set(i, static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::string_view GetPropertyTypeName(uint32_t type) {
    return type < kTypeNames.size() ? kTypeNames[type] : std::string_view();
}

std::optional<PropertyType> FindPropertyType(std::string_view name) {
    const auto found = std::ranges::find(kTypeNames, name);
    if (found == kTypeNames.end()) return std::nullopt;
    return static_cast<PropertyType>(found - kTypeNames.begin());
}

uint32_t GetPropertyTypeSize(uint32_t type) {
    uint32_t size = 0;
    VisitNumericType(type, [&](auto zero) { size = sizeof(zero); });
    return size;
}

uint8_t ReadInt8(const IByteSeq* bytes) {
    return ReadLittleEndian<uint8_t>(bytes);
}

uint16_t ReadInt16(const IByteSeq* bytes) {
    return ReadLittleEndian<uint16_t>(bytes);
}

uint32_t ReadInt32(const IByteSeq* bytes) {
    return ReadLittleEndian<uint32_t>(bytes);
}

uint64_t ReadInt64(const IByteSeq* bytes) {
    return ReadLittleEndian<uint64_t>(bytes);
}

std::string ReadByteSeqString(const IByteSeq* bytes) {
    const std::span<const uint8_t> source = BytesOf(bytes);
    // Without a zero byte the search ends at the end of the span, so an unterminated sequence
    // gives all its characters.
    return {source.begin(), std::ranges::find(source, 0)};
}

void WriteInt8(uint8_t value, IByteSeq* bytes) {
    WriteLittleEndian(value, sizeof(value), bytes);
}

void WriteInt16(uint16_t value, IByteSeq* bytes) {
    WriteLittleEndian(value, sizeof(value), bytes);
}

void WriteInt32(uint32_t value, IByteSeq* bytes) {
    WriteLittleEndian(value, sizeof(value), bytes);
}

void WriteInt64(uint64_t value, IByteSeq* bytes) {
    WriteLittleEndian(value, sizeof(value), bytes);
}

OrmoPtr<IByteSeq> CopyValue(const IByteSeq* bytes) {
    const std::span<const uint8_t> source = BytesOf(bytes);
    return CreateObject<CByteSeq>(std::vector(source.begin(), source.end()));
}

std::optional<std::string> ValueToText(uint32_t type, const IByteSeq* bytes) {
    if (type == kPropertyString) return ReadByteSeqString(bytes);
    std::optional<std::string> text;
    VisitNumericType(type, [&]<typename T>(T) {
        if constexpr (std::floating_point<T>) {
            text = Format("%f", static_cast<double>(ReadValue<T>(bytes)));
        } else {
            // The cast to int32 makes a uint32 of 4294967295 come out as "-1"; the narrower types
            // keep their value.
            text = std::to_string(static_cast<int32_t>(ReadValue<T>(bytes)));
        }
    });
    return text;
}

void TextToValue(uint32_t type, std::string_view text, IByteSeq* bytes) {
    if (type == kPropertyString) {
        WriteValue(text, bytes);
        return;
    }
    VisitNumericType(type, [&]<typename T>(T) {
        if constexpr (std::floating_point<T>) {
            WriteValue(static_cast<T>(TextToDouble(text)), bytes);
        } else {
            // The cast keeps the low bits: "300" stored as a uint8 becomes 44.
            WriteValue(static_cast<T>(TextToInt(text)), bytes);
        }
    });
}

bool TextFitsType(uint32_t type, std::string_view text) {
    if (type == kPropertyString) return true;
    // `from_chars` skips no white space, so it is removed here. For a blank text the search finds
    // nothing, and the minimum turns that into removing everything.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    bool fits = false;
    VisitNumericType(type, [&]<typename T>(T) {
        if constexpr (std::floating_point<T>) {
            const double value = TextToDouble(text);
            fits = std::isfinite(value) && std::fabs(value) <= std::numeric_limits<T>::max();
        } else {
            // `from_chars` doesn't accept a plus sign either.
            if (text.starts_with('+')) text.remove_prefix(1);
            int64_t value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error == std::errc::invalid_argument) {
                fits = true;  // No number, which reads as zero.
                return;
            }
            // Only uint32 gets a lower limit below its own: "-1" fits a uint32 but not a uint8.
            constexpr int64_t kLowest = std::is_same_v<T, uint32_t>
                                            ? std::numeric_limits<int32_t>::min()
                                            : static_cast<int64_t>(std::numeric_limits<T>::min());
            // Digits too long even for an int64 set `error` to out of range and so don't fit.
            fits = error == std::errc() && value >= kLowest &&
                   value <= static_cast<int64_t>(std::numeric_limits<T>::max());
        }
    });
    return fits;
}

}  // namespace ormo
