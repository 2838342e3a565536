/*
 * Loads one event stream as hand-written XML, as XML saved from it and as the saved binary form,
 * and checks that all three hold the same events and play back alike. The fixture registers both
 * handlers and writes a.evt, which every form is derived from. The other tests go to the readers'
 * limits: binary images that are cut or altered, and XML events with times that are not allowed.
 */
#include <gmock/gmock.h>

#include "engine/core/system/message_log.h"
#include "engine/core/system/system.h"
#include "engine/scene/format/evb_handler.h"
#include "engine/scene/format/evt_handler.h"
#include "tests/engine/scene/scene_fixture.h"

namespace ormo {
namespace {

// The events stand at times 2, 1 and 2, so a reader has to sort them and keep the file's order
// between the two at 2. The loose eventdef and timestamp, the attribute-less extdata and the event
// inside the code block must not be taken for events of the stream.
constexpr std::string_view kStream = R"(<event_stream><eventdef name="Stray" value="1"/><timestamp value="9"/>
    <classes><eventdef name="Early" value="1"/><classdef name="CLASS_MENU" value="10002"><eventdef name="Won" value="3"/>
    </classdef></classes>
    <valuedef name="Loud" value="0.75"/><extdata name="animName" value="blink"/><extdata/>
    <event><timestamp value="2"/><eventClass value="CLASS_MENU"/><eventType value="Won"/><value value="Loud"/>
        <code><if a="1"><say/><event><timestamp value="7"/></event></if></code></event>
    <event><timestamp value="1"/><eventClass value="CLASS_OBJECT"/><eventType value="OBJECT_HIDE"/>
        <sendToObject value="Door"/></event>
    <event><timestamp value="2"/><eventType value="OBJECT_HIDE"/><elementID value="4"/></event>
</event_stream>)";

class EventFile : public SceneTest {
protected:
    EventFile() {
        EXPECT_TRUE(m_resources->RegisterHandler(GetSystemPtr<CEvtHandler>()));
        EXPECT_TRUE(m_resources->RegisterHandler(m_binary));
        test::WriteFile("a.evt", kStream);
    }

    OrmoPtr<IEventStream> LoadStream(std::string_view name) { return m_resources->LoadAs<IEventStream>(name); }

    /// As written by hand, as saved to XML, and as saved to the binary twin of a missing file.
    std::vector<OrmoPtr<IEventStream>> LoadEveryForm() {
        const auto stream = LoadStream("a.evt");
        // c.evt itself must not be written by any test here, or the third form would be read from
        // XML and the binary reader would go untested.
        EXPECT_TRUE(m_resources->Save(stream, "b.evt") && m_resources->Save(stream, "c.evb"));
        return {stream, LoadStream("b.evt"), LoadStream("c.evt")};
    }

