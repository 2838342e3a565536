/*
 * Maps component kinds to names and back through one table, in which a name's position is its kind
 * number; moving an entry would change what stored numbers mean.
 */
#include "engine/core/property/component_kind.h"

#include <algorithm>
#include <array>

namespace ormo {
namespace {

// Indexed by kind.
constexpr std::array<std::string_view, kComponentPos + 1> kKindNames = {
    "",        "world",  "graphic",        "camera",     "guiElement", "animation", "sky",
    "terrain", "script", "font",           "menu",       "variables",  "sfx",       "collision",
    "emitter", "spline", "menuTransition", "expression", "",           "info",      "pos"};

}  // namespace

// The search gives a position: spline stands at 15, which is kComponentSpline.
ComponentKind GetComponentKind(std::string_view name) {
    const auto found = std::ranges::find(kKindNames, name);
    return found == kKindNames.end() ? kComponentNone : static_cast<ComponentKind>(found - kKindNames.begin());
}

// Numbers from 21 up lie past the table.
std::string_view GetComponentKindName(uint32_t kind) {
    return kind < kKindNames.size() ? kKindNames[kind] : std::string_view();
}

}  // namespace ormo
