/// Facts about the computer, and the calling thread's share of it.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

/// Bytes.
struct PhysicalMemory {
    uint64_t total = 0;
    uint64_t available = 0;  ///< What programs can take without swapping.
};

PhysicalMemory GetPhysicalMemory();

/// The four registers with which an x86 processor answers one leaf of its identification instruction.
struct ProcessorLeaf {
    uint32_t eax = 0;
    uint32_t ebx = 0;
    uint32_t ecx = 0;
    uint32_t edx = 0;
};

/// Nothing for a leaf that the processor lacks, and for every leaf on other architectures.
std::optional<ProcessorLeaf> ReadProcessorLeaf(uint32_t leaf);

/// The processors that the calling thread may run on, as the system's affinity mask allows; at least 1.
unsigned CountUsableCores();

/// Asks for a smaller (below 0) or larger (above 0) share of the processor for the calling thread, from -2 to 2, taken
/// from the niceness the thread has (a new thread's is its starter's): each step is five steps of niceness, kept
/// within the system's range. False when the system refuses, as it does a raise past an ordinary user's limit; the
/// thread then goes as far as the limit allows, and the first refusal is written to stderr.
[[nodiscard]] bool SetThreadPriority(int priority);

}  // namespace platform
