/// The units of variables files: a unit's name, optionally followed by "/second", "/minute" or "/hour".
/// Results are in centimetres, radians, seconds and fractions. An unknown unit is a fatal error.
#pragma once

#include <cstdint>
#include <string_view>

namespace zb_skateboarding {

float ConvertUnitValue(float value, std::string_view unit);
uint32_t ConvertUnitValueUint(uint32_t value, std::string_view unit);

}  // namespace zb_skateboarding
