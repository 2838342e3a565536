#include "platform/os/machine.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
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
    ORMO_CHECK_MSG(priority >= -kHighestPriority && priority <= kHighestPriority, "priority %d", priority);
    const int niceness = std::clamp(priority, -kHighestPriority, kHighestPriority) * kNicenessPerStep;
    return setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), niceness) == 0;
}

}  // namespace platform
