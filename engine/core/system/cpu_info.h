/// Which processor the program runs on: vendor, model, features, and the cache figures that AMD processors report.
#pragma once

#include <cstdint>
#include <string>

#include "platform/os/machine.h"

namespace ormo {

/// What the identification instruction answered. All zero and empty where there is no such instruction.
struct CpuId {
    bool identified = false;
    std::string vendor;  ///< Twelve characters, such as "GenuineIntel".
    std::string brand;
    uint32_t signature = 0;
    uint32_t features = 0;
    uint32_t extendedFeatures = 0;
    platform::ProcessorLeaf level1;  ///< First-level caches and translation buffers.
    platform::ProcessorLeaf level2;
};

/// This processor, identified on the first call.
const CpuId& ReadCpuId();

/// The items of `QueryCpuInfo`. Items 2 and 3 are the texts `CpuId::vendor` and `CpuId::brand`.
enum CpuInfoItem : uint32_t {
    kCpuVendor = 0,  ///< A `CpuVendor`.
    kCpuModel = 1,
    kCpuHasIdentification = 4,
    kCpuHasFpu = 5,   ///< Followed by VME, DE, PSE, TSC, MSR, PAE, MCE, CX8 and APIC.
    kCpuHasSep = 15,  ///< Followed by MTRR, PGE, MCA, CMOV, PAT and PSE-36.
    kCpuHasIntegerSse = 22,
    kCpuHasMmx = 23,
    kCpuHasFxsr = 24,
    kCpuHasExtended3DNow = 25,
    kCpuHas3DNow = 26,
    kCpuHasMmxExtensions = 27,
    kCpuHasSse = 28,
    kCpuCanRunSse = 29,
    // Each of these starts four figures, most significant field first. AMD only.
    kCpuLevel1Tlb = 30,
    kCpuLevel1LargePageTlb = 34,
    kCpuLevel1DataCache = 38,  ///< Size in KB, associativity, lines per tag, line size; as the next two.
    kCpuLevel1InstructionCache = 42,
    kCpuLevel2Cache = 46,
    kCpuLevel2LargePageTlb = 50,
    kCpuLevel2Tlb = 54,
};

enum CpuVendor : uint32_t { kCpuVendorOther, kCpuVendorAmd, kCpuVendorIntel, kCpuVendorCyrix, kCpuVendorCentaur };

/// One numeric item; 0 for an unknown item and for anything the processor doesn't report.
uint32_t QueryCpuInfo(uint32_t item, const CpuId& cpu = ReadCpuId());

}  // namespace ormo
