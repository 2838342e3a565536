/*
 * Counts shortages per thread; a watch compares the count with the one it started from.
 */
#include "platform/os/memory_shortage.h"

namespace platform {
namespace {

thread_local uint64_t t_shortages = 0;

}  // namespace

void NoteMemoryShortage() {
    ++t_shortages;
}

CMemoryShortageWatch::CMemoryShortageWatch() : m_start(t_shortages) {}

// Asking resets nothing, so an enclosing watch still sees the same shortage.
bool CMemoryShortageWatch::HasRunShort() const {
    return t_shortages != m_start;
}

}  // namespace platform
