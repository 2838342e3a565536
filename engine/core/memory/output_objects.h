/// Where the memory reports go. A line is made of words and "quoted cells", and each output gives it its own form.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/object/object.h"

namespace ormo {

class IStream;

class OutputObject {
public:
    virtual ~OutputObject() = default;
    virtual void Write(std::string_view line) = 0;
};

/// Comma-separated when the name ends in ".csv", else plain text. Failures are silent.
class FileOutputObject final : public OutputObject {
public:
    /// Creates or empties the file.
    explicit FileOutputObject(std::string_view fileName);

    void Write(std::string_view line) override;
    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] bool IsCsv() const { return m_bCsv; }

    /// Ends each word and quoted cell with a comma, and drops the punctuation between them.
    static std::string ConvertCsv(std::string_view line);
    /// Drops the quotes.
    static std::string ConvertText(std::string_view line);

private:
    OrmoPtr<IStream> m_stream;
    bool m_bCsv;
};

}  // namespace ormo
