/// Texts in binary scene and event files. A text's length is stored apart from it, and counts its terminating zero.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/io/byte_reader.h"
#include "engine/core/io/byte_writer.h"
#include "engine/core/io/stream_manager.h"

namespace ormo {

inline void WriteTextLength(CByteWriter& writer, std::string_view text) {
    writer.WriteU32(static_cast<uint32_t>(text.size() + 1));
}

/// Fails the reader when no zero ends the text within its `length` bytes.
inline std::string_view ReadStoredText(CByteReader& reader, uint32_t length) {
    const std::string_view text = reader.ReadText(length);
    if (text.size() == length) reader.Fail();
    return text;
}

/// The bytes of a handler's file: `contents` when the caller has them, else what the file holds, if it can be read.
inline std::optional<std::vector<uint8_t>> ReadImage(std::string_view name, const IByteSeq* contents) {
    if (contents) return std::vector<uint8_t>(contents->begin(), contents->end());
    return GetSystemPtr<CStreamManager>()->ReadFile(name);
}

}  // namespace ormo
