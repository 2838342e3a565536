/*
 * Checks the engine's system services: random numbers, the error queue, facts about the machine
 * and its processor, memory marks, threads, the worker pool and the stack of states. Several tests
 * share the one CSystem reached through GetSystemPtr, and those that count queued errors need the
 * queue to be empty when they begin. The thread and pool tests read what the work left behind only
 * after Terminate, a join or a future has ended the wait for it. The state machine is tested
 * through a factory whose states write their calls into one string, so the order of calls can be
 * compared as text.
 */
#include "engine/core/system/system.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/memory/memory_log.h"
#include "engine/core/system/cpu_info.h"
#include "engine/core/system/log.h"
#include "engine/core/system/simple_state_machine.h"
#include "engine/core/system/thread.h"
#include "engine/core/system/worker_pool.h"
#include "platform/os/clock.h"
#include "platform/os/machine.h"

namespace ormo {
namespace {

// The generator multiplies its state by 16807 modulo 2^31 - 1, so seed 1 leads to 16807, and
// NextDouble scales that by 2^-31. The loop adds 9999 draws to the first, which makes the 10,000
// that the check value belongs to. This holds only if a float and a double each use up exactly one
// step.
TEST(Random, IsTheMinimalStandardGenerator) {
    const auto random = CreateObject<CRandom>();
    random->SetSeed(1);
    EXPECT_EQ(random->NextDouble(), 16807 * 0x1p-31);
    for (int i = 1; i < 10'000; ++i) random->NextFloat();
    EXPECT_EQ(random->GetState(), 1043618065u);  // the generator's published check value
    EXPECT_EQ(random->GetSeed(), 1u);
}

TEST(Random, SurvivesDegenerateSeedsAndBounds) {
    const auto random = CreateObject<CRandom>();
    // These are 0, 2^31 - 1 and twice that, all zero modulo 2^31 - 1, and a state of zero would
    // stay zero for ever. Drawing 16807 shows that the generator starts from 1 instead, while
    // GetSeed still returns the seed as given.
    for (const uint32_t seed : {0u, 2147483647u, 4294967294u}) {
        random->SetSeed(seed);
        EXPECT_EQ(random->NextInt(100'000), 16807u);
        EXPECT_EQ(random->GetSeed(), seed);
    }
    // A bound of zero yields zero, where taking a remainder would divide by zero.
    EXPECT_EQ(random->NextInt(0), 0u);
}

// A message ends in one newline whether or not the caller wrote it. The long one is cut to 7998
// characters, which with its newline makes 7999; the prefix comes on top of that. Popping from an
// empty queue gives nothing.
TEST(MessageLog, QueuesOnlyErrorsOldestFirstAndCutsLongOnes) {
    LogWarning("dropped");
    LogError("Unable to load '%s'!\n", "a.dff");
    LogError("%s", std::string(9000, 'x').c_str());
    const auto log = GetSystemPtr<CSystem>()->GetMessageLog();
    EXPECT_EQ(log->GetErrorCount(), 2u);
    EXPECT_EQ(log->PopError(), "ORMO ERROR: Unable to load 'a.dff'!\n");
    EXPECT_EQ(log->PopError(), "ORMO ERROR: " + std::string(7998, 'x') + "\n");
    EXPECT_FALSE(log->PopError());
}

TEST(MessageLog, TakesErrorsFromManyThreads) {
    EXPECT_TRUE(OrmoMemLazyInit(nullptr));  // The engine starts on one thread.
    {
        // Leaving the inner scope joins the threads, so the count below is read after the last
        // error was logged.
        std::vector<std::jthread> threads;
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back([] {
                for (int line = 0; line < 1000; ++line) LogError("%d", line);
            });
        }
    }
    EXPECT_EQ(GetSystemPtr<CSystem>()->GetMessageLog()->GetErrorCount(), 4000u);
}

TEST(System, KnowsTheMachine) {
    const auto system = GetSystemPtr<CSystem>();
    EXPECT_GT(system->GetAvailablePhysicalMemory(), 0u);
    EXPECT_LE(system->GetAvailablePhysicalMemory(), system->GetTotalPhysicalMemory());
    // The vendor name alone takes 12 characters, so a description that long must appear exactly
    // when the processor could be identified.
    EXPECT_EQ(system->GetCpuDescription().size() >= 12, ReadCpuId().identified);
}

// The registers are filled in by hand, so the answers do not depend on the machine that runs the
// test. Items are cut out of bit fields: from ecx 0x02008140, item 46 is the top half, 0x0200 =
// 512, item 47 the four bits below it, 8, and item 49 the low byte, 0x40 = 64. From ebx
// 0x41235678, items 55 and 57 are 0x123 and 0x678.
TEST(CpuInfo, DecodesModelsFeaturesAndCaches) {
    CpuId cpu{.identified = true,
              .vendor = "AuthenticAMD",
              .signature = 0x620,
              .features = 1u << 11,
              .extendedFeatures = 1u << 22 | 1u << 31,
              .level1 = {.eax = 0x01020304},
              .level2 = {.ebx = 0x4123'5678, .ecx = 0x0200'8140}};
    const auto expectItems = [&](std::initializer_list<std::pair<uint32_t, uint32_t>> items) {
        for (const auto& [item, value] : items) EXPECT_EQ(QueryCpuInfo(item, cpu), value) << "item " << item;
    };
    expectItems({{0, 1}, {1, 6}, {4, 1}, {14, 0}, {15, 1}, {22, 1}, {25, 0}, {26, 1}, {28, 0}});
    expectItems({{34, 1}, {37, 4}, {46, 512}, {47, 8}, {49, 64}, {55, 0x123}, {57, 0x678}, {58, 0}});
    cpu.signature = 0x580;
    expectItems({{1, 4}, {34, 0}, {46, 512}});
    // The registers are as before, yet item 46 now gives 0: the vendor decides whether they are
    // consulted.
    cpu.vendor = "GenuineIntel";
    expectItems({{0, 2}, {1, 0}, {46, 0}});
}

TEST(MemoryMarks, NumberSeparateStretches) {
    OrmoMemMark first, second;
    OrmoMemMarkBegin(first);
    EXPECT_FALSE(first.IsComplete());
    EXPECT_EQ(OrmoMemMarkEnd(first), first.start);
    EXPECT_TRUE(first.IsComplete());
    OrmoMemMarkBegin(second);
    // One number between the two stretches belongs to neither, so if the first ends at 5 the
    // second starts at 7.
    EXPECT_EQ(second.start, first.end + 2);
}

TEST(Thread, RunsOnceUntilAskedToStopAndCanStartAgain) {
    struct CWorker : CThread {
        // Terminate has to run in the most derived destructor. By the time the base's runs, the
        // members that Run uses are already gone.
        ~CWorker() override { Terminate(); }
        void Run() override {
            while (!IsStopRequested()) platform::Sleep(1);
            ++finished;
        }
        std::atomic<int> finished = 0;
    } worker;
    for (const int round : {1, 2}) {
        EXPECT_FALSE(worker.IsRunning());
        // The second Start reports success but must not start a second run, or finished would run
        // ahead of the round. In round two the worker runs again only if the earlier request to
        // stop has been cleared.
        EXPECT_TRUE(worker.Start() && worker.Start() && worker.IsRunning());
        worker.Terminate();
        EXPECT_EQ(worker.finished, round);
    }
}

TEST(Thread, TheWorkHasASignalStackOfItsOwnForTheCrashHandler) {
    struct CProbe : CThread {
        ~CProbe() override { Terminate(); }
        // A signal stack belongs to a single thread, so only the thread itself can ask for its
        // own. With a null first argument the call reads the setting and changes nothing.
        void Run() override { sigaltstack(nullptr, &seen); }
        stack_t seen{};  ///< Read once the thread has ended.
    } probe;
    ASSERT_TRUE(probe.Start());
    probe.Terminate();
    EXPECT_FALSE(probe.seen.ss_flags & SS_DISABLE);
    EXPECT_GE(probe.seen.ss_size, static_cast<size_t>(SIGSTKSZ));
}

TEST(Thread, TheWorkRunsFromItsFirstStepAtThePriorityItWasGivenRelativeToItsStarter) {
    // On Linux niceness is kept per thread, and a thread id here picks out the calling thread
    // alone.
    const auto niceness = [] { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); };
    struct CProbe : CThread {
        explicit CProbe(int32_t priority, const std::function<int()>& read) : read(read) { SetPriority(priority); }
        ~CProbe() override { Terminate(); }
        void Run() override { seen.push_back(read()); }
        std::function<int()> read;
        std::vector<int> seen;  ///< Read once the thread has ended.
    };
    // Each step of priority is five steps of niceness from the starter's own, up to the system's last (19).
    const struct {
        int starter;
        int32_t priority;
        int niceness;
    } kCases[] = {{3, 0, 3}, {3, -1, 8}, {3, -2, 13}, {12, -2, 19}, {19, -1, 19}};
    // For example, a starter at 3 with priority -2 gives 3 + 2 * 5 = 13, while a starter at 12
    // would reach 22 and is held at 19.
    for (const auto& [starter, priority, expected] : kCases) {
        SCOPED_TRACE(testing::Message() << "from " << starter << " at " << priority);
        // The starter is a thread of its own, lowered as any user may lower one, so the test's thread keeps its own.
        std::vector<int> seen;
        int starterAfter = 0;
        std::thread([&, starter = starter, priority = priority] {
            // Returning early leaves seen empty, so a starter that could not be lowered fails the
            // comparison below instead of passing unnoticed.
            if (setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), starter) != 0) return;
            CProbe probe(priority, niceness);
            // The second round shows that a restarted thread gets the same priority again, and not
            // a further step down.
            for (int round = 0; round < 2; ++round) {
                if (!probe.Start()) return;
                probe.Terminate();
            }
            seen = probe.seen;
            starterAfter = niceness();
        }).join();
        EXPECT_EQ(seen, (std::vector<int>{expected, expected}));
        EXPECT_EQ(starterAfter, starter) << "the starter keeps its own";
    }
}

TEST(WorkerPool, RunsJobsBesideTheCallerOrWithoutWorkersOnItAndHandsOverWhatTheyMade) {
    for (const unsigned workers : {0u, 1u, 4u}) {
        SCOPED_TRACE(workers);
        const auto pool = CreateObject<CWorkerPool>(workers);
        ASSERT_EQ(pool->GetWorkerCount(), workers);
        const std::thread::id caller = std::this_thread::get_id();
        std::vector<std::shared_future<std::vector<int>>> results;
        for (int job = 0; job < 40; ++job) {
            results.push_back(pool->Submit([job, caller] {
                // Each job builds its own result, which only the future hands over.
                std::vector<int> made(1000, job);
                // A job that finds itself on the caller's thread empties its result. With workers,
                // 1000 numbers must therefore come back; without any, an empty vector proves that
                // the caller ran the job.
                if (std::this_thread::get_id() == caller) made.clear();
                return made;
            }));
        }
        for (int job = 0; job < 40; ++job) {
            EXPECT_EQ(TakeResult(results[job]), std::vector<int>(workers > 0 ? 1000 : 0, job)) << job;
        }
    }
    // A future without shared state would throw from get; TakeResult turns it into an empty value.
    EXPECT_TRUE(TakeResult(std::shared_future<std::vector<int>>()).empty());
}

TEST(WorkerPool, KeepsACoreForTheCallerAndIdleWorkersSleep) {
    // hardware_concurrency may return 0 when it does not know, hence the floor of one.
    EXPECT_LE(platform::CountUsableCores(), std::max(std::thread::hardware_concurrency(), 1u));
    // With 8 usable cores at most 7 workers are allowed. With a single core the limit is 2, so one
    // worker is still permitted.
    EXPECT_LT(CWorkerPool::GetDefaultWorkerCount(), std::max(platform::CountUsableCores(), 2u));

    const auto pool = CreateObject<CWorkerPool>(CWorkerPool::kMaxWorkers);
    pool->Submit([] { return 0; }).wait();  // Every worker has started and found the queue empty.
    const std::clock_t before = std::clock();
    platform::Sleep(300);
    // Processor time of the whole process, in which four spinning workers would spend well over a second.
    EXPECT_LT(double(std::clock() - before) / CLOCKS_PER_SEC, 0.1);
}

TEST(WorkerPool, ShuttingDownDropsTheJobsNotStartedAndTheirResultsComeEmpty) {
    auto pool = CreateObject<CWorkerPool>(CWorkerPool::kMaxWorkers);
    std::atomic<bool> release = false;
    std::atomic<unsigned> started = 0;
    std::vector<std::shared_future<std::string>> results;
    for (unsigned worker = 0; worker < pool->GetWorkerCount(); ++worker) {
        results.push_back(pool->Submit([&release, &started] {
            ++started;
            while (!release) platform::Sleep(1);
            return std::string("ran");
        }));
    }
    // Every worker is busy, so the next job waits in the queue.
    while (started < pool->GetWorkerCount()) platform::Sleep(1);
    const auto waiting = pool->Submit([] { return std::string("never"); });
    // Long enough for the shutdown to begin while the workers are busy.
    std::thread releaser([&release] {
        // Should the workers be released before the shutdown begins, one of them could take the
        // waiting job, whose result would then be "never".
        platform::Sleep(200);
        release = true;
    });
    // Blocks until the running jobs are done, which is why another thread has to release them.
    pool.Reset();
    releaser.join();
    for (const auto& result : results) EXPECT_EQ(TakeResult(result), "ran");
    EXPECT_EQ(TakeResult(waiting), "");
}

/// Makes states 1 to 3, which write down their calls. State 3 pops itself from its own update.
class CTracingFactory : public virtual ISimpleStateFactory {
public:
    OrmoPtr<ISimpleState> CreateState(uint32_t id, IObject* context) override {
        // Ids above 3 yield no state, which stands for a request the machine cannot meet.
        if (id > 3) return nullptr;
        // The states refer to the factory's own string, so the factory must outlive them. The
        // context has to offer the state machine interface, which it does because the test passes
        // the machine as its own context.
        const auto state = CreateObject<CState>(trace, context->QueryInterface<ISimpleStateMachine>());
        state->Init(id, context);
        return state;
    }

