#include "platform/os/thread_start.h"

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <threads.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <new>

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

namespace {

/// What a new thread was asked to run.
template <class Result>
struct ThreadBegin {
    Result (*start)(void*);
    void* argument;
};

/// Runs what the thread was asked to on a signal stack of its own, which goes when the thread ends, by returning or
/// by pthread_exit (which unwinds to here).
template <class Result>
Result RunWithSignalStack(void* begin) {
    const ThreadBegin<Result> own = *static_cast<ThreadBegin<Result>*>(begin);
    delete static_cast<ThreadBegin<Result>*>(begin);
    const CSignalStack signalStack;
    return own.start(own.argument);
}

/// Starts a thread through `create(start, argument)`, the C library's own, with a signal stack. Without the memory to
/// note what it runs, the thread starts without one.
template <class Result, class Create>
int StartWithSignalStack(Result (*start)(void*), void* argument, Create create) {
    auto* begin = new (std::nothrow) ThreadBegin<Result>{start, argument};
    if (!begin) return create(start, argument);
    const int result = create(&RunWithSignalStack<Result>, begin);
    if (result != 0) delete begin;
    return result;
}

/// The next definition of `name` after these: a sanitizer's, where one is built in (it must see every thread begin,
/// and a runtime linked into the executable defines the name beside ours, as `__interceptor_` + name), or else the C
/// library's.
template <class Function>
Function* FindNext(const char* name) {
    char interceptor[64] = "__interceptor_";
    strncat(interceptor, name, sizeof interceptor - strlen(interceptor) - 1);
    if (void* sanitizer = dlsym(RTLD_DEFAULT, interceptor)) return reinterpret_cast<Function*>(sanitizer);
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace
}  // namespace platform

// Every thread of the process, whoever starts it (the game, the graphics driver, the sound libraries, the C++
// library), begins here: these definitions, linked into the executable with the crash handler, come before the C
// library's for every caller, the libraries loaded later included.

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) noexcept {
    using Create = int(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static Create* const next = platform::FindNext<Create>("pthread_create");
    if (!next) return EAGAIN;
    return platform::StartWithSignalStack(
        start, argument, [&](void* (*run)(void*), void* with) { return next(thread, attributes, run, with); });
}

/// The C library's C11 threads start theirs without passing through pthread_create.
extern "C" int thrd_create(thrd_t* thread, thrd_start_t start, void* argument) {
    using Create = int(thrd_t*, thrd_start_t, void*);
    static Create* const next = platform::FindNext<Create>("thrd_create");
    if (!next) return thrd_nomem;
    return platform::StartWithSignalStack(start, argument,
                                          [&](int (*run)(void*), void* with) { return next(thread, run, with); });
}
