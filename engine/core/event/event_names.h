/// The names by which files and scripts know the engine's event classes and types. Names are compared with case.
/// The game's own classes are not here, and numbers without a name are valid events all the same.
#pragma once

#include <cstdint>
#include <string_view>

namespace ormo {

/// Both answer 0 for an unknown name, which is also the number of the first class and of each first type.
uint32_t GetEventClassId(std::string_view className);
uint32_t GetEventTypeId(std::string_view className, std::string_view typeName);

/// "CLASS_UNKNOWN" for a number that is no engine class.
std::string_view GetEventClassName(uint32_t eventClass);
/// Empty for a type without a name.
std::string_view GetEventTypeName(uint32_t eventClass, uint32_t eventType);

}  // namespace ormo
