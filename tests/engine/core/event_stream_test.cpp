/*
 * Plays a three-event stream through the event manager on a hand-moved clock and compares the
 * event types that reach a probe. The fixture builds the stream, hands it to a playback and
 * registers the probe; a test then adds the playback to the manager and steps time with TickAfter,
 * which returns what arrived in that step. This covers looping, pausing, rewinding, rates,
 * restarts, listeners that remove things while they are being called, and events aimed at a named
 * object. The last two tests leave playing aside and check how a stream is copied and how it is
 * written as XML.
 */
#include <gmock/gmock.h>

#include "engine/core/event/event_stream_playback.h"
#include "engine/core/xml/xml_system.h"
#include "tests/support/engine/allocation_counter.h"
#include "tests/support/engine/event_probe.h"
#include "tests/support/platform/manual_clock.h"

namespace ormo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A stream with events of types 0, 1 and 2 at as many seconds.
class EventStream : public testing::Test {
protected:
    EventStream() {
        // The events go in by rising time because SetStream, called next, refuses an unsorted
        // stream.
        for (const uint32_t second : {0, 1, 2}) Add(static_cast<float>(second), second);
        playback->SetStream(stream);
        manager->RegisterReceiver({CLASS_OBJECT}, probe);
        manager->Tick();
    }

    OrmoPtr<IStreamEvent> Add(float time, uint32_t type) {
        // The new event already belongs to the stream, at its end. A test that adds an earlier
        // time has to call Sort() before playing.
        const auto event = stream->NewStreamEvent();
        event->SetTime(time);
        event->SetEvent({CLASS_OBJECT, type});
        return event;
    }

    std::vector<uint32_t> TickAfter(uint32_t milliseconds) {
        clock.Advance(milliseconds);
        manager->Tick();
        return probe->TakeTypes();
    }

    test::CManualClock clock;
    const OrmoPtr<CEventManager> manager = GetSystemPtr<CEventManager>();
    const OrmoPtr<IEventStream> stream = manager->CreateEventStream();
    // Not const, unlike its neighbours, so that a test can give up the fixture's reference.
    OrmoPtr<IEventStreamPlayback> playback = manager->CreateEventStreamPlayback("test");
    const OrmoPtr<test::CEventProbe> probe = CreateObject<test::CEventProbe>();
};

TEST_F(EventStream, LoopsDeliveringEachEventOnceARound) {
    const auto listener = CreateObject<test::CEventProbe>();
    playback->AddListener(listener);
    playback->SetLoopCount(3);
    manager->AddEventStreamPlayback(playback);
    // The manager's reference is the last, so the final event has to outlive the playback.
    const OrmoWeakPtr<IEventStreamPlayback> watched = std::exchange(playback, nullptr);

    std::vector<uint32_t> delivered;
    // Thirty steps of 300 ms make 9 s, well past three rounds of 2 s. As 300 doesn't divide 2000,
    // rounds end in the middle of a step, where an event could easily be lost or sent twice.
    for (int i = 0; i < 30; ++i) std::ranges::copy(TickAfter(300), std::back_inserter(delivered));
    EXPECT_THAT(delivered, ElementsAre(0, 1, 2, 0, 1, 2, 0, 1, 2));
    EXPECT_TRUE(watched.IsExpired());

    auto heard = listener->TakeTypes();
    // How many of these there are depends on the size of the steps, so they are left out. What
    // remains is one SCENE_RUN a round and a single SCENE_STOP.
    std::erase(heard, SCENE_ADVANCE);
    EXPECT_THAT(heard, ElementsAre(SCENE_RUN, SCENE_RUN, SCENE_RUN, SCENE_STOP));
}

