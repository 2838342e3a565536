/*
 * Keeps one record for each phase of start-up and level set-up, with a memory mark that is begun
 * and ended around the phase. A report covers the phase's mark and can be written as the phase
 * ends or by a separate call.
 */
#include "game/app/diagnostics/memory_phases.h"

#include "engine/core/io/text.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {
namespace {

// Indexed by MemoryPhase, so the names have to follow the order of that enum. A phase added
// without a name here would leave a null pointer at the end.
constexpr const char* kPhaseNames[kPhaseCount] = {
    "zzzWinMemory_Init.csv", "zzzWinMemory_Script.csv", "zzzWinMemory_World.csv",     "zzzWinMemory_Skater.csv",
    "zzzWinMemory_HUD.csv",  "zzzWinMemory_Other.csv",  "zzzWinMemory_Challenge.csv",
};

}  // namespace

void CMemoryPhases::BeginMemoryPhase(MemoryPhase phase) {
    // kPhaseCount is a value of the enum too, but it has no record, so it is refused before the
    // array is indexed.
    ORMO_CHECK_MSG(phase >= 0 && phase < kPhaseCount, "memory phase %d of %d", phase, kPhaseCount);
    ormo::OrmoMemMarkBegin(m_records[phase].mark);
    m_records[phase].bytes += ormo::OrmoMemBytesInUse();
}

void CMemoryPhases::EndMemoryPhase(MemoryPhase phase, bool writeReport) {
    ORMO_CHECK_MSG(phase >= 0 && phase < kPhaseCount, "memory phase %d of %d", phase, kPhaseCount);
    Record& record = m_records[phase];
    if (!record.mark.IsBegun()) return;
    record.bytes = ormo::OrmoMemBytesInUse() - record.bytes;
    ormo::OrmoMemMarkEnd(record.mark);
    if (writeReport) WriteMemoryPhaseReport(phase);
}

void CMemoryPhases::WriteMemoryPhaseReport(MemoryPhase phase) {
    ORMO_CHECK_MSG(phase >= 0 && phase < kPhaseCount, "memory phase %d of %d", phase, kPhaseCount);
    Record& record = m_records[phase];
    // Each phase counts its own reports from 1, so a later one doesn't replace an earlier one of
    // the same run: kPhaseInit writes "zzzWinMemory_Init.csv_01.csv", then
    // "zzzWinMemory_Init.csv_02.csv".
    ormo::WriteMemoryReport(ormo::Format("%s_%02d.csv", kPhaseNames[phase], record.reportNumber++), record.mark);
}

}  // namespace zb_skateboarding
