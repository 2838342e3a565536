#include "platform/os/thread_start.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

CSignalStack::CSignalStack() {
    const size_t guard = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* memory = mmap(nullptr, guard + kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED) return;
    // A handler that overflows this stack too faults at once rather than writing over what lies below it.
    mprotect(memory, guard, PROT_NONE);
    const stack_t own{.ss_sp = static_cast<uint8_t*>(memory) + guard, .ss_flags = 0, .ss_size = kSize};
    stack_t previous{};
    if (sigaltstack(&own, &previous) != 0) {
        munmap(memory, guard + kSize);
        return;
    }
    m_pMemory = memory;
    m_pPreviousStack = previous.ss_sp;
    m_previousSize = previous.ss_size;
    m_previousFlags = previous.ss_flags & SS_DISABLE;
}

CSignalStack::~CSignalStack() {
    if (!m_pMemory) return;
    const stack_t previous{.ss_sp = m_pPreviousStack, .ss_flags = m_previousFlags, .ss_size = m_previousSize};
    sigaltstack(&previous, nullptr);
    munmap(m_pMemory, static_cast<size_t>(sysconf(_SC_PAGESIZE)) + kSize);
}

}  // namespace platform
