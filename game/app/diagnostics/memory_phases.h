/// Named stretches of start-up and level set-up, whose allocations can be reported when memory logging is on.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/memory/memory_log.h"

namespace zb_skateboarding {

enum MemoryPhase {
    kPhaseInit,
    kPhaseScript,
    kPhaseWorld,
    kPhaseSkater,
    kPhaseHud,
    kPhaseOther,
    kPhaseChallenge,
    kPhaseCount
};

class CMemoryPhases {
public:
    void BeginMemoryPhase(MemoryPhase phase);
    /// Nothing for a phase that was never begun.
    void EndMemoryPhase(MemoryPhase phase, bool writeReport = false);
    void WriteMemoryPhaseReport(MemoryPhase phase);

private:
    struct Record {
        ormo::OrmoMemMark mark;
        int reportNumber = 1;
        int64_t bytes = 0;  ///< What the phase has added to the memory in use, once it has ended.
    };

    std::array<Record, kPhaseCount> m_records;
};

}  // namespace zb_skateboarding
