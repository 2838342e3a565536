/*
 * Feeds queued jobs to a few threads that loop on Take until it returns an empty function. One
 * mutex covers the queue, the flags and the worker list, but jobs run outside it.
 */
#include "engine/core/system/worker_pool.h"

#include <algorithm>

#include "engine/core/system/thread.h"
#include "platform/os/machine.h"

namespace ormo {

class CWorkerPool::CWorker final : public CThread {
public:
    explicit CWorker(CWorkerPool& pool) : m_pool(pool) {}
    // Joins here, while m_pool, which Run uses, still exists.
    ~CWorker() override { Terminate(); }

private:
    void Run() override {
        while (const std::function<void()> job = m_pool.Take()) job();
    }

    CWorkerPool& m_pool;
};

unsigned CWorkerPool::GetDefaultWorkerCount() {
    // Eight usable cores give min(7, 4) = 4 workers; one core gives 0, so jobs run on the caller.
    return std::min(platform::CountUsableCores() - 1, kMaxWorkers);
}

CWorkerPool::CWorkerPool(unsigned workers) : m_uWorkers(workers) {}

CWorkerPool::~CWorkerPool() {
    {
        // Setting the flag under the lock keeps a worker from missing the wake between its test
        // and its sleep.
        const std::lock_guard lock(m_mutex);
        m_bStopping = true;
    }
    m_wake.notify_all();
    // A job that never started breaks its promise, so nobody waits for it in vain.
    m_workers.clear();
    m_jobs.clear();
}

void CWorkerPool::Queue(std::function<void()> job) {
    std::unique_lock lock(m_mutex);
    StartWorkers();
    if (m_workers.empty()) {
        // The job may itself submit to this pool, which would lock the mutex again.
        lock.unlock();
        job();
        return;
    }
    m_jobs.push_back(std::move(job));
    lock.unlock();
    m_wake.notify_one();
}

void CWorkerPool::StartWorkers() {
    if (m_bStarted) return;
    m_bStarted = true;
    for (unsigned index = 0; index < m_uWorkers; ++index) {
        auto worker = std::make_unique<CWorker>(*this);
        // Workers already started are kept, and no later call tries for more.
        if (!worker->Start()) break;
        m_workers.push_back(std::move(worker));
    }
}

std::function<void()> CWorkerPool::Take() {
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_bStopping || !m_jobs.empty(); });
    // Tested before the queue, so shutdown abandons waiting jobs rather than finishing them.
    if (m_bStopping) return {};
    std::function<void()> job = std::move(m_jobs.front());
    m_jobs.pop_front();
    return job;
}

}  // namespace ormo
