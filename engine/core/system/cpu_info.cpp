/*
 * Reads the processor's identification registers once into a `CpuId` and answers numbered
 * questions from that copy. `Identify` gathers the raw words, and the tables map item numbers to
 * bits in them. `QueryCpuInfo` tries the special items first, then the feature runs, then the
 * cache figures, and ends at 0 when nothing matches. Since the queries use nothing but the `CpuId`
 * they are given, one filled in by hand works as well as the real one.
 */
#include "engine/core/system/cpu_info.h"

#include <array>
#include <initializer_list>
#include <string_view>

namespace ormo {
namespace {

using platform::ProcessorLeaf;

// Extended leaves are numbered from here, apart from the basic ones that start at 0.
constexpr uint32_t kExtendedLeaves = 0x80000000;

struct BitField {
    uint32_t first;
    uint32_t count = 1;

    // `count` must stay below 32, or the shift that builds the mask is undefined. The widest field
    // here has 16 bits.
    uint32_t Of(uint32_t word) const { return (word >> first) & ((1u << count) - 1); }
};

// Family and model sit in the signature: 0x673 gives family 6 and model 7.
constexpr BitField kFamily{8, 4};
constexpr BitField kModel{4, 4};

/// A run of items that are consecutive bits of one feature word.
struct FeatureRun {
    uint32_t firstItem, count;
    uint32_t CpuId::*word;
    uint32_t firstBit;
};

// Item and bit advance together within a run. Item 7 is the third of the run that starts at
// `kCpuHasFpu`, so it reads bit 2 of `features`. A gap in either numbering needs a new run.
constexpr FeatureRun kFeatures[] = {
    {kCpuHasFpu, 10, &CpuId::features, 0},
    {kCpuHasSep, 7, &CpuId::features, 11},
    {kCpuHasMmx, 2, &CpuId::features, 23},
    {kCpuHasExtended3DNow, 2, &CpuId::extendedFeatures, 30},
    {kCpuHasMmxExtensions, 1, &CpuId::extendedFeatures, 22},
    {kCpuHasSse, 1, &CpuId::features, 25},
    {kCpuCanRunSse, 1, &CpuId::features, 25},  // a 64-bit system always enables it
};

using Fields = std::array<BitField, 4>;
constexpr Fields kByteFields = {{{24, 8}, {16, 8}, {8, 8}, {0, 8}}};
// The order of the fields is the order of the four items. A register of 0x02004140 gives 512, 4, 1
// and 64.
constexpr Fields kLevel2CacheFields = {{{16, 16}, {12, 4}, {8, 4}, {0, 8}}};
constexpr Fields kLevel2TlbFields = {{{28, 4}, {16, 12}, {12, 4}, {0, 12}}};

/// Four items that are the fields of one register.
struct CacheFigures {
    uint32_t firstItem;
    ProcessorLeaf CpuId::*leaf;
    uint32_t ProcessorLeaf::*word;
    Fields fields;
    bool needsSixthFamily;
};

constexpr CacheFigures kCacheFigures[] = {
    {kCpuLevel1Tlb, &CpuId::level1, &ProcessorLeaf::ebx, kByteFields, false},
    {kCpuLevel1LargePageTlb, &CpuId::level1, &ProcessorLeaf::eax, kByteFields, true},
    {kCpuLevel1DataCache, &CpuId::level1, &ProcessorLeaf::ecx, kByteFields, false},
    {kCpuLevel1InstructionCache, &CpuId::level1, &ProcessorLeaf::edx, kByteFields, false},
    {kCpuLevel2Cache, &CpuId::level2, &ProcessorLeaf::ecx, kLevel2CacheFields, false},
    {kCpuLevel2LargePageTlb, &CpuId::level2, &ProcessorLeaf::eax, kLevel2TlbFields, true},
    {kCpuLevel2Tlb, &CpuId::level2, &ProcessorLeaf::ebx, kLevel2TlbFields, true},
};

struct ModelRange {
    CpuVendor vendor;
    uint32_t family, firstModel, lastModel, code;
};

constexpr uint32_t kAmdSixthFamilyCode = 6;

// Ranges of one vendor and family don't overlap, so the order of the rows doesn't matter. Models
// in a gap, such as Intel family 6 model 2, get code 0.
constexpr ModelRange kModels[] = {
    {kCpuVendorAmd, 4, 0, 15, 1},   {kCpuVendorAmd, 5, 0, 3, 2},    {kCpuVendorAmd, 5, 4, 7, 3},
    {kCpuVendorAmd, 5, 8, 8, 4},    {kCpuVendorAmd, 5, 9, 15, 5},   {kCpuVendorAmd, 6, 0, 15, kAmdSixthFamilyCode},
    {kCpuVendorIntel, 4, 0, 1, 7},  {kCpuVendorIntel, 4, 2, 2, 8},  {kCpuVendorIntel, 4, 3, 3, 9},
    {kCpuVendorIntel, 4, 4, 4, 10}, {kCpuVendorIntel, 4, 5, 5, 11}, {kCpuVendorIntel, 4, 7, 7, 12},
    {kCpuVendorIntel, 4, 8, 8, 13}, {kCpuVendorIntel, 5, 1, 3, 14}, {kCpuVendorIntel, 5, 4, 4, 15},
    {kCpuVendorIntel, 6, 1, 1, 16}, {kCpuVendorIntel, 6, 3, 3, 17}, {kCpuVendorIntel, 6, 5, 5, 17},
    {kCpuVendorIntel, 6, 6, 6, 18}, {kCpuVendorIntel, 6, 7, 7, 19},
};

/// Registers hold four characters each, lowest byte first; zeros only pad the end.
void AppendCharacters(std::string& text, std::initializer_list<uint32_t> registers) {
    for (uint32_t word : registers) {
        // The loop stops once the rest of the word is zero, so a register that is all zero adds
        // nothing. 0x756E6547 appends "Genu".
        for (; word != 0; word >>= 8) text += static_cast<char>(word);
    }
}

ProcessorLeaf ReadLeafOrZero(uint32_t leaf) {
    return platform::ReadProcessorLeaf(leaf).value_or(ProcessorLeaf{});
}

CpuId Identify() {
    CpuId cpu;
    const auto vendor = platform::ReadProcessorLeaf(0);
    // Without leaf 0 there is nothing to ask, and the defaults of `CpuId` are the answer. After
    // this point a leaf that can't be read merely counts as zeros.
    if (!vendor) return cpu;
    cpu.identified = true;
    // The vendor text runs through EBX, EDX, ECX, not in the registers' usual order: "Genu",
    // "ineI", "ntel".
    AppendCharacters(cpu.vendor, {vendor->ebx, vendor->edx, vendor->ecx});
    const ProcessorLeaf version = ReadLeafOrZero(1);
    cpu.signature = version.eax;
    cpu.features = version.edx;
    cpu.extendedFeatures = ReadLeafOrZero(kExtendedLeaves + 1).edx;
    // Three leaves of 16 bytes each give a brand text of at most 48 characters.
    for (const uint32_t brandLeaf : {2, 3, 4}) {
        const ProcessorLeaf brand = ReadLeafOrZero(kExtendedLeaves + brandLeaf);
        AppendCharacters(cpu.brand, {brand.eax, brand.ebx, brand.ecx, brand.edx});
    }
    cpu.level1 = ReadLeafOrZero(kExtendedLeaves + 5);
    cpu.level2 = ReadLeafOrZero(kExtendedLeaves + 6);
    return cpu;
}

CpuVendor GetVendor(const CpuId& cpu) {
    constexpr std::pair<std::string_view, CpuVendor> kVendors[] = {{"AuthenticAMD", kCpuVendorAmd},
                                                                   {"GenuineIntel", kCpuVendorIntel},
                                                                   {"CyrixInstead", kCpuVendorCyrix},
                                                                   {"CentaurHauls", kCpuVendorCentaur}};
    for (const auto& [text, vendor] : kVendors) {
        if (cpu.vendor == text) return vendor;
    }
    return kCpuVendorOther;
}

uint32_t GetModelCode(const CpuId& cpu) {
    const uint32_t model = kModel.Of(cpu.signature);
    for (const ModelRange& range : kModels) {
        if (range.vendor == GetVendor(cpu) && range.family == kFamily.Of(cpu.signature) && model >= range.firstModel &&
            model <= range.lastModel) {
            return range.code;
        }
    }
    return 0;
}

uint32_t GetCacheFigure(uint32_t item, const CpuId& cpu) {
    if (GetVendor(cpu) != kCpuVendorAmd) return 0;
    for (const CacheFigures& figures : kCacheFigures) {
        // An item below `firstItem` wraps round to a huge number, so the one comparison with the
        // field count rejects both sides. Item 39 becomes field 1 of the data cache, bits 16 to 23
        // of ECX.
        const uint32_t field = item - figures.firstItem;
        // The vendor is already known to be AMD, so this model code means family 6.
        if (field < figures.fields.size() && (!figures.needsSixthFamily || GetModelCode(cpu) == kAmdSixthFamilyCode)) {
            return figures.fields[field].Of(cpu.*figures.leaf.*figures.word);
        }
    }
    return 0;
}

}  // namespace

const CpuId& ReadCpuId() {
    // C++ runs this initialization once even when several threads arrive together, and the
    // reference stays valid until the program exits.
    static const CpuId cpu = Identify();
    return cpu;
}

uint32_t QueryCpuInfo(uint32_t item, const CpuId& cpu) {
    switch (item) {
        case kCpuVendor: return GetVendor(cpu);
        case kCpuModel: return GetModelCode(cpu);
        case kCpuHasIdentification: return cpu.identified;
        // Either bit is enough; both queries give 0 or 1, and so does their union.
        case kCpuHasIntegerSse: return QueryCpuInfo(kCpuHasSse, cpu) | QueryCpuInfo(kCpuHasMmxExtensions, cpu);
    }
    for (const FeatureRun& run : kFeatures) {
        // The same unsigned wrap as in `GetCacheFigure` keeps out items below the run.
        if (const uint32_t index = item - run.firstItem; index < run.count) {
            return BitField{run.firstBit + index}.Of(cpu.*run.word);
        }
    }
    return GetCacheFigure(item, cpu);
}

}  // namespace ormo
