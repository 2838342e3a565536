/*
 * Converts a number by the text of its unit, which is split at the first slash: the name before it
 * gives a multiplier, the name after it a time to divide by. Each half is looked up and reported
 * on its own, and an unknown one counts as 1 where the load goes on.
 */
#include "game/base/data/units.h"

#include <algorithm>
#include <string>

#include "game/base/data/xml_loader.h"

namespace zb_skateboarding {
namespace {

struct Unit {
    std::string_view name;
    float factor;
};

// Tuned data relies on this mile, short as it is.
constexpr Unit kUnits[] = {
    {"centimeters", 1}, {"meters", 100},           {"kilometers", 100000}, {"inches", 2.54f}, {"feet", 30.48f},
    {"miles", 160000},  {"degrees", 0.017453292f}, {"number", 1},          {"seconds", 1},    {"milliseconds", 0.001f},
    {"minutes", 60},    {"hours", 3600},           {"percent", 0.01f},     {"frames", 1},     {"newtons", 1},
};

struct Denominator {
    std::string_view name;
    uint32_t seconds;
    float factor;
};

// "second" must stay first: it is neutral, and stands in for a missing or unknown denominator.
constexpr Denominator kDenominators[] = {
    {"second", 1, 1}, {"minute", 60, 0.016666668f}, {"hour", 3600, 0.00027777778f}};

float GetFactor(std::string_view text) {
    const std::string_view name = text.substr(0, text.find('/'));
    const Unit* unit = std::ranges::find(kUnits, name, &Unit::name);
    if (unit != std::end(kUnits)) return unit->factor;
    ReportXmlValueFault("Unsupported unit type \"" + std::string(name) + "\".");
    return 1;
}

const Denominator& GetDenominator(std::string_view text) {
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return kDenominators[0];
    const std::string_view name = text.substr(slash + 1);
    const Denominator* denominator = std::ranges::find(kDenominators, name, &Denominator::name);
    if (denominator != std::end(kDenominators)) return *denominator;
    ReportXmlValueFault("Unsupported denominator unit type \"" + std::string(name) + "\".");
    return kDenominators[0];
}

}  // namespace

// 60 "feet/minute" becomes 60 * 30.48 = 1828.8, then about 30.48 a second.
float ConvertUnitValue(float value, std::string_view unit) {
    const float scaled = value * GetFactor(unit);
    return scaled * GetDenominator(unit).factor;
}

uint32_t ConvertUnitValueUint(uint32_t value, std::string_view unit) {
    const float factor = GetFactor(unit);
    // A factor of 1 bypasses float, which is exact only up to 16777216, so the bits of "-1"
    // survive. Otherwise the fraction is dropped: 1500 "milliseconds" give 1.
    if (factor != 1) value = static_cast<uint32_t>(static_cast<uint64_t>(static_cast<float>(value) * factor));
    return value / GetDenominator(unit).seconds;
}

}  // namespace zb_skateboarding
