/// The names that the game's code asks of the data, each kind kept to one table that the start-up check walks. A name
/// is made from a literal at compile time, and one outside its table doesn't compile: no call can ask for what the
/// check has not seen.
#pragma once

#include <algorithm>
#include <iterator>
#include <span>
#include <string_view>

#include "game/base/data/name_lists.h"

namespace zb_skateboarding {

/// Not constexpr, so that reaching it while a name is made at compile time is the error, and its name says why.
inline void ANameOutsideItsTable() {}

/// One of the names of `Table`, an array of `std::string_view`.
template <const auto& Table>
class CodeName {
public:
    // Implicit, so that a call reads as PlaySound("BAIL").
    consteval CodeName(const char* name) : m_name(name) {  // NOLINT(google-explicit-constructor)
        if (std::ranges::find(Table, m_name) == std::end(Table)) ANameOutsideItsTable();
    }

    constexpr std::string_view Get() const { return m_name; }
    constexpr bool operator==(const CodeName&) const = default;

private:
    std::string_view m_name;
};

/// Each name of `table` that `defined` lacks is a fatal error: "FILE error: the game DOES "NAME", which no "ELEMENT"
/// element defines.", where `does` says what the code does with it ("plays the sound").
void RequireCodeNames(std::span<const std::string_view> table, const NameList& defined, std::string_view file,
                      std::string_view does, std::string_view element);

}  // namespace zb_skateboarding
