/// Threads that take parts of one piece of work together with the thread that hands it over, for work that a frame
/// waits for: its parts run at once, on as many cores as the team has, and `Run` returns when the last is done.
///
/// The parts must not depend on each other, nor wait for one another; what they write is visible to the caller once
/// `Run` returns. A part must not call `Run` of the same team. Handing over work allocates nothing and takes a few
/// microseconds; the team's threads sleep between runs. In a process forked from one that had started the team, and
/// where no thread could be started, the caller runs every part itself.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace platform {

class CThreadTeam {
public:
    /// At most this many threads besides the caller.
    static constexpr unsigned kMostMembers = 7;

    /// The process's team: a thread for each core but one, at most `kMostMembers`, started on first use and kept to
    /// the process's end.
    static CThreadTeam& Get();

    /// With `members` threads besides the caller.
    explicit CThreadTeam(unsigned members);
    ~CThreadTeam();
    CThreadTeam(const CThreadTeam&) = delete;
    CThreadTeam& operator=(const CThreadTeam&) = delete;

    /// How many threads take parts, the caller included.
    unsigned GetSize() const;

    /// Parts in one run at most.
    static constexpr size_t kMostParts = (size_t(1) << 20) - 1;

    /// Calls `work(part)` once for each part from 0 to `parts` - 1 (at most `kMostParts`), in any order and on any of
    /// the team's threads.
    template <class Work>
    void Run(size_t parts, Work&& work) {
        if (parts <= 1 || GetSize() == 1 || parts > kMostParts) {
            for (size_t part = 0; part < parts; ++part) work(part);
            return;
        }
        RunParts(
            parts, [](void* context, size_t part) { (*static_cast<std::remove_reference_t<Work>*>(context))(part); },
            &work);
    }

private:
    using Call = void (*)(void* context, size_t part);

    void RunParts(size_t parts, Call call, void* context);
    /// Takes and runs parts of the run `generation` while it has any left.
    void TakeParts(uint32_t generation);
    void Serve();
    /// Whether `until()` came true within a short while.
    template <class Until>
    bool SpinUntil(Until until);

    // A run's parts are claimed from `m_claim`, which holds the run's generation, its count of parts and its next
    // part, so that a thread that wakes late cannot claim a part of a later run. The call and its context stay as they
    // are while a part of the run is unfinished.
    std::atomic<uint64_t> m_claim{0};
    std::atomic<uint32_t> m_generation{0};
    std::atomic<size_t> m_done{0};
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_sleepers{0};           // members asleep, or about to be, waiting for the next run
    std::atomic<bool> m_callerAsleep{false};  // the caller asleep, or about to be, waiting for the run's last part
    // Sleep and waking go through a lock: a thread that finds nothing to do under it is sure to be woken.
    std::mutex m_sleep;
    std::condition_variable m_nextRun;
    std::condition_variable m_runDone;
    Call m_call = nullptr;
    void* m_context = nullptr;
    std::vector<std::thread> m_members;
};

}  // namespace platform
