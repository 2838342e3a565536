/*
 * Exercises the memory modes, the arenas, the call log and the debugging heap, with each body run
 * in a process of its own through InOwnProcess. The child runs the body, prints any failed
 * expectations and turns them into its exit code, which the parent checks. Churn supplies a random
 * but repeatable load that works against any pair of resize and release functions, so the modes
 * and the bare heap are tested alike. Within a body the order matters: the options or the mode are
 * set before the first allocation, and a report needs a mark that has been ended.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <random>
#include <span>

#include "engine/core/memory/arena.h"
#include "engine/core/memory/call_log.h"
#include "engine/core/memory/heap.h"
#include "engine/core/memory/memory_log.h"
#include "tests/support/platform/sandbox.h"

namespace ormo {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr uint32_t kMegabyte = 1 << 20;
constexpr uint32_t kDebugOptions = kHeapWipe | kHeapCheckWipe | kHeapTrailers | kHeapUseBits | kHeapCheckLocked;

[[noreturn]] void RunAndExit(const std::function<void()>& body) {
    // Files that a test names without a directory are written to HOME, which has to be set.
    std::filesystem::current_path(std::getenv("HOME"));
    body();
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    // Failures recorded in the child don't reach the parent's results, so they are printed here
    // and passed on by the exit code: 0 if nothing failed, otherwise 1. Leaving by _Exit skips the
    // destructors of static objects.
    for (int index = 0; index < result.total_part_count(); ++index) std::cerr << result.GetTestPartResult(index);
    std::_Exit(result.Failed());
}

/// The memory mode and a heap's error last as long as the process, so these tests each start one.
void InOwnProcess(const std::function<void()>& body) {
    // In this style the child starts the test program anew and runs the test up to this point, so
    // whatever a test does before the call happens in the child as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunAndExit(body), testing::ExitedWithCode(0), "");
}

void StartMode(MemoryMode mode, uint32_t flags = 0) {
    const OrmoMemConfig config = {.mode = mode, .systemArenaSize = kMegabyte, .heapSize = kMegabyte, .flags = flags};
    // A failed ASSERT leaves just this function. The body goes on, but the child still exits as
    // failed.
    ASSERT_TRUE(OrmoMemLazyInit(&config));
}

uint8_t* Bytes(void* block) {
    return static_cast<uint8_t*>(block);
}

bool IsFilled(std::span<const uint8_t> bytes, uint8_t value) {
    return std::ranges::all_of(bytes, [&](uint8_t byte) { return byte == value; });
}

/// Allocates, resizes and frees at random, checking that no block loses a byte. Ends with everything freed.
void Churn(const std::function<void*(void*, size_t)>& resize, const std::function<void(void*)>& release) {
    // The fixed seed repeats the same sequence in every call, so two runs can be compared.
    std::mt19937 random(7);
    std::vector<std::span<uint8_t>> blocks(200);
    for (int step = 0; step < 4000; ++step) {
        // The slot number is also the byte its block is filled with. With 200 slots it fits in
        // eight bits, and a block that overlaps another shows a foreign value.
        const uint8_t slot = random() % blocks.size();
        std::span<uint8_t>& block = blocks[slot];
        ASSERT_TRUE(IsFilled(block, slot));
        if (random() % 3 == 0) {
            // An empty slot hands over a null pointer, so release has to accept null, and so does
            // resize below. The exchange empties the slot before the next step can check it.
            release(std::exchange(block, {}).data());
            continue;
        }
        // Every 500th step asks for up to 2 MB, more than the megabyte the modes start with. The
        // others take turns between up to 900 bytes and up to 40, to mix small blocks with larger
        // ones.
        const size_t size = 1 + random() % (step % 500 == 0 ? 2 * kMegabyte : step % 2 ? 40 : 900);
        // A resize has to preserve the smaller of the old and new sizes. Bytes beyond that are
        // undefined until the memset.
        const size_t kept = std::min(size, block.size());
        void* const resized = resize(block.data(), size);
        ASSERT_NE(resized, nullptr);
        block = {Bytes(resized), size};
        ASSERT_TRUE(IsFilled(block.first(kept), slot));
        std::memset(block.data(), slot, size);
    }
    for (const std::span<uint8_t> block : blocks) release(block.data());
}

TEST(MemoryModes, RunTheSameWorkload) {
    for (const MemoryMode mode : {kMemoryModeRuntime, kMemoryModeSystemArena, kMemoryModeGlobalHeap}) {
        InOwnProcess([&] {
            StartMode(mode, kMemoryCheckHeap | kMemoryLogCalls);
            const auto resize = [](void* block, size_t size) { return OrmoRealloc(block, size, kMemoryGeneral); };
            Churn(resize, OrmoFree);
            const int64_t poolPages = OrmoMemBytesInUse();
            // Churn frees all it took, so what is left in the system arena is pages the pools hold
            // on to. The second, identical run has to reuse them and end at the same figure.
            EXPECT_EQ(poolPages > 0, mode == kMemoryModeSystemArena);
            Churn(resize, OrmoFree);
            EXPECT_EQ(OrmoMemBytesInUse(), poolPages);

            void* const zeroes = OrmoCalloc(25, 4, kMemoryGeneral);
            EXPECT_TRUE(IsFilled({Bytes(zeroes), 100}, 0));
            EXPECT_GE(OrmoMemSize(zeroes), 100u);
            // 2^63 times 2 wraps to 0 in a 64-bit size, so without a check for overflow this would
            // pass as an empty request.
            EXPECT_EQ(OrmoCalloc(size_t{1} << 63, 2, kMemoryGeneral), nullptr);
        });
    }
}

TEST(SystemArena, PoolsSmallBlocksAndKeepsAlignedOnesThroughAResize) {
    InOwnProcess([] {
        StartMode(kMemoryModeSystemArena);
        // Blocks of up to 28 bytes come from the pools and have no arena header. 29 is the first
        // size that gets one.
        EXPECT_EQ(GetArenaBlockHeader(OrmoMalloc(28, kMemoryGeneral)), nullptr);
        EXPECT_NE(GetArenaBlockHeader(OrmoMalloc(29, kMemoryGeneral)), nullptr);
        const size_t usedBefore = OrmoGetSystemArena()->GetUsedBytes();
        for (const size_t alignment : {32, 64, 4096}) {
            void* block = OrmoMallocAlign(alignment, 20, kMemoryGeneral);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignment, 0u);
            std::memset(block, 9, 20);
            // A resize to 0 keeps the block and doesn't free it.
            EXPECT_EQ(OrmoRealloc(block, 0, kMemoryGeneral), block);
            // A resize that can't be met must leave the old block as it was. The next lines rely
            // on that, as they grow it and look for its 20 bytes.
            EXPECT_EQ(OrmoRealloc(block, ~size_t{0}, kMemoryGeneral), nullptr);
            block = OrmoRealloc(block, 9000, kMemoryGeneral);
            EXPECT_TRUE(IsFilled({Bytes(block), 20}, 9));
            OrmoFree(block);
        }
        EXPECT_EQ(OrmoGetSystemArena()->GetUsedBytes(), usedBefore);
    });
}

TEST(SystemArena, RefusesWhatItHasNoRoomFor) {
    InOwnProcess([] {
        std::vector<uint8_t> memory(4096);
        // The buffer is the whole arena. 4096 bytes are too few for a page of the pools, so a
        // small request fails where one of 100 bytes still fits.
        const OrmoMemConfig config = {memory.data(), kMemoryModeSystemArena, 4096, 1};
        EXPECT_TRUE(OrmoMemLazyInit(&config));
        EXPECT_EQ(OrmoMalloc(8, kMemoryGeneral), nullptr) << "no pool page fits";
        EXPECT_NE(OrmoMalloc(100, kMemoryGeneral), nullptr);

        // A deque, because adding at the back and removing at the front leave the other arenas at
        // their addresses.
        std::deque<OrmoFreeableArena> arenas;
        for (size_t count = 0; count < OrmoArena::kMaxArenas; ++count) arenas.emplace_back(nullptr, 0, "extra");
        // The system arena takes up one of the kMaxArenas places, so the last arena made here gets
        // none and can't be pushed.
        EXPECT_FALSE(OrmoPushArena(&arenas.back()));
        arenas.pop_front();
        EXPECT_EQ(arenas.front().GetId(), 1);

        int pushes = 0;
        while (OrmoPushArena(&arenas.front())) ++pushes;
        // The same arena may be pushed repeatedly, and the stack takes 32 on top of the system
        // arena. New blocks come from the arena at the top.
        EXPECT_EQ(pushes, 32);
        EXPECT_EQ(GetArenaBlockHeader(OrmoMalloc(9000, kMemoryGeneral))->arena, &arenas.front());
        while (pushes--) EXPECT_EQ(OrmoPopArena(), &arenas.front());
        EXPECT_EQ(OrmoPopArena(), OrmoGetSystemArena());
    });
}

TEST(MemoryReport, ListsTheCallsOfAMarkEvenWhenTheirBlocksAreGone) {
    InOwnProcess([] {
        StartMode(kMemoryModeSystemArena, kMemoryLogCalls);
        // Made before the mark begins, so its size must not appear in the report.
        OrmoMalloc(111, kMemoryGeneral);
        OrmoMemMark mark;
        OrmoMemMarkBegin(mark);
        OrmoFree(OrmoCalloc(2, 5, kMemoryFirstUserType));
        {
            OrmoFreeableArena level(nullptr, 0, "LEVEL");
            ASSERT_TRUE(OrmoPushArena(&level));
            OrmoFree(OrmoMalloc(100, kMemoryStl));
            // The arena has to leave the stack before the end of the block destroys it. The
            // reports below must still be able to name it.
            OrmoPopArena();
        }
        // While the mark is open no file is written.
        WriteMemoryReport("open.csv", mark);
        EXPECT_FALSE(std::filesystem::exists("open.csv"));
        OrmoMemMarkEnd(mark);

        WriteMemoryReport("x_01.csv", mark, true);
        const std::string calls = test::ReadFile("x_01.csv");
        EXPECT_THAT(calls, StartsWith(R"("Time","Call type","Req Size",)"));
        EXPECT_THAT(calls, ContainsRegex("\n0000000002,OrmoCalloc,10,16,ORMO_SYSTEM_MEMORY,USER_TYPE_1,"
                                         "\"POOL MEMORY\",0x[0-9a-f]+,\"\",\r\n"));
        // The block took 132 bytes for the 100 requested.
        EXPECT_THAT(calls, HasSubstr("OrmoMalloc,100,132,LEVEL,STL,\"FREEABLE MEMORY\""));
        EXPECT_THAT(calls, Not(HasSubstr(",111,")));
        EXPECT_THAT(test::ReadFile("x_01_PoolMem.csv"), HasSubstr("\n1,16,1,0,512,1,\r\n"));
        EXPECT_EQ(std::ranges::count(test::ReadFile("x_01_MultiCellStack.csv"), '\n'), 1 + 3 * 25);

        WriteMemoryReport("level.txt", mark, false, "LEVEL");
        const std::string text = test::ReadFile("level.txt");
        EXPECT_THAT(text, ContainsRegex("= Pool memory usage summary\r\n.* 100 132 LEVEL STL FREEABLE MEMORY"));
        // The report is limited to the arena "LEVEL", and the OrmoCalloc block came from the
        // system arena.
        EXPECT_THAT(text, Not(HasSubstr("OrmoCalloc")));
    });
}

TEST(MemoryReport, AFullRingKeepsTheNewestCalls) {
    InOwnProcess([] {
        StartMode(kMemoryModeSystemArena, kMemoryLogCalls);
        // Room for two records, so the third allocation pushes out the first, of 100 bytes. The
        // hook is still called for all three.
        ASSERT_TRUE(OrmoMemLogStart(2));
        static int hooked = 0;
        OrmoMemLogSetHook([](void*) { ++hooked; });
        OrmoMemMark mark;
        OrmoMemMarkBegin(mark);
        for (const size_t size : {100, 200, 300}) OrmoMalloc(size, kMemoryGeneral);
        OrmoMemMarkEnd(mark);
        const std::vector<OrmoMemLogRecord> calls = GetLoggedCalls(mark);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].requestedSize, 200u);
        EXPECT_EQ(hooked, 3);
    });
}

TEST(Heap, StaysConsistentWhileItGrowsAndMergesWhatIsFreed) {
    for (const uint32_t options : {0u, kDebugOptions}) {
        InOwnProcess([&] {
            OrmoHeapOptions = options;
            OrmoHeap heap;
            // Null means success here; otherwise the result is the text of an error.
            ASSERT_EQ(heap.Init(nullptr, 0), nullptr);
            void* const first = heap.Alloc(100);
            // Trailers remember the 100 bytes requested. Without them the heap can only tell the
            // room in the block, 104.
            EXPECT_EQ(heap.GetSize(first), options ? 100u : 104u);
            // An address in the middle of a block can be traced to its start only with the
            // debugging options on.
            EXPECT_EQ(heap.FindBlock(Bytes(first) + 50), options ? first : nullptr);
            int calls = 0;
            Churn([&](void* block, size_t size) { return heap.Realloc(block, size); },
                  [&](void* block) {
                      heap.Free(block);
                      if (++calls % 500 == 0) heap.CheckHeap();
                  });
            // Everything behind the first block has been freed by now. If those pieces merged, it
            // can grow to 5 MB without moving; if fragments were left, its address would change.
            EXPECT_EQ(heap.Realloc(first, 5 * kMegabyte), first);
            EXPECT_STREQ(heap.CheckHeap(), nullptr);
        });
    }
}

TEST(Heap, WithTrailersAnswersTheRequestedSizeWhereverTheBlockLies) {
    InOwnProcess([] {
        OrmoHeapOptions = kHeapTrailers;
        OrmoHeap heap;
        // A free node of 128 bytes, which a request of 84 (112 with its header and trailer) leaves 16 of.
        void* const hole = heap.Alloc(100);
        // Keeps the freed hole from merging with the free space behind it, so that the requests
        // below are fitted into exactly that node.
        void* const wall = heap.Alloc(100);
        heap.Free(hole);
        for (const size_t bytes : {84u, 1u, 100u}) {
            void* const block = heap.Alloc(bytes);
            EXPECT_EQ(heap.GetSize(block), bytes);
            heap.Free(block);
        }
        EXPECT_EQ(heap.GetSize(wall), 100u);
        EXPECT_STREQ(heap.CheckHeap(), nullptr);
    });
}

TEST(Heap, NullsTheActivePointersOfAFreedBlock) {
    InOwnProcess([] {
        OrmoHeapOptions = kHeapTrailers;
        OrmoHeap heap;
        ActivePointer pointer = {heap.Alloc(8), nullptr};
        // Hooks the pointer into the block's list, so that freeing the block sets it to null and
        // doesn't leave it dangling.
        heap.GetTrailer(pointer.value)->activePointers = &pointer;
        heap.Free(pointer.value);
        EXPECT_EQ(pointer.value, nullptr);
    });
}

TEST(Heap, ReportsMisuseAndThenServesFromTheEmergencyBuffer) {
    using Misuse = void (*)(OrmoHeap & heap, uint8_t * block);
    const std::pair<const char*, Misuse> kCases[] = {
        {"Free: Trying to free free'd block",
         [](OrmoHeap& heap, uint8_t* block) {
             heap.Free(block);
             heap.Free(block);
         }},
        {"Free: pNode->next->prev",
         [](OrmoHeap& heap, uint8_t* block) {
             // The bytes right behind the trailer belong to the next node. Overwriting them is
             // what a write past the end of a block does, and it is noticed when this block is
             // freed.
             std::memset(heap.GetTrailer(block) + 1, 0x55, 8);
             heap.Free(block);
         }},
        {"Wipe check failed",
         [](OrmoHeap& heap, uint8_t* block) {
             heap.Free(block);
             // Freed memory is filled with a known pattern, so a late write shows up in the next
             // check.
             block[20] = 1;
             heap.CheckHeap();
         }},
        {"Locked block",
         [](OrmoHeap& heap, uint8_t* block) {
             heap.GetTrailer(block)->locked = true;
             // The checksum is stored while the contents are still unchanged, so the first check
             // passes. The changed byte is then found when the block is freed.
             heap.GetTrailer(block)->checksum = heap.GetChecksum(block);
             EXPECT_STREQ(heap.CheckHeap(), nullptr);
             ++block[3];
             heap.Free(block);
         }},
        {"Free: Misaligned pointer", [](OrmoHeap& heap, uint8_t* block) { heap.Realloc(block + 4, 10); }},
        {"Free: pointer > heap end", [](OrmoHeap& heap, uint8_t* block) { heap.Free(block + 16 * kMegabyte); }},
        {"Memory limit reached", [](OrmoHeap& heap, uint8_t*) { heap.Alloc(OrmoHeap::kMaxSize); }},
    };
    for (const auto& [message, misuse] : kCases) {
        SCOPED_TRACE(message);
        // Names the two bindings as copies, so that the lambda has variables of its own to use.
        InOwnProcess([&, message = message, misuse = misuse] {
            OrmoHeapOptions = kDebugOptions;
            OrmoHeap heap;
            heap.Init(nullptr, 0);
            misuse(heap, Bytes(heap.Alloc(64)));
            EXPECT_THAT(heap.GetError(), StartsWith(message));
            // After an error the heap answers from an emergency buffer. It has room for one block
            // of 5000 bytes but not for a second.
            EXPECT_NE(heap.Alloc(5000), nullptr);
            EXPECT_EQ(heap.Alloc(5000), nullptr);
        });
    }
}

}  // namespace
}  // namespace ormo
