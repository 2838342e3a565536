/*
 * The tests drive the resource manager through a fake handler for the extension "thing". It reads
 * no file: it counts its calls, runs a hook if one is set, and makes an object or null depending
 * on the name. Tests use the hook to nest loads, to hold a worker thread or to look at the manager
 * in mid-load. The load count then tells a handler call from a cache hit or a refusal, and the
 * sinks record which events arrive. Set the hook before starting a load, because a preload runs it
 * on another thread.
 */
#include "engine/resource/resource_manager.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <semaphore>
#include <thread>

#include "engine/core/event/event_manager.h"
#include "engine/resource/format_handler.h"
#include "engine/resource/resource.h"
#include "platform/os/contract.h"
#include "tests/support/engine/allocation_counter.h"

namespace ormo {
namespace {

/// Like a model, it gives each user a copy under the same name.
class CThing : public CResource {
public:
    // A fixed 100 lets a cached size be read as a number of copies: two copies make 200.
    uint32_t GetMemorySize() const override { return 100; }
    OrmoPtr<IResource> Clone(CloneMode) override { return OrmoFileCacheObj<CThing>::Create(GetName()); }
};

class CThingHandler : public CFormatHandler {
public:
    CThingHandler() : CFormatHandler("Thing") {}

    OrmoPtr<IResource> Load(std::string_view name, IByteSeq*) override {
        // Counted before the hook runs, so the hook of the first load sees 1. Loads that end in
        // null count too.
        ++loads;
        if (whileLoading) whileLoading();
        // The name arrives resolved, so with the base path "missing" even "a.thing" fails, as
        // "missing\a.thing".
        return name.starts_with("missing") ? nullptr : OrmoFileCacheObj<CThing>::Create(name);
    }
    OrmoPtr<IResource> LoadStream(std::string_view name) override { return Load(name, nullptr); }
    // Succeeds for this exact spelling alone, so Save fails if the manager resolves the name or
    // turns its slash.
    bool Save(IResource*, std::string_view name) override { return name == "as/given.thing"; }

    // Atomic because a preload counts on a worker thread while the test reads it on the main
    // thread.
    std::atomic<int> loads = 0;
    std::function<void()> whileLoading;
};

// The size comes from a virtual call. Told from a base class constructor or destructor, the sink
// would not reach the override in CThing and would not record 100.
class CEventLog : public virtual IResourceNotificationSink {
public:
    void OnResourceEvent(IResource* resource, ResourceEvent code) override {
        events.emplace_back(resource->GetMemorySize(), code);
    }

    std::vector<std::pair<uint32_t, ResourceEvent>> events;
};

/// What a sink heard: the resource's name ("" for null), what happened to it, and whether it heard on the main thread.
class CToldWhere : public virtual IResourceNotificationSink {
public:
    struct Told {
        std::string name;
        ResourceEvent code;
        bool onMainThread;
        bool operator==(const Told&) const = default;
    };

    void OnResourceEvent(IResource* resource, ResourceEvent code) override {
        // The name is copied because the resource may be gone by the time the test compares.
        told.push_back({resource ? std::string(resource->GetName()) : "", code, platform::IsMainThread()});
    }

    std::vector<Told> told;
};

class ResourceManager : public testing::Test {
protected:
    ResourceManager() { EXPECT_TRUE(m_manager->RegisterHandler(m_handler)); }

    // There is no time limit, so a preload held in the handler must be released before this is
    // called.
    static void WaitFor(const IPreloadHandle& handle) {
        while (!handle.IsDone()) std::this_thread::yield();
    }
    /// Makes the next load stop in the handler until `m_proceed` is released, and starts it as a preload.
    OrmoPtr<IPreloadHandle> PreloadAndHold(std::string_view name) {
        m_handler->whileLoading = [this] {
            // Only the first load is held. A later one would otherwise wait for a second release
            // that no test gives.
            if (m_handler->loads > 1) return;
            // Set on the worker so that a test can check that the main thread's base path stays as
            // it was.
            m_manager->SetBasePath("worker");
            m_entered.release();
            m_proceed.acquire();
        };
        const auto handle = m_manager->Preload(name);
        // Returns once the worker is inside the handler, so the load is certainly under way. The
        // caller must then release `m_proceed`, or the worker stays blocked.
        m_entered.acquire();
        return handle;
    }

