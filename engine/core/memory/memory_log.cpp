#include "engine/core/memory/memory_log.h"

#include <atomic>

namespace ormo {
namespace {

constinit std::atomic<uint32_t> g_markCounter = 0;

uint32_t ToSequenceNumber(uint32_t counter) {
    return counter & ~OrmoMemMark::kUnset;
}

}  // namespace

void OrmoMemMarkBegin(OrmoMemMark& mark) {
    mark = {ToSequenceNumber(++g_markCounter), OrmoMemMark::kUnset};
}

uint32_t OrmoMemMarkEnd(OrmoMemMark& mark) {
    mark.end = ToSequenceNumber(g_markCounter++);
    return mark.end;
}

// The C runtime's heap neither counts nor logs its calls.

int64_t OrmoMemBytesInUse() {
    return 0;
}

void WriteMemoryReport(std::string_view, const OrmoMemMark&, bool, std::string_view) {}

}  // namespace ormo
