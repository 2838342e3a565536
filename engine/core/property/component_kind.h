/// The kinds of game-object components, and the names by which scene files and templates know them.
#pragma once

#include <cstdint>
#include <string_view>

namespace ormo {

/// Files store these numbers. 18 is unassigned.
enum ComponentKind : uint32_t {
    kComponentNone = 0,
    kComponentWorld = 1,
    kComponentGraphic = 2,
    kComponentCamera = 3,
    kComponentGuiElement = 4,
    kComponentAnimation = 5,
    kComponentSky = 6,
    kComponentTerrain = 7,
    kComponentScript = 8,
    kComponentFont = 9,
    kComponentMenu = 10,
    kComponentVariables = 11,
    kComponentSfx = 12,
    kComponentCollision = 13,
    kComponentEmitter = 14,
    kComponentSpline = 15,
    kComponentMenuTransition = 16,
    kComponentExpression = 17,
    kComponentInfo = 19,  ///< Built into every game object, as is the next.
    kComponentPos = 20,
};

/// The kind of exactly this name, case included; `kComponentNone` for any other text.
ComponentKind GetComponentKind(std::string_view name);

/// Empty for a number that is no kind.
std::string_view GetComponentKindName(uint32_t kind);

}  // namespace ormo
