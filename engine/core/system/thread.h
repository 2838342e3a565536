/// The engine's one way to run work on another thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/os/contract.h"

namespace ormo {

/// Derive, supply `Run`, and call `Start`. All public operations belong to the owner's thread.
/// A class whose `Run` uses its own members must call `Terminate` in its destructor: by the time this class's
/// destructor waits for the thread, those members are gone.
class CThread {
public:
    CThread() = default;
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;
    virtual ~CThread();

    /// True when the work runs afterwards. Starts no second thread while one is running; an ended one starts anew.
    [[nodiscard]] bool Start();

    /// Once this answers false, everything that `Run` wrote can be read without a lock.
    [[nodiscard]] bool IsRunning() const { return m_bRunning; }

    /// Asks the work to stop and waits until it has, so no lock stays held and nothing is left half written.
    void Terminate();

protected:
    virtual void Run() = 0;

    /// For a long `Run` to look at between its steps.
    [[nodiscard]] bool IsStopRequested() const { return m_bStopRequested; }

    static constexpr int32_t kLowestPriority = -2;
    static constexpr int32_t kHighestPriority = 2;

    /// From kLowestPriority to kHighestPriority, for the next `Start`. 0 leaves the thread at the normal priority.
    void SetPriority(int32_t priority) {
        ORMO_CHECK_MSG(priority >= kLowestPriority && priority <= kHighestPriority, "thread priority %d", priority);
        m_iPriority = priority;
    }

private:
    std::jthread m_thread;
    std::atomic<bool> m_bRunning = false;
    std::atomic<bool> m_bStopRequested = false;
    int32_t m_iPriority = 0;
};

}  // namespace ormo
