/// Elements of a screen that are told apart by a number, counting from 1: "ROW1_BUTTON", "ROW2_BUTTON" and so on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace menus {

struct NumberedElements {
    std::string_view prefix;
    std::string_view suffix;
    int32_t count;

    /// The name of the element at `index`, from 0.
    std::string GetName(int32_t index) const {
        return std::string(prefix).append(std::to_string(index + 1)).append(suffix);
    }

    /// The index of the element called `name`, if it is one of them.
    std::optional<int32_t> Find(std::string_view name) const {
        for (int32_t index = 0; index < count; ++index) {
            if (name == GetName(index)) return index;
        }
        return std::nullopt;
    }
};

}  // namespace menus
