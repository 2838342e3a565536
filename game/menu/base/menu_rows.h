/// The element names of a button menu's rows. Most screens name a row's elements after one stem, so their tables are
/// made from the stems at compile time: `kOptionRows<"Music", "SoundFX">`.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

namespace menus {

/// The names of a row's elements.
struct MenuRow {
    std::string_view button;
    std::string_view leftArrow;
    std::string_view rightArrow;
    std::string_view spinner;  ///< The element that shows its value.
};

/// A row's stem as a template argument.
template <size_t N>
struct RowStem {
    char text[N];
    consteval RowStem(const char (&stem)[N]) { std::copy_n(stem, N, text); }  // NOLINT: implicit from a literal
    constexpr std::string_view View() const { return {text, N - 1}; }
};

/// How a row's element names follow from its stem. The arrows are always "<stem>Left" and "<stem>Right".
enum class RowNaming {
    kOption,  ///< The button "MENU_OPTION_<row number>", the value "<stem>Spinner".
    kSkill,   ///< The button "OPTION_<STEM IN CAPITALS>", the value "<stem>Skill".
};

namespace row_names {

constexpr size_t kCapacity = 32;
using Name = std::array<char, kCapacity>;  ///< Ends in at least one 0.

struct NameSet {
    Name button{};
    Name left{};
    Name right{};
    Name value{};
};

constexpr Name Join(std::initializer_list<std::string_view> parts, bool capitals = false) {
    Name name{};
    size_t length = 0;
    for (const std::string_view part : parts) {
        for (const char c : part) {
            if (length + 1 >= kCapacity) throw "a row's element name is too long";  // stops the compilation
            name[length++] = capitals && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return name;
}

constexpr NameSet MakeNameSet(RowNaming naming, size_t number, std::string_view stem) {
    if (number > 9) throw "row numbers have one digit";
    const char digit = static_cast<char>('0' + number);
    const bool option = naming == RowNaming::kOption;
    return {option ? Join({"MENU_OPTION_", {&digit, 1}}) : Join({"OPTION_", stem}, /*capitals=*/true),
            Join({stem, "Left"}), Join({stem, "Right"}), Join({stem, option ? "Spinner" : "Skill"})};
}

template <size_t N>
constexpr std::array<NameSet, N> MakeNameSets(RowNaming naming, size_t first,
                                              const std::array<std::string_view, N>& stems) {
    std::array<NameSet, N> sets{};
    for (size_t row = 0; row < N; ++row) sets[row] = MakeNameSet(naming, first + row, stems[row]);
    return sets;
}

template <size_t N>
constexpr std::array<MenuRow, N> MakeRows(const std::array<NameSet, N>& sets) {
    std::array<MenuRow, N> rows{};
    for (size_t row = 0; row < N; ++row) {
        const NameSet& set = sets[row];
        rows[row] = {set.button.data(), set.left.data(), set.right.data(), set.value.data()};
    }
    return rows;
}

/// The storage that the rows' names point into.
template <RowNaming Naming, size_t First, RowStem... Stems>
inline constexpr auto kNameSets = MakeNameSets<sizeof...(Stems)>(Naming, First, {Stems.View()...});

}  // namespace row_names

/// Rows numbered from `First`, named after their stems.
template <RowNaming Naming, size_t First, RowStem... Stems>
inline constexpr std::array<MenuRow, sizeof...(Stems)> kNamedRows =
    row_names::MakeRows(row_names::kNameSets<Naming, First, Stems...>);

template <RowStem... Stems>
inline constexpr const auto& kOptionRows = kNamedRows<RowNaming::kOption, 1, Stems...>;

static_assert(kOptionRows<"Body", "Face">[1].button == "MENU_OPTION_2" &&
              kOptionRows<"Body">[0].spinner == "BodySpinner");
static_assert(kNamedRows<RowNaming::kSkill, 1, "Air">[0].button == "OPTION_AIR");

/// `first`'s rows, then `second`'s.
template <size_t M, size_t N>
constexpr std::array<MenuRow, M + N> JoinRows(std::span<const MenuRow, M> first, std::span<const MenuRow, N> second) {
    std::array<MenuRow, M + N> rows{};
    std::ranges::copy(first, rows.begin());
    std::ranges::copy(second, rows.begin() + M);
    return rows;
}

}  // namespace menus
