/*
 * Keeps the loans in a fixed array whose first m_count entries are live, and finds them by a
 * linear search for class key and slot. The typed templates reduce to these untyped functions; a
 * lookup calls the reader stored with the loan, which knows the type behind the place.
 */
#include "game/base/lent_objects.h"

#include "game/base/diagnostics/fatal_error.h"

namespace zb_skateboarding {
namespace {

/// For "%.*s".
int Length(std::string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace

void CLentObjects::Add(const Entry& entry) {
    ORMO_CHECK_MSG(entry.slot < kLentSlots, "slot %u of %.*s", entry.slot, Length(entry.name()), entry.name().data());
    ORMO_CHECK_MSG(!Search(entry.key, entry.slot), "%.*s lent twice in slot %u", Length(entry.name()),
                   entry.name().data(), entry.slot);
    ORMO_CHECK_MSG(m_count < kCapacity, "more than %zu loans", kCapacity);
    // Repeats the conditions so that, should a check above return, the bad loan is dropped and
    // never written past the array.
    if (entry.slot >= kLentSlots || m_count == kCapacity || Search(entry.key, entry.slot)) return;
    m_entries[m_count++] = entry;
}

void CLentObjects::Remove(KeyTag key, uint32_t slot) {
    const Entry* found = Search(key, slot);
    if (!found) return;
    // The last entry takes its place: the order of the entries means nothing.
    m_entries[found - m_entries.data()] = m_entries[--m_count];
    // With three loans, removing the first moves entry 2 to index 0 and clears index 2.
    m_entries[m_count] = {};
}

void* CLentObjects::Read(KeyTag key, uint32_t slot, Namer name) const {
    const Entry* entry = Search(key, slot);
    if (!entry) [[unlikely]]
        FailUnlent(slot, name);
    return entry->read(entry->place);
}

void CLentObjects::FailUnlent(uint32_t slot, Namer name) {
    FatalError("%.*s was never lent in slot %u%s", Length(name()), name().data(), slot,
               slot < kLentSlots ? "" : ", which is beyond the last slot");
}

void CLentObjects::FailAbsent(uint32_t slot, Namer name) {
    FatalError("no %.*s in slot %u: the place lent for it is empty", Length(name()), name().data(), slot);
}

// The result points into the array, so a later Remove can put another loan behind it.
const CLentObjects::Entry* CLentObjects::Search(KeyTag key, uint32_t slot) const {
    for (size_t index = 0; index < m_count; ++index) {
        if (m_entries[index].key == key && m_entries[index].slot == slot) return &m_entries[index];
    }
    return nullptr;
}

}  // namespace zb_skateboarding
