/*
 * Feeds each contract in the table an argument or a state that breaks it, and expects the text
 * belonging to that contract to be reported. A row pairs a description with a lambda that builds
 * all it needs and makes the bad call last, and with the text expected. One loop runs the rows, so
 * a new contract needs no more than a new row. The lambdas capture nothing and share no locals,
 * which lets rows be added, moved or removed one by one.
 */
#include "tests/support/platform/broken_contract.h"

#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <string_view>

#include "engine/core/container/safe_list.h"
#include "engine/core/event/event_manager.h"
#include "engine/core/event/event_stream_playback.h"
#include "engine/core/io/byte_writer.h"
#include "engine/core/memory/alignment.h"
#include "engine/core/memory/call_log.h"
#include "engine/core/memory/heap.h"
#include "engine/core/memory/memory_log.h"
#include "engine/core/memory/pools.h"
#include "engine/core/system/thread.h"

namespace ormo {
namespace {

using test::BrokenCall;

TEST(CoreContracts, ABrokenPreconditionIsCaughtWhereItIsStated) {
    const BrokenCall kCalls[] = {
        {"an insertion past the end of a safe list",
         [] {
             CSafeList<int> list;
             list.Insert(1, 7);
         },
         "index 1, size 0"},
        {"a removal at the size of a safe list",
         [] {
             // One element makes 0 the only index that can be removed. An index equal to the size
             // is the nearest wrong one, which a check written with <= would let through.
             CSafeList<int> list;
             list.Append(7);
             list.RemoveAt(1);
         },
         "index 1, size 1"},
        {"records of no size", [] { (void)CByteReader(std::span<const uint8_t>()).CanHold(1, 0); }, "recordSize != 0"},
        {"a patch past what was written",
         [] {
             // WriteU16 leaves two bytes, so a four-byte patch at offset 0 starts inside the
             // written data but would end two bytes past it.
             CByteWriter writer;
             writer.WriteU16(1);
             writer.Patch<uint32_t>(0, 1);
         },
         "a 4-byte field at 0, 2 bytes written"},
        {"a sequence assigned from itself",
         [] {
             CByteSeq bytes(std::vector<uint8_t>{1, 2, 3});
             bytes.Assign(bytes.Items());
         },
         "inside the sequence"},
        {"an alignment that is no power of two", [] { AlignUp(10, 3); }, "alignment 3"},
        {"a heap in too few bytes",
         [] {
             std::array<uint8_t, 64> memory{};
             OrmoHeap().Init(memory.data(), memory.size());
         },
         "64 bytes given"},
        {"a checksum without trailers",
         [] {
             OrmoHeap heap;
             heap.GetChecksum(heap.Alloc(16));
         },
         "no trailers"},
        {"a pool block too large for the pools", [] { OrmoPoolAlloc(4096, 4); }, "4096 bytes aligned to 4"},
        {"the calls of an open mark",
         [] {
             OrmoMemMark mark;
             OrmoMemMarkBegin(mark);
             GetLoggedCalls(mark);
         },
         "not complete"},
        {"the duration of an unsorted stream",
         [] {
             // Times 2 and 1 stay in the order they were added, as nothing calls Sort().
             const OrmoPtr<IEventStream> stream = GetSystemPtr<CEventManager>()->CreateEventStream();
             stream->NewStreamEvent()->SetTime(2);
             stream->NewStreamEvent()->SetTime(1);
             stream->GetDuration();
         },
         "is not sorted"},
        {"a playback of an unsorted stream",
         [] {
             const OrmoPtr<CEventManager> manager = GetSystemPtr<CEventManager>();
             const OrmoPtr<IEventStream> stream = manager->CreateEventStream();
             stream->NewStreamEvent()->SetTime(2);
             stream->NewStreamEvent()->SetTime(1);
             manager->CreateEventStreamPlayback("unsorted")->SetStream(stream);
         },
         "is not sorted"},
        {"a thread priority out of range",
         [] {
             // The local subclass reaches SetPriority from inside a CThread. The thread is not
             // started, so the range has to be checked in the call itself.
             struct CIdle : CThread {
                 void Run() override {}
                 void Prefer(int32_t priority) { SetPriority(priority); }
             } idle;
             idle.Prefer(3);
         },
         "thread priority 3"},
    };
    for (const auto& [what, call, text] : kCalls) {
        // Names the row in a failure, since every row reports from the same line.
        SCOPED_TRACE(what);
        EXPECT_BROKEN_CONTRACT(call(), text);
    }
}

}  // namespace
}  // namespace ormo
