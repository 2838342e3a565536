#include "platform/os/machine.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <thread>

#include "platform/os/contract.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace platform {

PhysicalMemory GetPhysicalMemory() {
    constexpr uint64_t kBytesPerKilobyte = 1024;
    PhysicalMemory memory;
    // Only this file counts the disk cache as available; the free-page count alone is near zero on a busy machine.
    std::ifstream figures("/proc/meminfo");
    std::string name;
    for (uint64_t kilobytes = 0; figures >> name >> kilobytes;) {
        if (name == "MemTotal:") {
            memory.total = kilobytes * kBytesPerKilobyte;
        } else if (name == "MemAvailable:") {
            memory.available = kilobytes * kBytesPerKilobyte;
        }
        figures.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return memory;
}

std::optional<ProcessorLeaf> ReadProcessorLeaf([[maybe_unused]] uint32_t leaf) {
#if defined(__x86_64__)
    if (ProcessorLeaf answer; __get_cpuid(leaf, &answer.eax, &answer.ebx, &answer.ecx, &answer.edx)) return answer;
#endif
    return std::nullopt;
}

unsigned CountUsableCores() {
    cpu_set_t usable;
    CPU_ZERO(&usable);
    // A container or `taskset` may leave the process fewer cores than the machine has.
    if (sched_getaffinity(0, sizeof(usable), &usable) == 0)
        return static_cast<unsigned>(std::max(CPU_COUNT(&usable), 1));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

bool SetThreadPriority(int priority) {
    constexpr int kHighestPriority = 2;
    constexpr int kNicenessPerStep = -5;
    constexpr int kLeastNiceness = -20;  // the system's range of niceness
    constexpr int kMostNiceness = 19;
    ORMO_CHECK_MSG(priority >= -kHighestPriority && priority <= kHighestPriority, "priority %d", priority);
    const auto thread = static_cast<id_t>(gettid());
    // A new thread starts at its starter's niceness; the step is taken from there, so that a game started at a
    // lowered priority keeps each of its threads in the same order among themselves and below the starter.
    errno = 0;
    const int starter = getpriority(PRIO_PROCESS, thread);
    if (starter == -1 && errno != 0) return false;
    const int step = std::clamp(priority, -kHighestPriority, kHighestPriority) * kNicenessPerStep;
    const int niceness = std::clamp(starter + step, kLeastNiceness, kMostNiceness);
    if (niceness == starter) return true;
    if (setpriority(PRIO_PROCESS, thread, niceness) == 0) return true;

    // An ordinary user may raise a thread only as far as the resource limit allows (20 - limit), so the thread goes
    // as far as that; the refusal is said once, not for every thread.
    const int refusedErrno = errno;
    int granted = starter;
    if (rlimit limit{}; niceness < starter && getrlimit(RLIMIT_NICE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        constexpr int kNicenessOfLimitZero = 20;
        constexpr rlim_t kWidestLimit = 40;
        const int floor = kNicenessOfLimitZero - static_cast<int>(std::min(limit.rlim_cur, kWidestLimit));
        if (floor > niceness && floor < starter && setpriority(PRIO_PROCESS, thread, floor) == 0) granted = floor;
    }
    static std::atomic<bool> s_refusalSaid = false;
    if (!s_refusalSaid.exchange(true)) {
        std::fprintf(stderr, "The system refused a thread the niceness %d (%s); it runs at %d.\n", niceness,
                     std::strerror(refusedErrno), granted);
    }
    return false;
}

}  // namespace platform
