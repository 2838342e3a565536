/// Text helpers. Case means ASCII case, whatever the locale.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ormo {

[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string FormatList(const char* format, va_list arguments);

constexpr char ToLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char ToUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
[[nodiscard]] bool EqualsNoCase(std::string_view a, std::string_view b);

/// The decimal number at the start of `text`, after any white space and one sign; 0 when there is none.
/// Too many digits wrap around in 32 bits, so "4294967295" and "-1" give the same bits.
int32_t TextToInt(std::string_view text);
/// The decimal or exponent form at the start of `text`; 0 when there is none.
double TextToDouble(std::string_view text);
float TextToFloat(std::string_view text);

/// At most `length` bytes of `text` for a message, with "..." where it was cut.
std::string Abbreviated(std::string_view text, size_t length = 40);

/// The checked readings, for values that a file declares to be numbers: the whole of `text`, but for white space
/// around it and one sign, must be the number. Nothing for anything else: no digits, more after them, "nan" or an
/// infinity, a float beyond the range of `float`, or a whole number outside `lowest` to `highest`.
std::optional<float> ReadFloat(std::string_view text);
std::optional<int64_t> ReadInteger(std::string_view text, int64_t lowest, int64_t highest);

[[nodiscard]] inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace ormo
