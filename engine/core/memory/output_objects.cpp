/*
 * Converts report lines to CSV or plain text and writes them to a stream. The constructor picks
 * the form once, from the file name. Write converts each line on its own, so a quoted cell has to
 * open and close within one call; without a stream it does nothing.
 */
#include "engine/core/memory/output_objects.h"

#include <algorithm>

#include "engine/core/io/path.h"
#include "engine/core/io/stream_manager.h"
#include "engine/core/io/text.h"

namespace ormo {
namespace {

bool StartsWord(char c) {
    return (c >= '0' && c <= '9') || (ToLower(c) >= 'a' && ToLower(c) <= 'z');
}

// For a cell of nothing but newlines the search gives npos, which min cuts to the cell's size, so
// the cell comes out empty.
void AppendQuotedCell(std::string& out, std::string_view cell) {
    cell.remove_prefix(std::min(cell.find_first_not_of('\n'), cell.size()));
    out += '"';
    for (const char c : cell) {
        if (c != '\r') out += c == '\t' ? ' ' : c;
    }
    out += "\",";
}

}  // namespace

FileOutputObject::FileOutputObject(std::string_view fileName)
    : m_bCsv(EqualsNoCase(GetFileExtension(fileName), ".csv")) {
    if (const auto streams = GetSystemPtr<CStreamManager>()) m_stream = streams->OpenStream(fileName, kStreamWrite);
}

bool FileOutputObject::IsOpen() const {
    return m_stream != nullptr;
}

void FileOutputObject::Write(std::string_view line) {
    if (!m_stream) return;
    const std::string text = m_bCsv ? ConvertCsv(line) : ConvertText(line);
    m_stream->Write(text.data(), text.size());
}

// The line = "Blk size" 8 / 16 becomes "Blk size",8,16, because = and / start no word. A quote
// that is never closed takes the rest of the line.
std::string FileOutputObject::ConvertCsv(std::string_view line) {
    std::string out;
    for (size_t at = 0; at < line.size();) {
        if (line[at] == '"') {
            const size_t end = std::min(line.find('"', at + 1), line.size());
            AppendQuotedCell(out, line.substr(at + 1, end - at - 1));
            at = end + 1;
        } else if (StartsWord(line[at])) {
            // A word runs to the next whitespace, so 6.25% stays whole.
            const std::string_view word = line.substr(at, line.find_first_of(" \t\n\v\f\r", at) - at);
            out.append(word) += ',';
            at += word.size();
        } else if (line[at++] == '\n') {
            out += "\r\n";
        }
    }
    return out;
}

std::string FileOutputObject::ConvertText(std::string_view line) {
    std::string out;
    for (const char c : line) {
        if (c == '\n') out += '\r';
        if (c != '"') out += c;
    }
    return out;
}

}  // namespace ormo