    OrmoPtr<CEvbHandler> m_binary = GetSystemPtr<CEvbHandler>();
};

TEST_F(EventFile, EveryFormHoldsTheSameEvents) {
    for (const auto& stream : LoadEveryForm()) {
        SCOPED_TRACE(stream->GetName());
        ASSERT_EQ(stream->GetEventCount(), 3u);
        // Sorted by time: Door's event at 1 comes first, then the two at 2 in the order of the
        // file.
        const auto events = stream->GetEvents()->Items();
        EXPECT_EQ(events[0]->GetTargetName(), "Door");
        EXPECT_TRUE(events[1]->GetEvent().Is(10002, 3));
        EXPECT_EQ(events[1]->GetEvent().value, 0.75f);
        // This event names a type but no class. Without a class the type name does not resolve, so
        // both fall back to unknown and 0, while the elementID is still read.
        EXPECT_TRUE(events[2]->GetEvent().Is(CLASS_UNKNOWN, 0));
        EXPECT_EQ(events[2]->GetEvent().elementID, 4u);
        EXPECT_EQ(stream->FindExtData("animName")->Attrs().GetString("value"), "blink");

        Texts code;
        // The code tree is flattened into lines. An element with children gets a closing "end"
        // line, one without, such as say or timestamp, does not, and the nested event is just
        // another line of code.
        for (const auto& line : *events[1]->GetCode()) code.push_back(line->GetName());
        EXPECT_THAT(code, ElementsAre("code", "if", "say", "event", "timestamp", "endevent", "endif", "endcode"));
    }
}

TEST_F(EventFile, APlaybackHidesItsTargetOnTime) {
    const auto door = Add("Door");
    const auto events = GetSystemPtr<CEventManager>();
    for (const auto& stream : LoadEveryForm()) {
        // The playback before this one hid the door, so every form has to start from a visible
        // one.
        door->SetVisible(true);
        const auto playback = events->CreateEventStreamPlayback("test");
        playback->SetStream(stream);
        playback->SetSceneFile(m_scene);
        playback->Run();
        // The hide is due at 1 second. After 0.6 the door is still visible, after 1.2 it is
        // hidden, and the events at 2 are not reached. Tick delivers what Advance has posted.
        for (const bool visible : {true, false}) {
            playback->Advance(0.6f);
            events->Tick();
            EXPECT_EQ(door->IsVisible(), visible) << stream->GetName();
        }
    }
}

TEST_F(EventFile, DamagedBinaryImagesAreRefusedOrReadWithinBounds) {
    const auto image = CreateObject<CByteSeq>();
    m_binary->WriteBuffer(*LoadStream("a.evt"), *image);
    // The undamaged image has to be readable first, or the refusals below would prove nothing. A
    // stream read from a buffer has no file and so an empty name.
    ASSERT_EQ(m_binary->ReadBuffer(*image)->GetName(), "");

    const auto damaged = CreateObject<CByteSeq>();
    // Every position is damaged in two ways: the image is cut off there, which must be refused,
    // and the byte there is replaced by 0xFF.
    for (uint32_t position = 0; position < image->GetSize(); ++position) {
        damaged->Assign(image->Items().first(position));
        EXPECT_FALSE(m_binary->ReadBuffer(*damaged)) << "cut at " << position;
        damaged->Assign(image->Items());
        damaged->Set(position, 0xFF);
        // 0xFF in the first 8 bytes must lead to a refusal. Further on the altered image may still
        // be a valid stream, so there the read merely has to finish. ReadBuffer stands first in
        // the && so that it runs for every position.
        const bool hitsACount = position < 8;
        EXPECT_FALSE(m_binary->ReadBuffer(*damaged) && hitsACount);
    }
}

TEST_F(EventFile, AnXmlEventWhoseTimeIsNoNumberOrPastItsRangeIsRefusedNamingTheFile) {
    // Due at no time, or at none that comes, it would hold back every event after it.
    const struct {
        const char* time;
        const char* why;
    } kTimes[] = {
        {"nan", "is not a finite number"},          {"-NAN", "is not a finite number"},
        {"inf", "is not a finite number"},          {"-1", "lies outside 0 to 3600 seconds"},
        {"1e30", "lies outside 0 to 3600 seconds"},
    };
    for (const auto& [time, why] : kTimes) {
        // The first event is valid, so the test also shows that one bad time refuses the whole
        // file instead of dropping a single event.
        const std::string text =
            std::string("<event_stream><event><timestamp value='1'/></event><event><timestamp value='") + time +
            "'/></event></event_stream>";
        test::WriteFile("nan.evt", text);
        EXPECT_FALSE(LoadStream("nan.evt")) << time;
        EXPECT_THAT(GetSystemPtr<CSystem>()->GetMessageLog()->PopError().value_or(""),
                    testing::HasSubstr("nan.evt error: element \"timestamp\": its \"value\" \"" + std::string(time) +
                                       "\" " + why + "."));
        // Empties the log, so that the next round's PopError can't pick up a message left by this
        // one.
        while (GetSystemPtr<CSystem>()->GetMessageLog()->PopError()) {
        }
    }
    // The upper end belongs to the range: exactly 3600 is accepted.
    test::WriteFile("fine.evt", "<event_stream><event><timestamp value='3600'/></event></event_stream>");
    EXPECT_TRUE(LoadStream("fine.evt"));
}

}  // namespace
}  // namespace ormo
