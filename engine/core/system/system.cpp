/*
 * Creates the message log, random generator and profiler once in Init, and passes memory, error
 * box and processor queries on to the platform code. The getters hand out what Init stored, so
 * Init must succeed before they are used; CreateSystem sees to that before the registry keeps the
 * object.
 */
#include "engine/core/system/system.h"

#include "engine/core/system/cpu_info.h"
#include "engine/core/system/profiler.h"
#include "platform/os/machine.h"
#include "platform/window/error_box.h"

namespace ormo {

bool CSystem::Init() {
    m_pMessageLog = CreateObject<CMessageLog>();
    m_pRandom = CreateObject<CRandom>();
    m_pProfiler = CreateObject<CProfiler>();
    return m_pMessageLog && m_pRandom && m_pProfiler;
}

uint64_t CSystem::GetTotalPhysicalMemory() const {
    return platform::GetPhysicalMemory().total;
}

uint64_t CSystem::GetAvailablePhysicalMemory() const {
    return platform::GetPhysicalMemory().available;
}

bool CSystem::ShowErrorBox(std::string_view caption, std::string_view text) {
    return platform::ShowErrorBox(caption, text);
}

std::string CSystem::GetCpuDescription() const {
    const CpuId& cpu = ReadCpuId();
    return cpu.vendor + cpu.brand;
}

// Each call makes a new sequence, to which the system keeps no reference.
OrmoPtr<IUInt32Seq> CSystem::CreateUInt32Seq() {
    return CreateObject<CUInt32Seq>();
}

OrmoPtr<IByteSeq> CSystem::CreateByteSeq() {
    return CreateObject<CByteSeq>();
}

OrmoPtr<IFloatSeq> CSystem::CreateFloatSeq() {
    return CreateObject<CFloatSeq>();
}

}  // namespace ormo
