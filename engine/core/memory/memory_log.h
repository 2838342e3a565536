/// Marks number stretches of allocation calls, and reports write out the calls logged during one.
/// Calls are logged only in the system-arena mode with `kMemoryLogCalls`; otherwise there is nothing to report.
#pragma once

#include <cstdint>
#include <string_view>

namespace ormo {

/// Two sequence numbers. One with its top bit set is unset.
struct OrmoMemMark {
    static constexpr uint32_t kUnset = 0x80000000;

    uint32_t start = kUnset;
    uint32_t end = kUnset;

    [[nodiscard]] bool IsBegun() const { return (start & kUnset) == 0; }
    [[nodiscard]] bool IsComplete() const { return IsBegun() && (end & kUnset) == 0; }
};

/// Starts a new stretch and leaves its end unset.
void OrmoMemMarkBegin(OrmoMemMark& mark);
/// Ends the stretch and answers its end.
uint32_t OrmoMemMarkEnd(OrmoMemMark& mark);

/// The bytes that are allocated now. Only the system-arena mode counts them; the others answer 0.
int64_t OrmoMemBytesInUse();

/// Writes the calls of a complete mark as comma-separated files, with their call stacks if `withStacks`, and only those
/// of the arena named `arenaFilter` unless that is empty. Writes nothing while logging is off or the mark is open.
void WriteMemoryReport(std::string_view fileName, const OrmoMemMark& mark, bool withStacks = false,
                       std::string_view arenaFilter = {});

}  // namespace ormo
