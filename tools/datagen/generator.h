/// A generator makes one family of the game's files. Each runs on a thread of its own.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

class COutput;

struct Generator {
    std::string_view name;
    void (*run)(COutput& output);
};

/// Runs the generators that `names` lists, or all when it is empty. Answers one message for each that failed; a name
/// that no generator has is a failure too, and then none runs.
std::vector<std::string> RunGenerators(std::span<const Generator> generators, std::span<const std::string_view> names,
                                       COutput& output);

}  // namespace datagen
