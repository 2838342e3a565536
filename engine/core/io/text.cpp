/*
 * Formats text, compares it by ASCII case and reads numbers from it. The numbers come in two
 * families: the TextTo functions take what they can from the start of the text and fall back to 0,
 * while ReadFloat and ReadInteger share ReadWhole, which demands that the entire text be a number,
 * and then check the range.
 */
#include "engine/core/io/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace ormo {

std::string Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatList(format, arguments);
    va_end(arguments);
    return text;
}

std::string FormatList(const char* format, va_list arguments) {
    va_list measured;
    // Measuring uses up an argument list, so it works on a copy and leaves the original for the
    // writing pass.
    va_copy(measured, arguments);
    // A formatting error gives a negative length, which becomes an empty text.
    std::string text(std::max(std::vsnprintf(nullptr, 0, format, measured), 0), '\0');
    va_end(measured);
    // The extra byte is the terminator, which lands on the string's own.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = ToLower(c);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = ToUpper(c);
    return result;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return ToLower(x) == ToLower(y); });
}

int32_t TextToInt(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    // Unsigned, because overflow then wraps instead of being undefined. "-12abc" collects 12 and
    // returns 0 - 12, which is -12.
    uint32_t value = 0;
    for (const char digit : text.substr(0, text.find_first_not_of("0123456789"))) {
        value = value * 10 + static_cast<uint32_t>(digit - '0');
    }
    return static_cast<int32_t>(negative ? 0 - value : value);
}

double TextToDouble(std::string_view text) {
    // The copy supplies the terminating zero that atof needs and a view may lack.
    return std::atof(std::string(text).c_str());
}

float TextToFloat(std::string_view text) {
    return static_cast<float>(TextToDouble(text));
}

std::string Abbreviated(std::string_view text, size_t length) {
    return text.size() > length ? std::string(text.substr(0, length)) + "..." : std::string(text);
}

namespace {

/// `text` without the white space around it and with at most one sign, which from_chars takes only as a minus.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlank = " \t\n\v\f\r";
    text.remove_prefix(std::min(text.find_first_not_of(kBlank), text.size()));
    // For blank text the search finds nothing, and npos + 1 wraps to 0; the text is already empty
    // by then, so nothing more is removed.
    text.remove_suffix(text.size() - std::min(text.find_last_not_of(kBlank) + 1, text.size()));
    // In "+-5" the plus stays, so that from_chars rejects the text.
    if (text.starts_with('+') && !text.substr(1).starts_with('-')) text.remove_prefix(1);
    return text;
}

template <class T>
std::optional<T> ReadWhole(std::string_view text) {
    text = Trimmed(text);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached: "12a" stops at the "a" and gives nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<float> ReadFloat(std::string_view text) {
    // Read as a double so that the range can be checked before narrowing: "1e39" fits a double but
    // not a float. The finite test is needed because from_chars accepts "inf" and "nan".
    const std::optional<double> value = ReadWhole<double>(text);
    if (!value || !std::isfinite(*value) || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<int64_t> ReadInteger(std::string_view text, int64_t lowest, int64_t highest) {
    const std::optional<int64_t> value = ReadWhole<int64_t>(text);
    if (!value || *value < lowest || *value > highest) return std::nullopt;
    return value;
}

}  // namespace ormo
