/*
 * Finds a component's property by name and lists the names it has. Listing builds slot names from
 * prefix, index and key, and Find takes them apart again, so both must agree on where the index
 * stands.
 */
#include "engine/scene/component/property_table.h"

#include <algorithm>

#include "engine/core/io/text.h"

namespace ormo {

CPropertyTable::Match CPropertyTable::Find(CGameComponent& component, std::string_view name) const {
    for (const PropertyDef& def : m_plain) {
        if (def.name == name) return {&def, 0, true};
    }
    for (const PropertyDef& def : m_perSlot) {
        // Keys are tried in declaration order and the first one found in the name wins, so a key
        // that contains another must be declared before it.
        const size_t keyPosition = name.find(def.name);
        if (keyPosition == std::string_view::npos) continue;
        const uint32_t slot = ParseSlotIndex(name, keyPosition);
        return {&def, slot, slot < m_getSlotCount(component)};
    }
    return {};
}

uint32_t CPropertyTable::ParseSlotIndex(std::string_view name, size_t keyPosition) const {
    // substr throws when it starts past the end, hence the limit for names shorter than the
    // prefix.
    if (m_indexPlace == kIndexAfterPrefix) return TextToInt(name.substr(std::min(m_slotPrefix.size(), name.size())));
    const std::string_view beforeKey = name.substr(0, keyPosition);
    // "spline12Name" leaves "spline12" before the key, whose trailing digits give 12. With digits
    // alone, npos + 1 wraps to 0 and the whole text is read.
    return TextToInt(beforeKey.substr(beforeKey.find_last_not_of("0123456789") + 1));
}

std::vector<std::string> CPropertyTable::ListNames(CGameComponent& component) const {
    std::vector<std::string> names;
    for (const PropertyDef& def : m_plain) {
        if (def.listed) names.emplace_back(def.name);
    }
    const uint32_t slotCount = m_getSlotCount ? m_getSlotCount(component) : 0;
    for (uint32_t slot = 0; slot < slotCount; ++slot) {
        for (const PropertyDef& def : m_perSlot) {
            if (def.listed) names.push_back(GetSlotPropertyName(m_slotPrefix, slot, def.name));
        }
    }
    return names;
}

std::string GetSlotPropertyName(std::string_view prefix, uint32_t slot, std::string_view key) {
    return std::string(prefix).append(std::to_string(slot)).append(key);
}

}  // namespace ormo
