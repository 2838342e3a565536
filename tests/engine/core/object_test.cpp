/*
 * Covers reference counting, the system registry, a list changed during its own walk, scene
 * element events and the byte streams. One probe type serves the object and scene tests: it logs
 * the event types it hears and can run a hook from its destructor. The registry tests use fake
 * systems that write their id to a global log when destroyed. That log is never cleared, so its
 * exact match needs a process in which no fake system was destroyed before.
 */
#include "engine/core/object/object.h"

#include <gmock/gmock.h>

#include <functional>

#include "engine/core/container/safe_list.h"
#include "engine/core/event/scene_element.h"
#include "engine/core/io/byte_writer.h"
#include "engine/core/system/registry.h"
#include "tests/support/platform/broken_contract.h"

namespace ormo {
namespace {

using testing::ElementsAre;

struct CProbe : virtual IEventReceiver {
    ~CProbe() override {
        // Probes without a hook leave the function empty, and calling an empty one would throw out
        // of a destructor.
        if (onDestroy) onDestroy(*this);
    }
    int32_t OnEvent(const Event& event) override {
        heard.push_back(event.eventType);
        return kEventConsumed;
    }
    std::function<void(CProbe&)> onDestroy;
    std::vector<uint32_t> heard;
};

TEST(Object, DiesOnceWithItsLastReferenceAndIsWatchedToTheEnd) {
    const size_t blocks = CRefBlockPool::Get().GetUsedCount();
    int destroyed = 0;
    OrmoPtr<CProbe> probe = CreateObject<CProbe>();
    OrmoWeakPtr<IEventReceiver> watcher = probe;
    // Runs inside the destructor: taking and dropping a new reference here must not start a second
    // destruction, and the watcher must already yield nothing.
    probe->onDestroy = [&](CProbe& self) {
        const OrmoPtr<CProbe> again = &self;
        EXPECT_FALSE(watcher.Lock());
        ++destroyed;
    };
    EXPECT_EQ(QueryPtr<CProbe>(watcher.Lock()), probe);
    EXPECT_FALSE(QueryPtr<IEventSource>(probe));
    EXPECT_GT(probe->GetIdentity(), 65535u);

    // More references than 16 bits could count.
    std::vector<OrmoPtr<IObject>>(70000, probe).clear();
    // A 16-bit count that wrapped at 65536 would have reached zero during the clear, with
    // thousands of references still held.
    EXPECT_EQ(probe->GetRefCount(), 1u);
    probe.Reset();
    EXPECT_EQ(destroyed, 1);
    // The watcher outlives the object and keeps its block taken; the block goes back to the pool
    // with the last weak reference.
    EXPECT_EQ(CRefBlockPool::Get().GetUsedCount(), blocks + 1);
    watcher.Reset();
    EXPECT_EQ(CRefBlockPool::Get().GetUsedCount(), blocks);
}

std::vector<SystemId> g_released;

template <SystemId id, class Needs = void, bool works = true>
struct CFakeSystem : virtual IObject {
    static constexpr SystemId kSystemId = id;
    ~CFakeSystem() override { g_released.push_back(id); }
    bool Init() {
        // Fetching the other system inside Init is what makes this one depend on it; void stands
        // for no dependency.
        if constexpr (!std::is_void_v<Needs>) GetSystemPtr<Needs>();
        return works;
    }
};

TEST(Registry, ReleasesASystemBeforeThoseItNeedsAndForgetsAFailedOne) {
    using CBase = CFakeSystem<kSystemXml>;
    using CUser = CFakeSystem<kSystemCore, CBase>;
    using CBroken = CFakeSystem<kSystemSound, void, false>;
    EXPECT_EQ(GetSystemPtr<CUser>(), GetSystemPtr<CUser>());
    EXPECT_FALSE(GetSystemPtr<CBroken>());
    EXPECT_TRUE(ShutdownEngine());
    // CUser goes before CBase, which its Init fetched, so a destructor can still use what its
    // system needs.
    EXPECT_THAT(g_released, ElementsAre(kSystemSound, kSystemCore, kSystemXml));
}

TEST(Registry, ASystemAskedForByItsIdThatWasNeverRegisteredIsABrokenContract) {
    using CHandler = CFakeSystem<kSystemBinkHandler>;
    EXPECT_TRUE(ShutdownEngine());
    EXPECT_BROKEN_CONTRACT(GetSystem(kSystemBinkHandler), "no maker of the system 7 was registered");
    RegisterSystemFactory<CHandler>();
    EXPECT_TRUE(GetSystem(kSystemBinkHandler));
    EXPECT_BROKEN_CONTRACT(RegisterSystemFactory<CHandler>(), "the system 7 was registered twice");
}

TEST(SafeList, WalksSurviveEveryChange) {
    using List = std::unique_ptr<CSafeList<int>>;
    const struct {
        const char* what;
        // Called while the walk stands on 2. Inserting 9 at index 2 puts it ahead, so it is
        // visited; 8 at index 0 lies behind and is not.
        std::function<void(List&)> atTwo;
        std::vector<int> visited;
    } kCases[] = {
        {"remove itself", [](List& l) { l->Remove(2); }, {1, 2, 3, 4}},
        {"remove both neighbours", [](List& l) { l->RemoveAll([](int v) { return v % 2; }); }, {1, 2, 4}},
        {"insert before and behind", [](List& l) { l->Insert(2, 9), l->Insert(0, 8); }, {1, 2, 9, 3, 4}},
        {"clear and refill", [](List& l) { l->Clear(), l->Append(7); }, {1, 2, 7}},
        {"destroy the list", [](List& l) { l.reset(); }, {1, 2}},
    };
    for (const auto& [what, atTwo, expected] : kCases) {
        auto list = std::make_unique<CSafeList<int>>();
        for (const int value : {1, 2, 3, 4}) list->Append(value);
        std::vector<int> visited;
        // The loop takes begin and end once, so after l.reset() both iterators must still work
        // without a list.
        for (const int value : *list) {
            visited.push_back(value);
            if (value == 2) atTwo(list);
        }
        EXPECT_EQ(visited, expected) << what;
    }
}

TEST(SceneElement, TellsEveryListenerOfEachRealChange) {
    const auto element = CreateObject<CSceneElement>();
    const auto first = CreateObject<CProbe>();
    const auto second = CreateObject<CProbe>();
    // The second probe is added twice but must hear each change once.
    for (CProbe* probe : {first, second, second}) element->AddListener(probe);
    // A pause before the run sends nothing and doesn't hold back the first Advance; the later one
    // does, so the time stays 1.
    element->SetPaused(true);
    element->Run();
    element->Advance(1);
    element->Run();
    element->SetPaused(true);
    element->Advance(1);
    EXPECT_EQ(element->GetTime(), 1);
    element->Stop();
    EXPECT_THAT(second->heard, ElementsAre(SCENE_RUN, SCENE_PAUSE, SCENE_STOP));
}

TEST(ByteReader, ReadsWhatWasWrittenAndStaysFailedPastTheEnd) {
    CByteWriter writer(std::endian::big);
    writer.WriteU16(0x0102);
    writer.WriteText("ab", 4);
    writer.WriteFloat(1.5f);
    EXPECT_EQ(writer.GetBytes()[0], 1);

    CByteReader reader(writer.GetBytes(), std::endian::big);
    EXPECT_EQ(reader.ReadU16(), 0x0102);
    EXPECT_EQ(reader.ReadText(4), "ab");
    EXPECT_EQ(CByteReader(reader).ReadFloat(), 1.5f);
    // 2^62 items of 4 bytes make 2^64, which wraps to 0 in 64 bits, so a plain product would seem
    // to fit.
    EXPECT_FALSE(reader.CanHold(uint64_t{1} << 62, 4));
    // The next byte is 0x3F, the first of 1.5f; reading 0 shows that the refused CanHold left the
    // reader failed, and Seek doesn't revive it.
    EXPECT_EQ(reader.ReadU8(), 0);
    EXPECT_FALSE(reader.Seek(0));
}

}  // namespace
}  // namespace ormo
