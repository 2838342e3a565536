/*
 * Turns the logged calls of a mark into lines of text and writes them along with the pool report.
 * `WriteMemoryReport` filters its own copy of the calls, so the log stays as it was.
 * `WriteMemoryReportFiles` then decides which file gets what, and both call writers build their
 * lines with `Describe`.
 */
#include <span>
#include <string>

#include "engine/core/io/path.h"
#include "engine/core/io/text.h"
#include "engine/core/memory/call_log.h"
#include "engine/core/memory/memory_log.h"
#include "engine/core/memory/memory_modes.h"
#include "engine/core/memory/output_objects.h"
#include "engine/core/memory/pools.h"

namespace ormo {
namespace {

constexpr int kStackDepth = 25;
// Indexed by `record.call`, so the order must follow the values of that enumeration.
constexpr const char* kCallNames[] = {"OrmoCalloc", "OrmoMalloc", "OrmoMallocAlign", "OrmoRealloc"};
constexpr const char* kTypeNames[kMemoryFirstUserType] = {
    "MEMORY_MANAGER_INTERNAL", "ORMO_GENERAL", "RENDERWARE", "DEBUG_USE_ONLY", "STL", "POOL_MEMORY",
};
constexpr char kCallTitles[] =
    R"("Call type" "Req Size" "Alloc Size" "Arena name" "Mem enum" "Mem type" "Mem address")";

using Calls = std::span<const OrmoMemLogRecord>;

std::string GetTypeName(MemoryType type) {
    // User types count from 1: `kMemoryFirstUserType` itself gives USER_TYPE_1.
    return type < kMemoryFirstUserType ? kTypeNames[type] : Format("USER_TYPE_%u", type - kMemoryFirstUserType + 1);
}

std::string Describe(const OrmoMemLogRecord& record) {
    // `%s` reads the arena name up to a null character, so the name must end in one.
    return Format("%010u %s %u %u %s %s \"%s\" 0x%zx", record.callNumber, kCallNames[record.call], record.requestedSize,
                  record.allocatedSize, record.arenaName.data(), GetTypeName(record.type).c_str(),
                  record.fromPool ? "POOL MEMORY" : "FREEABLE MEMORY", record.block);
}

// The engine captures no call stacks, so both forms leave the callers' cells empty.

void WriteMemoryLogReport(OutputObject& output, Calls calls) {
    output.Write(Format("\"Time\" %s \"Callstack\" \n", kCallTitles));
    // The empty quoted cell spans a line break, so each call takes two lines of the file.
    for (const OrmoMemLogRecord& record : calls) output.Write(Describe(record) + " \"\n\"\n");
}

void WriteMemoryStackReport(OutputObject& output, Calls calls) {
    output.Write(Format("%s \"Caller address\" \"Caller name\" \n", kCallTitles));
    for (const OrmoMemLogRecord& record : calls) {
        const std::string line = Describe(record) + "\n";
        // Each call is repeated once per possible caller: 4 calls make 100 lines.
        for (int caller = 0; caller < kStackDepth; ++caller) output.Write(line);
    }
}

std::string AddSuffix(std::string_view fileName, std::string_view suffix) {
    return std::string(fileName).insert(GetExtensionPos(fileName), suffix);
}

void WriteMemoryReportFiles(std::string_view fileName, Calls calls, bool withStacks) {
    FileOutputObject output(fileName);
    if (!output.IsOpen()) return;
    if (output.IsCsv()) {
        FileOutputObject pools(AddSuffix(fileName, "_PoolMem"));
        // If its own file can't be opened, the pool report goes into the main one, ahead of the
        // calls, and the stack file is not made either.
        OrmoPoolReport(pools.IsOpen() ? pools : output);
        if (withStacks && pools.IsOpen()) {
            FileOutputObject stacks(AddSuffix(fileName, "_MultiCellStack"));
            WriteMemoryStackReport(stacks, calls);
        }
    } else {
        OrmoPoolReport(output);
    }
    WriteMemoryLogReport(output, calls);
}

}  // namespace

void WriteMemoryReport(std::string_view fileName, const OrmoMemMark& mark, bool withStacks,
                       std::string_view arenaFilter) {
    // `GetLoggedCalls` insists on a complete mark, so an open one has to be turned away first.
    if (!mark.IsComplete() || !HasMemoryFlag(kMemoryLogCalls)) return;
    std::vector<OrmoMemLogRecord> calls = GetLoggedCalls(mark);
    if (!arenaFilter.empty()) {
        // Compares the text, not the pointers, and only the whole name matches.
        std::erase_if(calls, [&](const OrmoMemLogRecord& record) { return record.arenaName.data() != arenaFilter; });
    }
    WriteMemoryReportFiles(fileName, calls, withStacks);
}

}  // namespace ormo
