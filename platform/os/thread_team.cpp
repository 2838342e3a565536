#include "platform/os/thread_team.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>

namespace platform {
namespace {

constexpr unsigned kPartBits = 20;
constexpr std::chrono::microseconds kLookOut{50};
constexpr int kPausesBetweenLooks = 32;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}
constexpr uint64_t kPartMask = (uint64_t(1) << kPartBits) - 1;
constexpr uint32_t kGenerationMask = (uint32_t(1) << (64 - 2 * kPartBits)) - 1;

uint64_t ToClaim(uint32_t generation, size_t parts, size_t next) {
    return uint64_t(generation) << (2 * kPartBits) | uint64_t(parts) << kPartBits | uint64_t(next);
}

/// Set in the child of a fork, which has none of the parent's threads.
std::atomic<bool> g_forked{false};

}  // namespace

CThreadTeam& CThreadTeam::Get() {
    // Kept to the end: threads asleep at the process's exit are harmless, and a forked child never joins threads that
    // it does not have.
    static CThreadTeam* const team = [] {
        pthread_atfork(nullptr, nullptr, [] { g_forked.store(true, std::memory_order_relaxed); });
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        return new CThreadTeam(std::min(cores - 1, kMostMembers));
    }();
    return *team;
}

CThreadTeam::CThreadTeam(unsigned members) {
    m_members.reserve(members);
    for (unsigned index = 0; index < members; ++index) {
        try {
            m_members.emplace_back([this] { Serve(); });
        } catch (const std::system_error& error) {
            std::fprintf(stderr, "a thread of the team could not start: %s\n", error.what());
            break;
        }
    }
}

CThreadTeam::~CThreadTeam() {
    {
        const std::lock_guard lock(m_sleep);
        m_stopping.store(true);
        m_generation.fetch_add(1);
    }
    m_nextRun.notify_all();
    for (std::thread& member : m_members) member.join();
}

unsigned CThreadTeam::GetSize() const {
    return g_forked.load(std::memory_order_relaxed) ? 1 : unsigned(m_members.size()) + 1;
}

void CThreadTeam::RunParts(size_t parts, Call call, void* context) {
    m_call = call;
    m_context = context;
    m_done.store(0, std::memory_order_relaxed);
    // The generation's store publishes the run to the threads that see it; only those asleep need waking.
    const uint32_t generation = (m_generation.load(std::memory_order_relaxed) + 1) & kGenerationMask;
    m_claim.store(ToClaim(generation, parts, 0), std::memory_order_relaxed);
    m_generation.store(generation);
    if (m_sleepers.load() > 0) {
        { const std::lock_guard lock(m_sleep); }
        m_nextRun.notify_all();
    }
    TakeParts(generation);
    if (!SpinUntil([&] { return m_done.load(std::memory_order_acquire) >= parts; })) {
        std::unique_lock lock(m_sleep);
        m_callerAsleep.store(true);
        m_runDone.wait(lock, [&] { return m_done.load() >= parts; });
        m_callerAsleep.store(false);
    }
}

void CThreadTeam::TakeParts(uint32_t generation) {
    uint64_t claim = m_claim.load(std::memory_order_relaxed);
    for (;;) {
        const size_t parts = size_t(claim >> kPartBits & kPartMask);
        const size_t part = size_t(claim & kPartMask);
        if (uint32_t(claim >> (2 * kPartBits)) != generation || part >= parts) return;
        if (!m_claim.compare_exchange_weak(claim, claim + 1, std::memory_order_relaxed)) continue;
        m_call(m_context, part);
        if (m_done.fetch_add(1) + 1 == parts && m_callerAsleep.load()) {
            { const std::lock_guard lock(m_sleep); }
            m_runDone.notify_one();
        }
        claim = m_claim.load(std::memory_order_relaxed);
    }
}

template <class Until>
bool CThreadTeam::SpinUntil(Until until) {
    // Runs come in bursts, a frame's few one soon after another, and a run's parts end within microseconds of each
    // other: a short look-out costs less than sleeping and being woken, which the system makes dear.
    const auto end = std::chrono::steady_clock::now() + kLookOut;
    for (;;) {
        for (int pause = 0; pause < kPausesBetweenLooks; ++pause) {
            if (until()) return true;
            Pause();
        }
        if (std::chrono::steady_clock::now() >= end) return until();
    }
}

void CThreadTeam::Serve() {
    pthread_setname_np(pthread_self(), "team");
    // A run published before this thread began is the caller's to finish.
    uint32_t seen = m_generation.load(std::memory_order_acquire);
    const auto isNews = [&] { return m_generation.load(std::memory_order_relaxed) != seen || m_stopping.load(); };
    while (!m_stopping.load()) {
        if (!SpinUntil(isNews)) {
            std::unique_lock lock(m_sleep);
            m_sleepers.fetch_add(1);
            m_nextRun.wait(lock, isNews);
            m_sleepers.fetch_sub(1);
        }
        seen = m_generation.load(std::memory_order_acquire);
        if (!m_stopping.load()) TakeParts(seen);
    }
}

}  // namespace platform
