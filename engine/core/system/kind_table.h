/// The engine's tables of what a higher folder makes or does for a lower one: render's kinds, the scene's component
/// kinds, the event manager's event scripts. Start-up fills each table once (RegisterEngineKinds) and from then on it
/// is only read. Filling one of its entries twice, or filling the table at all once it has been read, is a broken
/// contract; so is asking for an entry that was never filled, where it is asked for. A test that needs other makers
/// builds a table of its own and hands it to what it tests, instead of changing the engine's.
#pragma once

#include <atomic>
#include <type_traits>
#include <utility>

#include "platform/os/contract.h"

namespace ormo {

/// The engine's one table of `Entries`, a struct of makers that are empty at first. `what` names it in a breach.
template <class Entries>
class CKindTable {
public:
    explicit constexpr CKindTable(const char* what) : m_what(what) {}
    CKindTable(const CKindTable&) = delete;
    CKindTable& operator=(const CKindTable&) = delete;

    /// From the first call on, the table can no longer be filled.
    const Entries& Read() {
        // Written once: later readers only load it.
        if (!m_read.load(std::memory_order_relaxed)) m_read.store(true, std::memory_order_relaxed);
        return m_entries;
    }
    /// Start-up only: a broken contract once the table has been read.
    Entries& Fill() {
        ORMO_CHECK_MSG(!m_read.load(std::memory_order_relaxed), "%s was filled after it was read", m_what);
        return m_entries;
    }

private:
    const char* m_what;
    Entries m_entries{};
    std::atomic<bool> m_read = false;
};

/// Enters `maker` in `entry` of a table; a broken contract when the entry already holds one. `what` names the entry.
template <class Maker>
void FillEntry(Maker& entry, std::type_identity_t<Maker> maker, [[maybe_unused]] const char* what) {
    ORMO_CHECK_MSG(!entry, "a maker of %s was registered twice", what);
    entry = maker;
}

/// What the entry `call` answers for `args`. An entry that was never filled is a broken contract naming `what`; where
/// contracts are compiled out it answers an empty result, as an empty entry always did.
template <class Result, class... Parameters, class... Args>
Result CallRegistered(Result (*call)(Parameters...), [[maybe_unused]] const char* what, Args&&... args) {
    ORMO_CHECK_MSG(call, "no maker of %s was registered", what);
    if (!call) return Result();
    return call(std::forward<Args>(args)...);
}

}  // namespace ormo
