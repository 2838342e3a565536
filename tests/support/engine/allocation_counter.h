#pragma once

#include <cstddef>
#include <cstdint>

#include "tests/support/platform/new_counter.h"

namespace ormo {

/// Counts what this thread takes from the heap during the counter's life: plain `new`, and counted objects.
class CAllocationCounter {
public:
    CAllocationCounter();
    /// Since construction or the last call.
    size_t Take();

private:
    uint32_t m_lastIdentity = 0;
    test::CNewCounter m_news;
};

}  // namespace ormo
