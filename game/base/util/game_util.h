/// Small tests and text helpers that the whole game shares.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event/event.h"
#include "engine/core/system/random.h"
#include "game/base/fwd.h"

namespace zb_skateboarding {

/// Strictly.
[[nodiscard]] constexpr bool IsWithin(float a, float b, float tolerance) {
    return a - tolerance < b && b < a + tolerance;
}
/// Strictly.
[[nodiscard]] constexpr bool IsWithinDistance(const CVector3& a, const CVector3& b, float distance) {
    return a.DistanceSquared(b) < distance * distance;
}
/// Radians between a direction and the plane with that normal.
float AngleToPlane(const CVector3& direction, const CVector3& normal);

/// The engine's generator, from which everything that affects play draws.
IRandom& GetRandom();

/// True for exactly "true".
[[nodiscard]] constexpr bool ParseBool(std::string_view text) {
    return text == "true";
}

/// Up to and including the last separator, as it is written.
std::string_view GetDirectory(std::string_view path);
/// Whether `name` fits a pattern with '*' and '?', without regard to case.
[[nodiscard]] bool MatchesWildcard(std::string_view name, std::string_view pattern);
/// The disk files that match a pattern in its last component, each with the pattern's folder, sorted.
std::vector<std::string> ListFiles(std::string_view pattern);

/// What tables of event handlers file an event under: its class, its type, 0 and its element.
std::string MakeEventKey(const Event& event);
/// An event as if the first source of that class had made it.
Event MakeEngineEvent(uint32_t eventClass, uint32_t type, uint32_t element, float value);

}  // namespace zb_skateboarding
