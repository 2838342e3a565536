/// Reading a text letter by letter.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "platform/os/contract.h"

namespace ormo {

/// Takes the first letter off `text`, which must not be empty. A byte that starts no UTF-8 sequence stands for itself.
inline char32_t TakeLetter(std::string_view& text) {
    ORMO_CHECK(!text.empty());
    const auto lead = static_cast<uint8_t>(text.front());
    const auto length = static_cast<size_t>(std::countl_one(lead));
    bool whole = length >= 2 && length <= 4 && length <= text.size();
    char32_t letter = lead & (0x7F >> length);
    for (size_t i = 1; whole && i < length; ++i) {
        whole = (text[i] & 0xC0) == 0x80;
        letter = letter << 6 | (text[i] & 0x3F);
    }
    text.remove_prefix(whole ? length : 1);
    return whole ? letter : lead;
}

}  // namespace ormo
