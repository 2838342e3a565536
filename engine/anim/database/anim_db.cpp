/*
 * Keeps animation entries and blend records in two separate lists. Entries are reached by index,
 * and a name is turned into an index first, while records are compared in place and handed out as
 * pointers into their list.
 */
#include "engine/anim/database/anim_db.h"

#include "engine/anim/database/animation_slot.h"
#include "engine/core/io/text.h"
#include "engine/core/property/slot.h"

namespace ormo {

void CAnimDB::SetAnimationCount(uint32_t count) {
    ApplySlotCount(m_entries, count, [] { return CreateObject<CAnimationReferenceSlot>(); });
}

void CAnimDB::AddAnimationEntry(IAnimationSlot* entry) {
    if (entry) m_entries.emplace_back(entry);
}

void CAnimDB::AddAnimation(std::string_view name, std::string_view resourcePath, int32_t flags, int32_t rootNode) {
    // An entry made here only stores its path, so adding one loads nothing. If creation fails, the
    // null goes on to AddAnimationEntry, which drops it.
    const auto entry = CreateObject<CAnimationReferenceSlot>(name, flags, rootNode);
    if (entry) entry->SetResourcePath(resourcePath);
    AddAnimationEntry(entry);
}

uint32_t CAnimDB::IndexOf(std::string_view name) const {
    return FindSlotIndex(m_entries, name);
}

OrmoPtr<IAnimationSlot> CAnimDB::GetAnimation(uint32_t index) const {
    return GetSlotAt(m_entries, index);
}

void CAnimDB::RemoveAnimation(uint32_t index) {
    EraseSlotAt(m_entries, index);
}

const AnimTransition* CAnimDB::GetTransition(uint32_t index) const {
    // Tested before the address is taken: with 3 records, index 3 gives null.
    return index < m_transitions.size() ? &m_transitions[index] : nullptr;
}

const AnimTransition* CAnimDB::FindTransition(std::string_view from, std::string_view to) const {
    for (const AnimTransition& record : m_transitions) {
        if (EqualsNoCase(record.fromAnim, from) && EqualsNoCase(record.toAnim, to)) return &record;
    }
    return nullptr;
}

}  // namespace ormo