TEST_F(EventStream, ALoopingPlaybackAllocatesNothingOnceWarm) {
    playback->SetLoopCount(kLoopForever);
    manager->AddEventStreamPlayback(playback);
    const auto round = [&] {
        probe->events.clear();
        // Ten steps cover 3 s, more than the 2 s of the stream, so the first, uncounted round
        // already includes a jump back to the start.
        for (int i = 0; i < 10; ++i) {
            clock.Advance(300);
            manager->Tick();
        }
    };
    round();
    CAllocationCounter allocations;
    round();
    EXPECT_EQ(allocations.Take(), 0u);
    // Any 3 s of a 2 s loop contain each event at least once. The exact number depends on where
    // the round begins.
    EXPECT_GE(probe->events.size(), 3u);
}

TEST_F(EventStream, PausesRewindsAndFollowsItsRate) {
    probe->react = [&](const Event& event) { EXPECT_EQ(event.deviceID, playback->GetIdentity()); };
    manager->AddEventStreamPlayback(playback);
    EXPECT_THAT(TickAfter(1500), ElementsAre(0, 1));
    playback->SetPaused(true);
    EXPECT_THAT(TickAfter(5000), IsEmpty());
    playback->SetPaused(false);

    // From 1.5 back to 1.2 s, still after event 1, so the next 300 ms repeat nothing.
    playback->Advance(-0.3f);  // not back past event 1
    EXPECT_THAT(TickAfter(300), IsEmpty());
    // From 1.5 to 0.5 s, which is before event 1, so it is delivered again once time reaches 1.1.
    playback->Advance(-1);
    EXPECT_THAT(TickAfter(600), ElementsAre(1));

    playback->SetRate(2);
    // At double rate 500 ms count as 1 s: 1.1 becomes 2.1, past the end, and the time stops at 2.
    EXPECT_THAT(TickAfter(500), ElementsAre(2));
    EXPECT_TRUE(playback->IsFinished());
    EXPECT_EQ(playback->GetTime(), 2);
}

TEST_F(EventStream, RunningAgainWhileRunningRepeatsNoEvent) {
    manager->AddEventStreamPlayback(playback);
    EXPECT_THAT(TickAfter(1500), ElementsAre(0, 1));
    // Adding it again at 1.5 s must leave the position alone. A restart would deliver event 0 in
    // the next step.
    manager->AddEventStreamPlayback(playback);
    EXPECT_THAT(TickAfter(100), IsEmpty());
    EXPECT_THAT(TickAfter(500), ElementsAre(2));
    EXPECT_TRUE(playback->IsFinished());

    manager->AddEventStreamPlayback(playback);  // a finished one starts again from its beginning
    EXPECT_THAT(TickAfter(100), ElementsAre(0));
}

TEST_F(EventStream, ListenersRemoveThemselvesTheirNeighboursAndThePlayback) {
    const auto first = CreateObject<test::CEventProbe>(), second = CreateObject<test::CEventProbe>();
    manager->AddEventStreamPlayback(playback);
    playback->AddListener(first);
    playback->AddListener(second);
    first->react = [&](const Event&) {
        playback->RemoveListener(first);
        playback->RemoveListener(second);
        // Taken out of the fixture last, as the two calls above still need it. The listener is
        // already removed, so this lambda isn't entered again with a null playback.
        manager->RemoveEventStreamPlayback(std::exchange(playback, nullptr));
        manager->Tick();
    };
    // Both events had come due in the step that removed the playback and still arrive. Event 2
    // doesn't.
    EXPECT_THAT(TickAfter(1500), ElementsAre(0, 1));
    EXPECT_THAT(TickAfter(1500), IsEmpty());
    EXPECT_EQ(first->events.size(), 1u);
    EXPECT_THAT(second->events, IsEmpty());
}

