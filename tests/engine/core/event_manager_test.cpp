/*
 * Drives the event manager on a hand-moved clock and checks what receivers, timers, stopwatches
 * and event sources get from each tick. The fixture advances the clock and then ticks; receivers
 * note their calls in a shared string or in the events a probe has collected, and the tests
 * compare those records exactly, order included. Many cases call back into the manager from inside
 * a receiver, because a nested tick, a removal or a new registration must not upset the dispatch
 * around it. Later tests cover posting from other threads, calls bound to the main thread, the
 * table that makes event scripts, and event names.
 */
#include "engine/core/event/event_manager.h"

#include <gmock/gmock.h>

#include <atomic>
#include <map>
#include <numeric>
#include <thread>

#include "engine/core/event/event_names.h"
#include "engine/core/event/time_source.h"
#include "platform/os/contract.h"
#include "tests/support/engine/allocation_counter.h"
#include "tests/support/engine/event_probe.h"
#include "tests/support/platform/broken_contract.h"
#include "tests/support/platform/manual_clock.h"

namespace ormo {
namespace {

using test::CEventProbe;
using testing::ElementsAre;
using testing::IsEmpty;

class EventManager : public testing::Test {
protected:
    // The body runs after all members are built, so the clock is in place for this first tick. It
    // gives later ticks a moment to measure from.
    EventManager() { manager->Tick(); }

    // The clock has to move before the tick, or the tick would see no time pass.
    void TickAfter(uint32_t milliseconds) {
        clock.Advance(milliseconds);
        manager->Tick();
    }

    /// A receiver of CLASS_OBJECT that adds its letter to `calls`, and then does `action`.
    OrmoPtr<CEventProbe> Register(char letter, int32_t priority, std::function<void()> action = {}) {
        const auto receiver = CreateObject<CEventProbe>();
        // The letter is added before the action runs, so letters from a nested dispatch land
        // behind it. Callers may drop the returned pointer: the registration is enough to keep the
        // receiver being called.
        receiver->react = [this, letter, action](const Event&) {
            calls += letter;
            if (action) action();
        };
        manager->RegisterReceiverWithPriority({CLASS_OBJECT}, receiver, priority);
        return receiver;
    }

    std::string DispatchOne() {
        manager->PostEvent({CLASS_OBJECT});
        manager->DispatchEvents();
        // Hands over the letters and empties the string, so each call answers for its own event
        // alone.
        return std::exchange(calls, {});
    }

    // With the default rate of 0 a timer ticks at every manager tick, whatever time has passed.
    OrmoPtr<ITimer> AddTimer(IEventReceiver* receiver, double rate = 0) {
        const auto timer = manager->CreateTimer();
        timer->SetRate(rate);
        timer->SetReceiver(receiver);
        manager->AddTimer(timer);
        return timer;
    }

