#pragma once

#include <cstddef>
#include <cstdint>

namespace ormo {

/// Counts what this thread takes from the heap during the counter's life: plain `new`, and counted objects.
class CAllocationCounter {
public:
    CAllocationCounter();
    /// Since construction or the last call.
    size_t Take();

private:
    uint32_t m_lastIdentity = 0;
    size_t m_lastNewCount = 0;
};

}  // namespace ormo

namespace test {

/// The bytes that plain `new` gave this thread, less those that this thread deleted. A block that one thread makes and
/// another deletes skews it, but the other threads' own work, such as the sound card's, leaves it alone.
int64_t GetNewBytesInUse();

}  // namespace test
