/// Threads and their signal stacks. Each thread of a process that links the crash handler has an alternate signal
/// stack of its own, whoever starts it (the game, the graphics driver, the sound libraries): thread creation is
/// wrapped for the whole process, in the executable. The crash handler runs on it when the thread's own stack
/// overflows, so that the overflow is reported and dumped as the main thread's is; the thread frees it as it ends.
/// Not covered: the helper threads that the C library starts for itself (a timer or a notification that runs a
/// function on a thread, asynchronous I/O and lookups), and a thread made by the clone system call directly.
#pragma once

#include <cstddef>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>

namespace platform {

/// The calling thread's alternate signal stack while this lives; the one it had before comes back when it goes. Made
/// and destroyed on the same thread. Without the memory for it, the thread keeps what it had.
class CSignalStack {
public:
    static constexpr size_t kSize = 256 << 10;  // bytes, beside a guard page below them

    CSignalStack();
    CSignalStack(const CSignalStack&) = delete;
    CSignalStack& operator=(const CSignalStack&) = delete;
    ~CSignalStack();

private:
    void* m_pMemory = nullptr;  // the guard page, then the stack
    void* m_pPreviousStack = nullptr;
    size_t m_previousSize = 0;
    int m_previousFlags = 0;
};

/// The one way the game starts a thread: runs `body` on a new thread, which has its signal stack as every thread has.
/// `body` may take the thread's std::stop_token. Throws std::system_error, as std::jthread does, when no thread can be
/// had.
template <class Body>
std::jthread StartThread(Body body) {
    return std::jthread([body = std::move(body)](std::stop_token stop) mutable {
        if constexpr (std::is_invocable_v<Body&, std::stop_token>) {
            body(std::move(stop));
        } else {
            body();
        }
    });
}

}  // namespace platform
