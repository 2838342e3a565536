/// Counts what this thread takes from the heap: every test program replaces plain `new` and `delete` with these
/// counting ones.
#pragma once

#include <cstddef>
#include <cstdint>

namespace test {

/// The blocks that plain `new` has given this thread so far.
size_t GetNewCount();

/// The bytes that plain `new` gave this thread, less those that this thread deleted. A block that one thread makes and
/// another deletes skews it, but the other threads' own work, such as the sound card's, leaves it alone.
int64_t GetNewBytesInUse();

/// Counts the blocks that plain `new` gives this thread during the counter's life.
class CNewCounter {
public:
    CNewCounter() : m_last(GetNewCount()) {}
    /// Since construction or the last call.
    size_t Take() {
        const size_t count = GetNewCount() - m_last;
        m_last += count;
        return count;
    }

private:
    size_t m_last;
};

}  // namespace test
