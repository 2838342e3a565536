/*
 * Words numbers and ranges for messages, and reads attribute texts as numbers within a range.
 * `CXmlNumbers` looks up an attribute, has its text read and builds the log line from the phrases
 * made by the free functions. A refused text gives the caller's `missing` value and sets a flag
 * that stays set, so a loader can read all its numbers and ask `HasFailed` once at the end.
 */
#include "engine/core/xml/xml_number.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/io/text.h"
#include "engine/core/system/log.h"

namespace ormo {

std::string WriteNumber(double number) {
    constexpr double kLargestWritten = 1e12;
    // Infinity and NaN fail the first comparison and fall through to `%g`, as does 1e12 itself.
    const auto isWhole = [](double value) { return std::fabs(value) < kLargestWritten && value == std::round(value); };
    if (isWhole(number)) return Format("%.0f", number);
    // A bound converted from another unit, such as 3599999.9 for an hour in milliseconds, is read as it was meant.
    const std::string figures = Format("%g", number);
    // For 3599999.9 `%g` gives "3.6e+06", which reads back as the whole number 3600000 and is
    // written so. For 0.05 the text "0.05" reads back as no whole number and stays.
    const double shown = std::strtod(figures.c_str(), nullptr);
    return isWhole(shown) ? Format("%.0f", shown) : figures;
}

std::string DescribeOutside(double lowest, double highest, std::string_view unit) {
    // A plain number is written "number" in a variables file, which the sentence leaves out.
    const std::string_view shown = unit == "number" ? std::string_view() : unit;
    return Format("lies outside %s to %s%s%.*s", WriteNumber(lowest).c_str(), WriteNumber(highest).c_str(),
                  shown.empty() ? "" : " ", static_cast<int>(shown.size()), shown.data());
}

std::string DescribeAttrValue(std::string_view element, const IAttrGroup& attrs, std::string_view attribute,
                              std::string_view text) {
    const std::optional<std::string_view> name = attrs.FindValue("name");
    const std::string named = name ? " named \"" + Abbreviated(*name) + '"' : std::string();
    return Format("element \"%.*s\"%s: its \"%.*s\" \"%s\"", static_cast<int>(element.size()), element.data(),
                  named.c_str(), static_cast<int>(attribute.size()), attribute.data(), Abbreviated(text).c_str());
}

std::optional<float> ReadNumberIn(std::string_view text, const NumberRange& range, std::string& why) {
    const std::optional<float> value = ReadFloat(text);
    if (!value) {
        why = "is not a finite number";
    } else if (*value < range.lowest || *value > range.highest) {
        why = DescribeOutside(range.lowest, range.highest, range.unit);
    } else {
        return value;
    }
    return std::nullopt;
}

float CXmlNumbers::Get(std::string_view element, const IAttrGroup& attrs, std::string_view attribute,
                       const NumberRange& range, float missing) {
    const std::optional<std::string_view> text = attrs.FindValue(attribute);
    // An absent attribute is no failure, and `missing` is not checked against the range.
    return text ? Read(element, attrs, attribute, *text, range, missing) : missing;
}

float CXmlNumbers::Read(std::string_view element, const IAttrGroup& attrs, std::string_view attribute,
                        std::string_view text, const NumberRange& range, float missing) {
    std::string why;
    if (const std::optional<float> value = ReadNumberIn(text, range, why)) return *value;
    // Only the first refusal is logged, but each one sets the flag.
    if (!m_bFailed)
        LogError("%s error: %s %s.\n", m_fileName.c_str(), DescribeAttrValue(element, attrs, attribute, text).c_str(),
                 why.c_str());
    m_bFailed = true;
    return missing;
}

int32_t CXmlNumbers::GetInt(std::string_view element, const IAttrGroup& attrs, std::string_view attribute,
                            const NumberRange& range, int32_t missing) {
    const std::optional<std::string_view> text = attrs.FindValue(attribute);
    if (!text) return missing;
    // The bounds are rounded inwards, so a range of 0.5 to 3.7 admits 1 to 3.
    const std::optional<int64_t> value = ReadInteger(*text, static_cast<int64_t>(std::ceil(range.lowest)),
                                                     static_cast<int64_t>(std::floor(range.highest)));
    if (value) return static_cast<int32_t>(*value);
    // Only the numbers and the unit of `DescribeOutside` are wanted, so its first 13 characters
    // are cut; `sizeof` also counts the closing zero. Its opening words and this literal have to
    // change together.
    if (!m_bFailed)
        LogError("%s error: %s is not a whole number from %s.\n", m_fileName.c_str(),
                 DescribeAttrValue(element, attrs, attribute, *text).c_str(),
                 DescribeOutside(range.lowest, range.highest, range.unit).substr(sizeof("lies outside ") - 1).c_str());
    m_bFailed = true;
    return missing;
}

}  // namespace ormo