    std::string trace;

private:
    struct CState : CSimpleState {
        CState(std::string& trace, ISimpleStateMachine* machine) : trace(trace), machine(machine) {}
        ~CState() override { Note("gone"); }
        void Enter() override { Note("enter"); }
        void Exit() override { Note("exit"); }
        void Pause() override { Note("pause"); }
        void Resume() override { Note("resume"); }
        void Update(float) override {
            // The state takes itself off the stack and then still writes to its trace, so the
            // machine must keep it alive until Update returns.
            if (GetId() == 3) machine->PopState();
            Note("update");
        }
        void Note(const char* call) { trace += call + std::to_string(GetId()) + " "; }

        std::string& trace;
        ISimpleStateMachine* machine;
    };
};

TEST(SimpleStateMachine, StacksStatesAndIgnoresImpossibleRequests) {
    const auto factory = CreateObject<CTracingFactory>();
    const auto machine = CreateObject<CSimpleStateMachine>();
    EXPECT_TRUE(machine->Init(machine, factory));
    const auto takeTrace = [&] { return std::exchange(factory->trace, {}); };

    // With no state on the stack there is nothing to change, restart or update, and the machine
    // stays as it is.
    machine->ChangeState(1);
    machine->RestartState();
    machine->Update(0);
    EXPECT_EQ(machine->GetCurrentStateId(), ISimpleStateMachine::kNoState);

    machine->PushState(1);
    machine->PopState();
    machine->ChangeState(1);
    machine->ChangeState(9);
    machine->PushState(9);
    // Only the first push leaves a mark. The last state cannot be popped, changing to the current
    // state does nothing, and for id 9 the machine must learn that no state can be made before it
    // exits or pauses state 1.
    EXPECT_EQ(takeTrace(), "enter1 ");

    machine->PushState(2);
    machine->RestartState();
    machine->ChangeState(3);
    // A restart exits and enters the same object, with no "gone" between. In a change the old
    // state is destroyed only after the new one has been entered.
    EXPECT_EQ(takeTrace(), "pause1 enter2 exit2 enter2 exit2 enter3 gone2 ");

    machine->Update(0);
    EXPECT_EQ(takeTrace(), "exit3 resume1 update3 gone3 ");
    EXPECT_EQ(machine->GetCurrentStateId(), 1u);
}

}  // namespace
}  // namespace ormo