TEST_F(EventStream, SendsTargetedEventsToTheirObjectOrDropsThem) {
    // The scene names itself as the door, so events sent to "door" reach the scene's listeners,
    // where the probe below waits.
    struct CDoorScene : CSceneElement, virtual IEventTargetFinder {
        OrmoPtr<ISceneElement> FindEventTarget(std::string_view name) override {
            return name == "door" ? this : nullptr;
        }
    };
    auto scene = CreateObject<CDoorScene>();
    const auto door = CreateObject<test::CEventProbe>();
    scene->AddListener(door);
    Add(1.5f, 9)->SetTargetName("door");
    Add(0.5f, 8)->SetTargetName("door");
    Add(0.5f, 7)->SetTargetName("door");
    Add(0.5f, 6)->SetTargetName("window");
    // These events were added behind the one at 2 s. Sorting must keep 8 before 7, which share a
    // time and were added in that order.
    stream->Sort();
    playback->SetSceneFile(scene);
    manager->AddEventStreamPlayback(playback);

    // Targeted events bypass the receivers of the manager, and the one for "window" finds no
    // object and is dropped.
    EXPECT_THAT(TickAfter(1100), ElementsAre(0, 1));
    // The playback doesn't keep its scene alive, so event 9, due at 1.5 s, has nowhere to go.
    scene.Reset();
    EXPECT_THAT(TickAfter(1100), ElementsAre(2));
    EXPECT_THAT(door->TakeTypes(), ElementsAre(8, 7));
}

TEST_F(EventStream, ACopyHasEventsOfItsOwnWithoutCode) {
    EXPECT_EQ(stream->Clone(kCloneShared), stream.Get());
    const auto copy = QueryPtr<IEventStream>(stream->Clone(kCloneCopy));
    // Moves the last event of the original to 9 s. The copy still ends at 2, so its events aren't
    // shared.
    stream->GetEvents()->Get(2)->SetTime(9);
    EXPECT_EQ(copy->GetDuration(), 2);
    EXPECT_FALSE(copy->GetEvents()->Get(0)->GetCode());
    EXPECT_EQ(playback->GetEventCode(0)->GetSize(), 2u);
    // The stream has three events, so index 3 is out of range and answers null.
    EXPECT_FALSE(playback->GetEventCode(3));
}

TEST_F(EventStream, WritesDefinitionsTargetsAndBalancedCode) {
    const auto classDef = stream->NewClassDef();
    classDef->SetName("CLASS_HUD");
    classDef->SetValue(10001);
    classDef->NewEventDef()->SetName("SHOW");
    const auto first = stream->GetEvents()->Get(0);
    first->SetTargetName("door");
    // The open "if" must be closed by the writer, or the file couldn't be read back. "line"
    // follows it and therefore ends up as its child.
    ASSERT_TRUE(first->GetCode()->Insert(1, MakeElement("if")));  // never ended
    ASSERT_TRUE(first->GetCode()->Insert(2, MakeElement("line")));

    const auto writer = GetSystemPtr<CXmlSystem>()->CreateWriter();
    ASSERT_TRUE(writer->Open("out.evt") && writer->WriteStartElement(MakeElement("event_stream")));
    ASSERT_TRUE(stream->WriteXml(*writer) && writer->Close());

    const auto root = LoadXmlTree("out.evt");
    // One element for the class definitions and one for each of the three events.
    ASSERT_EQ(root->Children().GetSize(), 4u);
    const auto readDef = root->FindChild("classes")->FindChild("classdef");
    EXPECT_EQ(readDef->Attrs().GetInt("value"), 10001);
    EXPECT_EQ(readDef->FindChild("eventdef")->Attrs().GetString("name"), "SHOW");
    EXPECT_EQ(root->FindChild("event")->FindChild("sendToObject")->Attrs().GetString("value"), "door");
    EXPECT_TRUE(root->FindChild("event")->FindChild("code")->FindChild("if")->FindChild("line"));

    std::string fields;
    // Child 3 is the last event. It has no target and its code was left alone, so it writes just
    // these six plain fields, class and type as numbers.
    for (const auto& field : root->Children().Get(3)->Children())
        fields += field->GetName() + "=" + field->GetAttr("value")->GetValue() + " ";
    EXPECT_EQ(fields, "timestamp=2.000000 eventClass=12 eventType=2 value=0.000000 elementID=0 deviceID=0 ");
}

}  // namespace
}  // namespace ormo
