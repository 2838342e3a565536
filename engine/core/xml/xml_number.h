/// Checking the numbers that a data file's attributes hold against what they mean, with messages in the file's own
/// unit. Every reader of data, the engine's and the game's, words a number past its range the same way.
#pragma once

#include <cfloat>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/xml/ielement.h"

namespace ormo {

/// What a number of a data file may be, in the unit in which its file writes it, which the messages name.
struct NumberRange {
    float lowest = -FLT_MAX;
    float highest = FLT_MAX;
    std::string_view unit = {};  ///< As the file writes it: "seconds", "degrees/second"; empty for a plain number.
};

/// A number as an author writes it, to six figures: "10000000" rather than "1e+07", and "0.05" rather than the
/// float's nearest.
std::string WriteNumber(double number);
/// What every range check of the data says of a number past its range: "lies outside 20 to 150 degrees".
std::string DescribeOutside(double lowest, double highest, std::string_view unit = {});
/// The element, its name when it has one, the attribute and the text: "element "variable" named "a": its "value" "b"".
std::string DescribeAttrValue(std::string_view element, const IAttrGroup& attrs, std::string_view attribute,
                              std::string_view text);
/// The whole of `text`, but for white space around it and one sign, as a finite number within `range`. Otherwise
/// nothing, and `why` says what is wrong: "is not a finite number", or `DescribeOutside` of the range.
std::optional<float> ReadNumberIn(std::string_view text, const NumberRange& range, std::string& why);

/// Reads the numbers of one data file's attributes. The first that is not a finite number in its range is logged as
/// an error that names the file: "FILE error: element "fps": its "value" "0" lies outside 0.1 to 240 frames/second.".
/// A loader then fails its load.
class CXmlNumbers {
public:
    explicit CXmlNumbers(std::string_view fileName) : m_fileName(fileName) {}

    /// The number of `attribute`, `missing` where the element lacks it or its text is refused.
    float Get(std::string_view element, const IAttrGroup& attrs, std::string_view attribute, const NumberRange& range,
              float missing = 0);
    /// The same for `text`, which stands for the attribute's value, such as the value that a name it holds stands for.
    float Read(std::string_view element, const IAttrGroup& attrs, std::string_view attribute, std::string_view text,
               const NumberRange& range, float missing = 0);
    /// The same for a whole number within the range.
    int32_t GetInt(std::string_view element, const IAttrGroup& attrs, std::string_view attribute,
                   const NumberRange& range, int32_t missing = 0);
    /// Whether a number was refused.
    bool HasFailed() const { return m_bFailed; }

private:
    std::string m_fileName;
    bool m_bFailed = false;
};

}  // namespace ormo
