/// Threads that run self-contained jobs, such as decoding a file, while the thread that asked goes on with its work.
/// The engine has one: the resource manager makes it and hands it to the handlers that submit their decoding to it. A
/// pool of no workers runs each job on the caller, so a test can run the same work on one thread and on several.
/// Idle workers sleep until a job comes.
///
/// A job must touch nothing that another thread uses without a lock: it reads its files through the stream manager and
/// builds objects of its own, which it hands over in its result. The future's `get` makes all that the job wrote
/// visible to the thread that takes the result. Where no worker could be started, `Submit` runs the job itself.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/object/object.h"

namespace ormo {

class CWorkerPool : public virtual IObject {
public:
    static constexpr unsigned kMaxWorkers = 4;

    /// One for each core that the process may run on but one, at most `kMaxWorkers`: the caller keeps a core.
    static unsigned GetDefaultWorkerCount();

    /// Runs its jobs on `workers` threads, which start with the first job: a pool that is never used costs no thread,
    /// and a process that forks before its first load (as a death test does) leaves no worker to be joined in the
    /// child. With no workers, or none that the system gives, `Submit` runs each job itself before it returns.
    explicit CWorkerPool(unsigned workers = GetDefaultWorkerCount());
    ~CWorkerPool() override;

    /// Queues `job`, a callable without arguments; jobs start in the order in which they were queued.
    template <class Job>
    auto Submit(Job job) -> std::shared_future<decltype(job())> {
        auto task = std::make_shared<std::packaged_task<decltype(job())()>>(std::move(job));
        std::shared_future<decltype(job())> result = task->get_future().share();
        Queue([task] { (*task)(); });
        return result;
    }

    /// As constructed, whether or not they have started.
    unsigned GetWorkerCount() const { return m_uWorkers; }

private:
    class CWorker;

    void Queue(std::function<void()> job);
    /// Once, under the lock.
    void StartWorkers();
    /// The next job for a worker; empty once the pool is shutting down.
    std::function<void()> Take();

    const unsigned m_uWorkers;
    std::mutex m_mutex;  ///< Guards all below.
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_bStopping = false;
    bool m_bStarted = false;
    std::vector<std::unique_ptr<CWorker>> m_workers;
};

/// The job's result, waiting for it if need be; a value-initialised one for a job that the pool dropped unstarted at
/// its shutdown, or for no job at all.
template <class T>
T TakeResult(const std::shared_future<T>& result) {
    if (!result.valid()) return T{};
    try {
        return result.get();
    } catch (const std::future_error&) {
        return T{};
    }
}

}  // namespace ormo