    OrmoPtr<CResourceManager> m_manager = GetSystemPtr<CResourceManager>();
    OrmoPtr<CThingHandler> m_handler = CreateObject<CThingHandler>();
    std::binary_semaphore m_entered{0}, m_proceed{0};
};

TEST_F(ResourceManager, ResolvesNamesAgainstTheBasePath) {
    // Each row is base path, name, result. In the fourth, the first ".." cancels "data" and the
    // second has nothing left to cancel, so it stays. Names with a drive or a leading slash ignore
    // the base path. Letter case is kept, though ".THING" still finds its handler.
    const std::array<const char*, 3> kCases[] = {
        {"", "Models/a.THING", "Models\\a.THING"},
        {"data", "x.thing", "data\\x.thing"},
        {"data/levels/", "../models/a.thing", "data\\models\\a.thing"},
        {"data\\", "..\\..\\x.thing", "..\\x.thing"},
        {"data", "C:/x.thing", "C:\\x.thing"},
        {"data", "/x.thing", "\\x.thing"},
    };
    for (const auto& [base, name, resolved] : kCases) {
        m_manager->SetBasePath(base);
        EXPECT_EQ(m_manager->Load(name)->GetName(), resolved);
    }
    // The base path is still "data" here, so this also shows that Save hands its name on
    // unresolved.
    EXPECT_TRUE(m_manager->Save(nullptr, "as/given.thing"));
}

TEST_F(ResourceManager, NeedsAHandlerForTheExtension) {
    // In turn: no dot, nothing after the dot, an unknown extension, and a dot that belongs to a
    // folder.
    for (const char* name : {"thing", "a.", "a.other", "a.thing/b"}) {
        EXPECT_FALSE(m_manager->Load(name) || m_manager->LoadStream(name) || m_manager->Preload(name)) << name;
    }
    EXPECT_FALSE(m_manager->RegisterHandler(nullptr));
    // The handler named itself "Thing" but is filed in lower case, and unregistering does not fold
    // the case.
    EXPECT_FALSE(m_manager->UnregisterHandler("Thing"));
    EXPECT_TRUE(m_manager->UnregisterHandler("thing"));
    EXPECT_FALSE(m_manager->Load("a.thing"));

    // Registered again so that the last failure is due to Shutdown and not to the removal above.
    EXPECT_TRUE(m_manager->RegisterHandler(m_handler));
    m_manager->Shutdown();
    EXPECT_FALSE(m_manager->Load("a.thing"));
}

TEST_F(ResourceManager, CachesAResourceForAsLongAsOneOfItsCopiesLives) {
    auto first = m_manager->Load("a.thing");
    auto second = m_manager->LoadStream("a.thing");
    EXPECT_EQ(m_manager->GetCachedMemorySize(), 200u);
    first.Reset();
    // The first object is gone, but the second carries the same name and keeps the entry alive.
    EXPECT_TRUE(m_manager->Find("a.thing"));
    EXPECT_FALSE(m_manager->Find("A.thing"));
    EXPECT_EQ(m_handler->loads, 1);

    // Turning caching off makes the next load call the handler again, yet leaves the existing
    // entry in place. The uncached object does not count for the cache: the entry goes with
    // `second` while `uncached` still lives.
    m_manager->SetCaching(false);
    const auto uncached = m_manager->Load("a.thing");
    EXPECT_EQ(m_handler->loads, 2);
    EXPECT_TRUE(m_manager->IsCached("a.thing"));
    second.Reset();
    EXPECT_FALSE(m_manager->IsCached("a.thing"));
}

TEST_F(ResourceManager, TellsSinksOfWholeResourcesAndTearsDownWithoutAllocating) {
    const auto log = CreateObject<CEventLog>();
    // Room for both events is made beforehand, so that recording the release does not allocate
    // while allocations are counted.
    log->events.reserve(2);
    m_manager->AddNotificationSink(log);
    OrmoPtr<IResource> held = m_manager->Load("a.thing");
    CAllocationCounter allocations;
    held.Reset();
    EXPECT_EQ(allocations.Take(), 0u);
    m_manager->RemoveNotificationSink(log);
    // Creates and drops a resource after the sink has left; the list must still hold just the two
    // earlier events.
    m_manager->Load("a.thing");
    EXPECT_THAT(log->events,
                testing::ElementsAre(std::pair(100u, kResourceCreated), std::pair(100u, kResourceReleased)));
}

TEST_F(ResourceManager, ALoadNestedTooDeepFailsAndTheNextLoadWorks) {
    m_manager->SetCaching(false);
    int failed = 0;
    // Each load names a new file after the count, a1, a2 and so on, so none is refused as a
    // repeat. The 32nd load asks for a32, which is refused before it reaches the handler. That one
    // failure does not fail the loads around it.
    m_handler->whileLoading = [&] { failed += !m_manager->Load("a" + std::to_string(m_handler->loads) + ".thing"); };
    EXPECT_TRUE(m_manager->Load("a.thing"));
    EXPECT_EQ(std::pair(m_handler->loads.load(), failed), std::pair(32, 1));

    m_handler->whileLoading = nullptr;
    // Works only if the nesting depth has gone back to zero after the refusal.
    EXPECT_TRUE(m_manager->Load("a.thing"));
    EXPECT_EQ(m_handler->loads, 33);
}

TEST_F(ResourceManager, AChainOfFilesThatFansOutIsCutShortAndTheNextLoadWorks) {
    // Without the cache each file is read for each time it is named: f1 names f2 twice, f2 names f3 twice, and so on.
    m_manager->SetCaching(false);
    constexpr int kRunaway = 100'000;  // Where the fan is cut short if the manager doesn't, so that the test ends.
    int depth = 0;
    // Names follow the depth and not the count, so both loads made by one hook ask for the same
    // file. Unchecked, the number of loads doubles with each level.
    m_handler->whileLoading = [&] {
        if (m_handler->loads > kRunaway) return;
        ++depth;
        for (int named = 0; named < 2; ++named) m_manager->Load("f" + std::to_string(depth) + ".thing");
        --depth;
    };
    EXPECT_TRUE(m_manager->Load("f0.thing"));
    // The limit covers all loads inside one outermost load, f0 included. The next outermost load
    // starts a new count.
    EXPECT_EQ(m_handler->loads, 4096);

    m_handler->whileLoading = nullptr;
    EXPECT_TRUE(m_manager->Load("f0.thing"));
    EXPECT_EQ(m_handler->loads, 4097);
}

// Uncached, the circle of three costs 1 + 2 + 4 = 7 loads, as each file loads the next twice and
// the last is refused the first. Cached, the second naming is a cache hit, which leaves 3.
TEST_F(ResourceManager, RefusesAFileInsideItsOwnLoad) {
    // Each file names the next of its circle twice, in the two spellings given; the last names the first.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> circle;
        int cachedLoads, uncachedLoads;
    } kCases[] = {
        {"itself", {{"a.thing", ".//A.THING"}}, 1, 1},
        {"itself from a folder", {{"dir/a.thing", "dir/../dir/./a.thing"}}, 1, 1},
        {"a circle", {{"a.thing", "a.thing"}, {"dir/b.thing", "dir/b.thing"}, {"c.thing", "c.thing"}}, 3, 7},
    };
    constexpr int kRunaway = 1000;  // Where a load that fans out is cut short, so that the test fails and ends.
    for (const bool caching : {true, false}) {
        for (const auto& [what, circle, cachedLoads, uncachedLoads] : kCases) {
            SCOPED_TRACE(testing::Message() << what << (caching ? ", cached" : ", uncached"));
            m_manager->SetCaching(caching);
            // `loaded` dies at the end of each round, which empties the cache for the next case;
            // the cases share the name "a.thing".
            m_handler->loads = 0;
            size_t at = 0;                           // The file whose load runs.
            std::vector<OrmoPtr<IResource>> loaded;  // keeps them in the cache
            m_handler->whileLoading = [&, &circle = circle] {
                if (m_handler->loads > kRunaway) return;
                // Nested loads change `at`, so each hook keeps its own place here and puts it back
                // at the end.
                const size_t here = at;
                const auto& [first, second] = circle[(here + 1) % circle.size()];
                for (const std::string& next : {first, second}) {
                    at = (here + 1) % circle.size();
                    loaded.push_back(m_manager->Load(next));
                }
                at = here;
            };
            EXPECT_TRUE(m_manager->Load(circle.front().first));
            EXPECT_EQ(m_handler->loads, caching ? cachedLoads : uncachedLoads);
        }
    }
}

TEST_F(ResourceManager, AFileThatIsThereAndMakesNothingIsToldOfOnceAndAMissingOneNot) {
    // All these names make the handler return null; what lies on disk decides the message. Two
    // bytes are enough to count as damaged and not as empty.
    std::ofstream("missing_cut.thing") << "xx";
    std::ofstream("missing_empty.thing").close();
    std::filesystem::create_directory("missing_folder.thing");
    testing::internal::CaptureStderr();
    // The second round must add no message. The exact comparison below also shows that
    // "missing.thing", which does not exist, is passed over in silence.
    for (int time = 0; time < 2; ++time) {
        for (const char* name : {"missing_cut.thing", "missing_empty.thing", "missing_folder.thing", "missing.thing"}) {
            EXPECT_FALSE(m_manager->Load(name));
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "The file \"missing_cut.thing\" is damaged; it is left out.\n"
              "The file \"missing_empty.thing\" is empty; it is left out.\n"
              "The file \"missing_folder.thing\" is a folder, not a file; it is left out.\n");
}

TEST_F(ResourceManager, PausesTheClockAndSetsTheBasePathAsideWhileAHandlerRuns) {
    const auto clock = GetSystemPtr<CEventManager>();
    m_handler->whileLoading = [&] {
        // Pause returns false when the clock is already paused, which shows that the manager
        // paused it for the load.
        EXPECT_FALSE(clock->Pause());
        EXPECT_EQ(m_manager->GetBasePath(), "");
        EXPECT_EQ(m_manager->GetLoadParameter(), 7u);
        m_manager->SetBasePath("changed");
    };
    // This base path makes the handler return null, so the restoring is checked for a failed load
    // as well.
    m_manager->SetBasePath("missing");
    EXPECT_FALSE(m_manager->Load("a.thing", 7));
    EXPECT_EQ(m_manager->GetBasePath(), "missing");

    // True means the clock was running again after the failed load. The load that follows must not
    // end this pause, or Resume would return false.
    EXPECT_TRUE(clock->Pause());
    m_manager->Load("a.thing", 7);
    EXPECT_TRUE(clock->Resume());
}

TEST_F(ResourceManager, PreloadsBesideTheMainThread) {
    m_manager->SetBasePath("main");
    const auto handle = PreloadAndHold("a.thing");
    EXPECT_FALSE(handle->IsDone() || handle->GetResource());
    EXPECT_EQ(m_manager->GetBasePath(), "main");
    const auto failing = m_manager->Preload("missing.thing");

    m_proceed.release();
    WaitFor(*handle);
    WaitFor(*failing);
    // The name carries no "main\", so a preload takes its name as it is given.
    EXPECT_EQ(handle->GetResource()->GetName(), "a.thing");
    EXPECT_FALSE(failing->GetResource());

    m_manager->SetBasePath("");
    // No wait is needed: the first handle keeps the resource cached, so the new one is finished at
    // once and the count stays at 2.
    EXPECT_TRUE(m_manager->Preload("a.thing")->GetResource());
    EXPECT_EQ(m_handler->loads, 2);
}

TEST_F(ResourceManager, WhatAPreloadTellsReachesTheSinksOnTheMainThreadOnceItHasEnded) {
    const auto sink = CreateObject<CToldWhere>();
    m_manager->AddNotificationSink(sink);
    m_handler->whileLoading = [this] {
        if (m_handler->loads == 1) OrmoFileCacheObj<CThing>::Create("scratch.thing");  // made and dropped in the load
    };
    const auto handle = m_manager->Preload("a.thing");
    WaitFor(*handle);
    EXPECT_TRUE(m_manager->IsCached("a.thing")) << "the cache hears at once";
    EXPECT_FALSE(m_manager->IsCached("scratch.thing"));
    EXPECT_THAT(sink->told, testing::IsEmpty()) << "before the main loop dispatches";

    GetSystemPtr<CEventManager>()->DispatchEvents();
    using Told = CToldWhere::Told;
    // The scratch object no longer exists when its events are delivered, so the sink gets null for
    // it. Its events come first because the hook runs before the handler makes "a.thing".
    EXPECT_THAT(sink->told, testing::ElementsAre(Told{"", kResourceCreated, true}, Told{"", kResourceReleased, true},
                                                 Told{"a.thing", kResourceCreated, true}));
    m_manager->RemoveNotificationSink(sink);
    EXPECT_TRUE(m_manager->Preload("a.thing")->IsDone());
    EXPECT_EQ(m_handler->loads, 1);
}

TEST_F(ResourceManager, ACancelledPreloadLeavesLaterLoadsWorking) {
    const auto handle = PreloadAndHold("a.thing");
    handle->Cancel();
    // Done at once, although the worker is still held inside the handler.
    EXPECT_TRUE(handle->IsDone());
    m_proceed.release();

    EXPECT_TRUE(m_manager->Load("a.thing"));
    // The count of 2 shows that the load called the handler itself and did not wait for the
    // cancelled result.
    EXPECT_EQ(m_handler->loads, 2);
    EXPECT_FALSE(handle->GetResource());
}

TEST_F(ResourceManager, APreloadCanBeDroppedFromInsideALoad) {
    // The handle is dropped at the end of the statement, before the preload has run. The count of
    // 1 shows that "b.thing" never reaches the handler.
    m_handler->whileLoading = [&] { EXPECT_FALSE(m_manager->Preload("b.thing")->IsDone()); };
    EXPECT_TRUE(m_manager->Load("a.thing"));
    EXPECT_EQ(m_handler->loads, 1);
}

}  // namespace
}  // namespace ormo
