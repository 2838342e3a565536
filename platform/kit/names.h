// How the kit compares the names of textures and files.
#pragma once

#include <algorithm>
#include <string_view>

namespace kit {

/// Ignores the case of A to Z.
[[nodiscard]] constexpr bool SameName(std::string_view a, std::string_view b) {
    constexpr auto kLower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, kLower, kLower);
}

}  // namespace kit