    // Members are built in this order and destroyed in reverse, so the clock is there before the
    // manager is fetched and until after it is let go.
    test::CManualClock clock;
    const OrmoPtr<CEventManager> manager = GetSystemPtr<CEventManager>();
    const OrmoPtr<CEventProbe> probe = CreateObject<CEventProbe>();
    std::string calls;
};

TEST_F(EventManager, OffersEventsByPriorityUntilOneIsConsumed) {
    Register('d', 0);
    const auto twice = Register('b', 2);
    Register('c', 2);
    Register('a', 4);
    // A priority of 5 has no effect: 'x' is missing from every result below, while 'a' at 4 comes
    // first.
    Register('x', 5);
    // A second registration of 'b' stands beside the first, so one event reaches it twice: before
    // 'c', its equal in priority but registered later, and again between 'c' and 'd'.
    manager->RegisterReceiver(*CreateObject<CUInt32Seq>(std::vector<uint32_t>{CLASS_MENU, CLASS_OBJECT}), twice);
    EXPECT_EQ(DispatchOne(), "abcbd");
    // Consuming stops the event at the first call of 'b', which drops 'c', the second 'b' and 'd'.
    twice->answer = kEventConsumed;
    EXPECT_EQ(DispatchOne(), "ab");
    // One call takes out both registrations of 'b'.
    manager->UnregisterReceiver(twice);
    EXPECT_EQ(DispatchOne(), "acd");
}

TEST_F(EventManager, ReceiversComeAndGoDuringADispatchAndANestedTick) {
    // Plain pointers, so the registrations are what holds these receivers. One that unregisters
    // itself has to survive until its own call returns.
    IEventReceiver *a, *b, *c, *d;
    a = Register('a', 2, [&] {
        manager->UnregisterReceiver(a);
        manager->UnregisterReceiver(b);
        Register('e', 2);
        Register('h', 4);
        manager->PostEvent({CLASS_OBJECT});
        calls += '(';
        manager->Tick();
        calls += ')';
    });
    b = Register('b', 2);
    c = Register('c', 2, [&] { manager->UnregisterReceiver(c); });
    d = Register('d', 2, [&] { manager->UnregisterReceiver(d); });
    // The nested tick delivers the second event to 'h', 'c', 'd' and 'e', and there 'c' and 'd'
    // leave. Back in the first event 'b', 'c' and 'd' are gone. 'e' joined at the priority being
    // served and is still reached, while 'h' at 4 joined behind the point the dispatch had got to.
    EXPECT_EQ(DispatchOne(), "a(hcde)e");

    Register('z', 3, [&] { manager->Clear(); });
    // 'e' is still registered at 2, but the Clear() made by 'z' at 3 ends the dispatch before its
    // turn.
    EXPECT_EQ(DispatchOne(), "hz");
}

TEST_F(EventManager, HandsOutTheEarliestDueEvent) {
    const auto postAt = [&](uint32_t type, uint32_t time) {
        // Timestamps are on the scale of GetElapsedMs(), as the times compared at the end show.
        manager->PostEventAt({.eventClass = CLASS_OBJECT, .eventType = type, .timestamp = time});
    };
    std::vector<uint32_t> times;
    probe->react = [&](const Event& event) {
        times.push_back(manager->GetElapsedMs());
        if (event.eventType == 3) manager->PostEvent({CLASS_OBJECT, 5});  // overtakes the waiting event
        if (event.eventType == 6) manager->Stop();
    };
    manager->RegisterReceiver({CLASS_OBJECT}, probe);
    // The latest is posted first, so the order of posting can't pass for the order of time. The
    // three events at 10 must keep their posting order among themselves.
    postAt(6, 50);
    postAt(2, 10);
    postAt(3, 10);
    postAt(4, 10);
    manager->PostEvent({CLASS_OBJECT, 1});
    manager->Run();  // only its own sleeps move the clock
    // Event 5 is posted at time 10 while 4 is being waited on with the same time, so 4 goes first,
    // and both precede 6 at 50.
    EXPECT_THAT(probe->TakeTypes(), ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_THAT(times, ElementsAre(0, 10, 10, 10, 10, 50));
}

TEST_F(EventManager, KeepsPausesOutOfTheFrameTimeAndWaitsForTheCap) {
    AddTimer(probe);
    // These 3 ms pass before the pause and must still count, while the 2000 ms during it must not:
    // the tick reports 0.003 s.
    clock.Advance(3);
    EXPECT_TRUE(manager->Pause());
    EXPECT_FALSE(manager->Pause());
    TickAfter(2000);
    EXPECT_NEAR(probe->events.back().value, 0.003, 1e-5);
    EXPECT_FALSE(manager->Resume());

    manager->SetFrameRate(60);
    // The receiver uses up 5 ms of each frame. At 60 frames a second a frame lasts 1000 / 60 = 16
    // whole ms, so the second tick has to wait out the rest and reports 0.016 s instead of 0.005.
    probe->react = [&](const Event&) { clock.Advance(5); };
    manager->Tick();
    manager->Tick();
    EXPECT_FLOAT_EQ(probe->events.back().value, 0.016f);
}

TEST_F(EventManager, TimersRemoveThemselvesAndTheirNeighbours) {
    const auto second = CreateObject<CEventProbe>(), third = CreateObject<CEventProbe>();
    ITimer* firstTimer = AddTimer(probe);
    ITimer* secondTimer = AddTimer(second);
    ITimer* thirdTimer = AddTimer(third);
    probe->react = [&](const Event& event) {
        // The installation event comes through here too and must not trigger the removals.
        if (event.eventType != TIMER_TICK) return;
        manager->RemoveTimer(firstTimer);
        manager->RemoveTimer(secondTimer);
        manager->Tick();
        // Neither a second tick nor the uninstall event may arrive while the timer's own tick is
        // still being handled. The uninstall event shows up after the outer tick.
        EXPECT_THAT(probe->TakeTypes(), ElementsAre(TIMER_INSTALL, TIMER_TICK));
    };
    TickAfter(10);
    TickAfter(10);
    EXPECT_THAT(probe->TakeTypes(), ElementsAre(TIMER_UNINSTALL));
    // The second timer is removed before its turn in the first update, so it is uninstalled
    // without having ticked.
    EXPECT_THAT(second->TakeTypes(), ElementsAre(TIMER_INSTALL, TIMER_UNINSTALL));
    // The three ticks come from the nested tick, the outer one around it and the second TickAfter.
    EXPECT_THAT(third->TakeTypes(), ElementsAre(TIMER_INSTALL, TIMER_TICK, TIMER_TICK, TIMER_TICK));

    // From inside a nested update of the same timer.
    third->react = [&](const Event&) {
        // The probe's list was emptied above, so a size of 1 marks the outer call, which nests a
        // tick. The inner call finds 2 and removes the timer while the outer update of it is still
        // under way.
        third->events.size() == 1 ? manager->Tick() : manager->RemoveTimer(thirdTimer);
    };
    manager->Tick();
    manager->Tick();
    EXPECT_THAT(third->TakeTypes(), ElementsAre(TIMER_TICK, TIMER_TICK, TIMER_UNINSTALL));
}

TEST_F(EventManager, ANestedTickDoesntRepeatTheFrameItRunsIn) {
    AddTimer(probe, 60);
    // The 20 ms are more than one period of 1/60 s, about 16.7 ms, so one tick is due. If the
    // nested tick counted the 20 ms again next to its own 1 ms, the timer would fire inside its
    // own tick.
    probe->react = [&](const Event&) { TickAfter(1); };
    TickAfter(20);
    EXPECT_THAT(probe->TakeTypes(), ElementsAre(TIMER_INSTALL, TIMER_TICK));
}

TEST_F(EventManager, TimersCatchUpOrDropTheRemainder) {
    const auto timer = AddTimer(probe, 60);
    const auto update = [&](double seconds) {
        // Clearing first makes the returned size the number of events of this one update. The time
        // is handed to the timer directly, so the clock plays no part.
        probe->events.clear();
        timer->Update(seconds);
        return probe->events.size();
    };
    // 0.1 s spans six periods of 1/60 s, yet without catch-up they come as one event carrying the
    // whole 0.1 s. The next 0.016 s is just short of a period and sends nothing.
    EXPECT_EQ(update(0.1), 1u);
    EXPECT_THAT(probe->events[0], testing::Field(&Event::value, 0.1f));
    EXPECT_EQ(probe->events[0].deviceID, timer->GetIdentity());
    EXPECT_EQ(update(0.016), 0u);

    timer->SetCatchUp(true);
    // 0.084 s holds five periods of about 0.0167 s, and with catch-up each gets an event of its
    // own.
    EXPECT_EQ(update(0.084), 5u);
    // A long gap isn't caught up period by period: 0.2 s would be twelve events, but one is sent
    // now and one more in the empty update that follows.
    EXPECT_EQ(update(0.2), 1u);  // a stall
    EXPECT_EQ(update(0), 1u);
    EXPECT_EQ(update(0), 0u);

    timer->SetRate(1);
    timer->SetDuration(2);
    update(2.5);
    // With a period of 1 s and a duration of 2 s, ticks fall at 1 and 2. The last 0.5 s lies
    // beyond the end, so the elapsed time stops at 2 and later updates stay silent.
    EXPECT_THAT(probe->TakeTypes(), ElementsAre(TIMER_TICK, TIMER_TICK, TIMER_DONE));
    EXPECT_EQ(timer->GetElapsed(), 2);
    EXPECT_EQ(update(5), 0u);
}

TEST_F(EventManager, StopwatchesCountOnlyWhileRunning) {
    for (const StopwatchMode mode : {kStopwatchFrameTime, kStopwatchRealTime}) {
        const auto stopwatch = manager->CreateStopwatch(mode);
        manager->AddStopwatch(stopwatch);
        TickAfter(1000);
        EXPECT_EQ(stopwatch->GetElapsed(), 0);
        stopwatch->Start();
        // Three seconds pass and the middle one is paused, which leaves two. The second before
        // Start() doesn't count either.
        for (const bool paused : {false, true, false}) {
            stopwatch->Pause(paused);
            TickAfter(1000);
        }
        EXPECT_NEAR(stopwatch->GetElapsed(), 2, 1e-5);
        stopwatch->Stop();
        EXPECT_EQ(stopwatch->GetElapsed(), 0);
    }
    // The start lies 16 ms before the 32-bit millisecond counter wraps and the end 16 ms after it,
    // so the difference must be taken modulo 2^32: 32 ms.
    EXPECT_FLOAT_EQ(GetTimeSeconds(UINT32_MAX - 15, 16), 0.032f);
}

TEST_F(EventManager, FindsSourcesAndPollsThemALastTime) {
    const auto first = CreateObject<test::CFakeDevice>(CLASS_GAMEPAD),
               second = CreateObject<test::CFakeDevice>(CLASS_GAMEPAD);
    manager->AddEventSource(first);
    // Only the first device is passed to AddEventSource, yet the second is found at index 1, so
    // creating a device is enough to make it known. Adding the first again makes no second entry,
    // as index 2 is empty.
    EXPECT_EQ(manager->FindEventSource(CLASS_GAMEPAD, 1), second.Get());
    EXPECT_EQ(manager->FindEventSource(second->GetIdentity()), second.Get());
    EXPECT_FALSE(manager->FindEventSource(CLASS_GAMEPAD, 2));

    manager->RegisterReceiver({CLASS_GAMEPAD}, probe);
    // Pressed before the removal and not yet polled, so it arrives only because removing a source
    // polls it once more. The press after the removal is lost.
    first->Press(1);
    manager->RemoveEventSource(first);
    first->Press(2);
    manager->Tick();
    EXPECT_FALSE(first->IsEnabled());
    EXPECT_THAT(probe->events, ElementsAre(testing::Field(&Event::elementID, 1u)));
}

TEST_F(EventManager, PostsAndDispatchesWithoutAllocatingOnceWarm) {
    const auto device = CreateObject<test::CFakeDevice>(CLASS_KEYBOARD);
    manager->RegisterReceiver({CLASS_OBJECT}, probe);
    AddTimer(probe);
    const auto runFrame = [&] {
        probe->events.clear();
        for (int i = 0; i < 100; ++i) manager->PostEvent({.eventClass = CLASS_OBJECT, .object1 = device});
        TickAfter(16);
    };
    // The first frame may allocate while storage grows to what a frame needs. The counter starts
    // after it and sees just the second.
    runFrame();
    CAllocationCounter allocations;
    runFrame();
    EXPECT_EQ(allocations.Take(), 0u);
    // A hundred posted events and one timer tick, which shows that the measured frame did the full
    // work.
    EXPECT_EQ(probe->events.size(), 101u);
}

TEST_F(EventManager, QueuesWhatOtherThreadsPostAndDispatchesItOnTheMainThread) {
    constexpr uint32_t kThreads = 4;
    constexpr uint32_t kEach = 500;
    std::map<uint32_t, std::vector<uint32_t>> arrived;  // by thread, the numbers in the order of their dispatch
    // Neither this flag nor the map has a lock: they are written by the receiver, which is
    // expected to run on the main thread alone, and read there.
    bool elsewhere = false;
    probe->react = [&](const Event& event) {
        elsewhere |= !platform::IsMainThread();
        arrived[event.eventType].push_back(event.word1);
    };
    manager->RegisterReceiver({CLASS_OBJECT}, probe);
    std::atomic<uint32_t> finished = 0;
    {
        std::vector<std::jthread> posters;
        for (uint32_t thread = 0; thread < kThreads; ++thread) {
            posters.emplace_back([&, thread] {
                for (uint32_t i = 0; i < kEach; ++i)
                    manager->PostEvent({.eventClass = CLASS_OBJECT, .eventType = thread, .word1 = i});
                // The last number goes through the other posting call, with a timestamp of 0, so
                // order is also checked across the two ways to post.
                manager->PostEventAt({.eventClass = CLASS_OBJECT, .eventType = thread, .word1 = kEach});
                ++finished;
            });
        }
        while (finished < kThreads) manager->DispatchEvents();  // while they post
    }
    // The posters were joined at the end of the block above. This call picks up whatever came in
    // after the loop's last dispatch.
    manager->DispatchEvents();
    EXPECT_FALSE(elsewhere);
    // Each thread sent 0 to 499 and then 500, so 501 numbers have to arrive in that order. Nothing
    // is asked about how the threads interleave.
    std::vector<uint32_t> inOrder(kEach + 1);
    std::iota(inOrder.begin(), inOrder.end(), 0u);
    ASSERT_EQ(arrived.size(), kThreads);
    for (const auto& [thread, numbers] : arrived) EXPECT_EQ(numbers, inOrder) << "thread " << thread;

    // Type 4 is one that no poster used, so if it were delivered the map would gain a fifth key.
    // Joining first makes sure the event is posted before the queue is cleared.
    std::jthread([&] { manager->PostEvent({.eventClass = CLASS_OBJECT, .eventType = kThreads}); }).join();
    manager->ClearEventQueue();
    manager->DispatchEvents();
    EXPECT_EQ(arrived.size(), kThreads) << "a cleared queue drops what other threads posted";
}

TEST_F(EventManager, RunsAndRegistersOnTheMainThreadOnly) {
    const std::pair<const char*, std::function<void()>> kMainThreadOnly[] = {
        {"Tick", [&] { manager->Tick(); }},
        {"DispatchEvents", [&] { manager->DispatchEvents(); }},
        {"RegisterReceiver", [&] { manager->RegisterReceiver({CLASS_OBJECT}, probe); }},
    };
    for (const auto& [what, call] : kMainThreadOnly) {
        std::thread([&what = what, &call = call] {
            // A trace belongs to the thread that sets it, so it has to be set in here to show up
            // in a failure of this call.
            SCOPED_TRACE(what);
            EXPECT_BROKEN_CONTRACT(call(), "main thread only");
        }).join();
    }
}

TEST(EventScripts, AreMadeByTheTableOfTheEventManagerAndWithoutAMakerBreakAContract) {
    EXPECT_TRUE(GetSystemPtr<CEventManager>()->CreateEventScript("blink"));
    EXPECT_TRUE(GetSystemPtr<CEventManager>()->CreateEventScriptPlayer(nullptr));

    // Static, so that the maker can count its calls without a capture.
    static int made = 0;
    const EventScriptFactory own{.createScript = [](std::string_view) -> OrmoPtr<IResource> {
        ++made;
        return nullptr;
    }};
    const auto manager = CreateObject<CEventManager>(own);
    // A maker's null answer is passed on and is no broken contract. The count shows that the maker
    // was asked.
    EXPECT_FALSE(manager->CreateEventScript("blink"));
    EXPECT_EQ(made, 1);
    EXPECT_BROKEN_CONTRACT(manager->CreateEventScriptPlayer(nullptr),
                           "no maker of event script players was registered");
    EXPECT_BROKEN_CONTRACT(CreateObject<CEventManager>(EventScriptFactory{})->CreateEventScript("blink"),
                           "no maker of event scripts was registered");

    // The manager used at the top of this test has read the table already, so it can't be filled
    // any more.
    EXPECT_BROKEN_CONTRACT(GetEventScriptFactoryToFill(), "the table of event scripts was filled after it was read");
}

TEST(EventNames, TranslateBothWaysAndAnswerZeroForTheUnknown) {
    EXPECT_EQ(GetEventClassId("CLASS_MEMCARD"), CLASS_MEMCARD);
    // Names are matched by case.
    EXPECT_EQ(GetEventClassId("class_timer"), 0u);
    EXPECT_EQ(GetEventTypeId("CLASS_GAMEPAD", "IEVENT_BUTTON_UP"), IEVENT_BUTTON_UP);
    // A type name is looked up within its class, so a name that belongs to another class is
    // unknown here.
    EXPECT_EQ(GetEventTypeId("CLASS_TIMER", "OBJECT_HIDE"), 0u);
    // The two lookups differ for unknown numbers: a class gets a placeholder name, a type an empty
    // one.
    EXPECT_EQ(GetEventClassName(10000), "CLASS_UNKNOWN");
    EXPECT_EQ(GetEventTypeName(CLASS_OBJECT, OBJECT_SET_CAMERA), "OBJECT_SET_CAMERA");
    EXPECT_THAT(GetEventTypeName(CLASS_TIMER, 4), IsEmpty());
}

}  // namespace
}  // namespace ormo
