// Tweakables: the game's server and the tool's client, over real TCP on the loopback address.

#include <chrono>
#include <cstring>
#include <thread>

#include "engine/core/event/event_manager.h"
#include "engine/render/core/iframe.h"
#include "engine/scene/link/itweakables.h"
#include "tests/engine/scene/link_peer.h"
#include "tests/engine/scene/scene_fixture.h"
#include "tests/support/platform/manual_clock.h"

namespace ormo {
namespace {

using linktest::CLinkPeer;
using linktest::Decode;
using linktest::WireMessage;
using testing::ElementsAre;
using testing::Optional;

// Holds the game's server and two possible tools: the real client on the tool's fixed port, or
// m_peer, which sends hand-made messages on a free port. Everything runs on this one thread, so
// nothing travels until Exchange polls both ends.
class Tweakables : public SceneTest {
protected:
    /// Runs both sides and the event loop until `done`, or gives up.
    template <class Done>
    bool Exchange(Done done) {
        // Both sides are polled and events delivered before done is asked, so a condition sees the
        // results of the same round. The number of tries bounds the wait when the condition does
        // not come true.
        for (int i = 0; i < linktest::kLinkTries; ++i) {
            if (m_server) m_server->Poll();
            if (m_client) m_client->Poll();
            m_events->Tick();
            CollectPeerMessages();
            if (done()) return true;
        }
        return false;
    }
    void Exchange() {
        // A condition that stays false uses up every try, which gives unwanted messages time to
        // show up.
        Exchange([] { return false; });
    }
    /// A second of the game's time, then what it brings about.
    void NextSecond() {
        m_clock.Advance(1000);
        for (int i = 0; i < 40; ++i) Exchange([] { return true; });
    }

    /// The server on a free port, with the hand-driven tool connected to it.
    bool ConnectPeerToServer() {
        uint16_t port = 0;
        for (int attempt = 0; attempt < 10 && !port; ++attempt) {
            // A port that was free a moment ago may be taken by the time the server asks for it. A
            // refusal sets port back to 0, which keeps the loop going for up to ten attempts.
            port = linktest::FreePort();
            if (!m_server->SetPort(port)) port = 0;
        }
        m_port = port;
        return port && ReconnectPeer();
    }

    /// The hand-driven tool anew, on the port that the server was given.
    bool ReconnectPeer() {
        m_peer.Close();
        if (!m_peer.Connect(m_port)) return false;
        // Connect only starts the connection. Each round continues it, and asking the stream to
        // connect again reports kDone once it stands.
        return Exchange([&] {
            m_peer.Continue(m_port);
            return m_peer.Stream().Connect({platform::kLoopbackAddress, m_port}) == platform::NetStatus::kDone;
        });
    }

    /// The server on the tool's fixed port, which another program may hold for a while, and the client on it.
    bool ConnectClientToServer() {
        bool listening = false;
        // Fifty tries a tenth of a second apart wait about five seconds; the callers then skip
        // their test rather than fail it.
        for (int attempt = 0; attempt < 50 && !(listening = m_server->SetPort(kEditorLinkPort)); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // The port passed to the client does not decide where it connects: the timer test passes 1
        // and still reaches a listener on kEditorLinkPort.
        if (!listening || !m_client->SetHostAndPort("127.0.0.1", 5555)) return false;
        return Exchange([&] { return m_client->IsConnected(); });
    }

    /// What the hand-driven tool got.
    std::vector<WireMessage> TakePeerMessages() { return std::exchange(m_peerMessages, {}); }

    /// The values that the server answers for `indexes`, by index.
    std::map<uint32_t, std::string> AskValues(std::vector<uint32_t> indexes) {
        CRequestTweakableValues request;
        request.indexes = std::move(indexes);
        m_peer.Send(request);
        // An index that the server refuses brings no answer, so there is no count to wait for and
        // a fixed number of rounds is run instead.
        for (int i = 0; i < 40; ++i) Exchange([] { return true; });
        std::map<uint32_t, std::string> values;
        for (const WireMessage& message : TakePeerMessages()) {
            // Every waiting message is decoded as a value, so messages of another kind have to be
            // taken out before the request.
            const auto response = Decode<CResponseTweakablePropertyValue>(message);
            values[response.index] = response.value;
        }
        return values;
    }

    std::vector<std::string> AskList() {
        CRequestTweakableUpdateList request;
        request.name = "update";
        m_peer.Send(request);
        for (int i = 0; i < 40; ++i) Exchange([] { return true; });
        std::vector<std::string> names;
        for (const WireMessage& message : TakePeerMessages()) {
            // Names are kept in order of arrival, and a name's place here serves tests as its
            // index.
            names.push_back(Decode<CResponseTweakableUpdateList>(message).name);
        }
        return names;
    }

    void Change(uint32_t index, uint32_t type, std::string_view value) {
        CRequestTweakableChangeValueOnServer request;
        request.index = index;
        request.typeCode = type;
        request.value = value;
        m_peer.Send(request);
        for (int i = 0; i < 40; ++i) Exchange([] { return true; });
    }

    // Declared first, so it is in place before the server is made and is destroyed after both
    // sides, whose once-a-second work follows its time.
    test::CManualClock m_clock;
    OrmoPtr<IEventManager> m_events = GetSystemPtr<CEventManager>();
    OrmoPtr<ITweakablesServer> m_server = m_warehouse->CreateTweakableServer();
    OrmoPtr<ITweakablesClient> m_client;
    CLinkPeer m_peer;
    uint16_t m_port = 0;
    std::vector<WireMessage> m_peerMessages;

private:
    void CollectPeerMessages() {
        if (!m_peer.IsOpen()) return;
        for (WireMessage& message : m_peer.Receive()) m_peerMessages.push_back(std::move(message));
    }
};

/// The game's own values.
struct GameValues {
    float gravity = 9.81f;
    int32_t lives = 3;
    char title[12] = "Zelbrink";
    uint8_t flags = 200;
};

TEST_F(Tweakables, TheToolListsWatchesAndChangesTheGamesValues) {
    GameValues game;
    ASSERT_TRUE(m_server->RegisterPropertyWithRange("gravity", kPropertyFloat, StorageOf(game.gravity), -1, 2.7f, 4));
    ASSERT_TRUE(m_server->RegisterPropertyWithText("lives", kPropertyInt32, StorageOf(game.lives), "per run"));
    ASSERT_TRUE(m_server->RegisterProperty("title", kPropertyString, StorageOf(game.title)));
    m_client = m_warehouse->CreateTweakableClient();
    std::vector<uint32_t> told;
    m_client->SetNotifyWindow([&](uint32_t message) { told.push_back(message); });
    m_client->SetListMessage(1);
    m_client->SetValueMessage(2);
    if (!ConnectClientToServer()) GTEST_SKIP() << "the link port stayed taken";

    ASSERT_TRUE(m_client->RequestUpdateList());
    ASSERT_TRUE(Exchange([&] { return m_client->GetCount() == 3; }));
    EXPECT_THAT(told, ElementsAre(1, 1, 1));
    EXPECT_THAT(m_client->GetName(0), Optional(std::string_view("gravity")));
    EXPECT_EQ(m_client->GetType(0), kPropertyFloat);
    EXPECT_EQ(m_client->GetKind(0), kTweakableWithRange);
    EXPECT_EQ(m_client->GetLow(0), -1.0f);
    EXPECT_EQ(m_client->GetHigh(0), 2.0f);  // limits travel as whole numbers
    EXPECT_EQ(m_client->GetExtra(0), 4);
    EXPECT_THAT(m_client->GetText(1), Optional(std::string_view("per run")));
    EXPECT_EQ(m_client->GetKind(1), kTweakableWithText);
    EXPECT_EQ(m_client->GetIndex(2), 2u);
    // An entry arrives without its value, so the text is empty until the first watch request is
    // answered.
    EXPECT_THAT(m_client->GetValue(2), Optional(std::string_view("")));

    // Once a second the watched values come, and each first value counts as a change.
    told.clear();
    NextSecond();
    EXPECT_THAT(m_client->GetValue(0), Optional(std::string_view("9.810000")));
    EXPECT_THAT(m_client->GetValue(1), Optional(std::string_view("3")));
    EXPECT_THAT(m_client->GetValue(2), Optional(std::string_view("Zelbrink")));
    EXPECT_THAT(told, ElementsAre(2, 2, 2));

    told.clear();
    game.lives = 2;
    ASSERT_TRUE(m_client->SetWatched(2, false));
    std::strcpy(game.title, "Unwatched");
    NextSecond();
    EXPECT_THAT(m_client->GetValue(1), Optional(std::string_view("2")));
    EXPECT_THAT(m_client->GetValue(2), Optional(std::string_view("Zelbrink")));
    // Gravity is watched but came back the same, and the title is no longer watched, so the change
    // of lives is the one message.
    EXPECT_THAT(told, ElementsAre(2));

    ASSERT_TRUE(m_client->ChangeValue(0, "2.5"));
    ASSERT_TRUE(m_client->ChangeValue(2, "Ollie"));
    // Lives is changed last: the link keeps the order, so once 7 is there, the two changes before
    // it have been handled too.
    ASSERT_TRUE(m_client->ChangeValue(1, "7"));
    ASSERT_TRUE(Exchange([&] { return game.lives == 7; }));
    EXPECT_EQ(game.gravity, 2.5f);
    EXPECT_STREQ(game.title, "Ollie");

    // A text longer than its storage is refused whole.
    ASSERT_TRUE(m_client->ChangeValue(2, "A title far too long"));
    ASSERT_TRUE(m_client->ChangeValue(1, "8"));
    ASSERT_TRUE(Exchange([&] { return game.lives == 8; }));
    EXPECT_STREQ(game.title, "Ollie");
    EXPECT_EQ(game.flags, 200);

    // Outside the list, the getters give their stated answers.
    EXPECT_EQ(m_client->GetName(3), std::nullopt);
    EXPECT_EQ(m_client->GetType(3), kPropertyString);
    EXPECT_EQ(m_client->GetExtra(3), 1);
    EXPECT_FALSE(m_client->ChangeValue(3, "1"));
    EXPECT_FALSE(m_client->SetWatched(3, true));
}

TEST_F(Tweakables, TheToolHearsOnceOfALostGameAndASecondListDoubles) {
    GameValues game;
    ASSERT_TRUE(m_server->RegisterProperty("lives", kPropertyInt32, StorageOf(game.lives)));
    m_client = m_warehouse->CreateTweakableClient();
    std::vector<uint32_t> told;
    m_client->SetNotifyWindow([&](uint32_t message) { told.push_back(message); });
    m_client->SetListMessage(11);
    if (!ConnectClientToServer()) GTEST_SKIP() << "the link port stayed taken";

    ASSERT_TRUE(m_client->RequestUpdateList());
    ASSERT_TRUE(Exchange([&] { return m_client->GetCount() == 1; }));
    // Entries are appended to what the client has, so the same single value is listed twice.
    ASSERT_TRUE(m_client->RequestUpdateList());
    ASSERT_TRUE(Exchange([&] { return m_client->GetCount() == 2; }));
    EXPECT_THAT(told, ElementsAre(11, 11));

    told.clear();
    EXPECT_TRUE(m_server->Close());
    ASSERT_TRUE(Exchange([&] { return !m_client->IsConnected(); }));
    // Spends all tries after the loss, so a second notice would be caught; the loss arrives as the
    // list message, 11.
    Exchange();
    EXPECT_THAT(told, ElementsAre(11));
    EXPECT_FALSE(m_client->RequestUpdateList());
}

TEST_F(Tweakables, AToolThatHasAskedForNothingYetIsNotTakenForASilentPeer) {
    m_client = m_warehouse->CreateTweakableClient();
    if (!ConnectClientToServer()) GTEST_SKIP() << "the link port stayed taken";
    // Runs in steps of a second through three times the silence limit, far past the point where a
    // silent peer would be given up.
    for (uint32_t second = 0; second < 3 * kEditorSilentPeerMs / 1000; ++second) NextSecond();
    EXPECT_TRUE(m_client->IsConnected());
    EXPECT_TRUE(m_client->RequestUpdateList());
}

TEST_F(Tweakables, TheServerKeepsOneEntryPerKeyAndRefusesWhatItCannotHold) {
    GameValues game;
    // Eight bytes wide, against the one byte of kPropertyInt8; in the other direction, the four
    // bytes of lives are too few for a double. The size of the storage has to match the type.
    double wide = 0;
    EXPECT_TRUE(m_server->RegisterProperty("lives", kPropertyInt32, StorageOf(game.lives)));
    EXPECT_FALSE(m_server->RegisterProperty("lives", kPropertyInt32, StorageOf(game.lives)));
    EXPECT_FALSE(m_server->RegisterPropertyWithRange("bad type", 9, StorageOf(game.lives), 0, 1, 0));
    EXPECT_FALSE(m_server->RegisterProperty("too narrow", kPropertyDouble, StorageOf(game.lives)));
    EXPECT_FALSE(m_server->RegisterProperty("too wide", kPropertyInt8, StorageOf(wide)));
    EXPECT_FALSE(m_server->RegisterProperty("no room", kPropertyString, {}));
    EXPECT_TRUE(m_server->RegisterProperty("flags", kPropertyUInt8, StorageOf(game.flags)));
    EXPECT_TRUE(m_server->RegisterProperty("Lives", kPropertyInt32, StorageOf(game.lives)));
    EXPECT_TRUE(m_server->Unregister("flags"));
    EXPECT_FALSE(m_server->Unregister("flags"));
    ASSERT_TRUE(ConnectPeerToServer());
    EXPECT_THAT(AskList(), ElementsAre("lives", "Lives"));
    EXPECT_TRUE(m_server->UnregisterAll());
    EXPECT_THAT(AskList(), ElementsAre());
}

TEST_F(Tweakables, TheServerAnswersValidIndexesAndRefusesAnotherType) {
    GameValues game;
    ASSERT_TRUE(m_server->RegisterProperty("gravity", kPropertyFloat, StorageOf(game.gravity)));
    ASSERT_TRUE(m_server->RegisterProperty("lives", kPropertyInt32, StorageOf(game.lives)));
    ASSERT_TRUE(m_server->RegisterProperty("flags", kPropertyUInt8, StorageOf(game.flags)));
    ASSERT_TRUE(ConnectPeerToServer());

    // Indexes 5 and 70000 are past the three entries. They are passed over, and the valid one in
    // the same request is still answered.
    EXPECT_THAT(AskValues({5, 1, 70000}), ElementsAre(std::pair(1u, "3")));
    EXPECT_THAT(AskValues({2}), ElementsAre(std::pair(2u, "200")));

    // The same four bytes as an integer would be a different float.
    Change(0, kPropertyInt32, "1075838976");
    Change(9, kPropertyInt32, "1");
    // Numbers that the value can't hold would wrap.
    for (const char* tooBig : {"300", "999", "-1"}) Change(2, kPropertyUInt8, tooBig);
    // 1e39 is a finite number as text but lies above the float range of about 3.4e38 and would
    // turn into infinity.
    for (const char* notFinite : {"nan", "inf", "1e39"}) Change(0, kPropertyFloat, notFinite);
    Change(1, kPropertyInt32, "4294967296");
    // Nor is what is no number, or more than one, a value: a typo would read as 0 or as the digits before it.
    for (const char* noNumber : {"abc", "-", "12abc", "", " ", "1.5", "7 8"}) Change(1, kPropertyInt32, noNumber);
    for (const char* noNumber : {"abc", "2.5x", "."}) Change(0, kPropertyFloat, noNumber);
    Change(2, kPropertyUInt8, "+");
    EXPECT_EQ(game.gravity, 9.81f);
    EXPECT_EQ(game.flags, 200);
    EXPECT_EQ(game.lives, 3);
    // Blanks around a number and a plus sign are accepted, and the two integers are the outermost
    // values that their types hold.
    Change(0, kPropertyFloat, " 2.5\t");
    Change(1, kPropertyInt32, "-2147483648");
    Change(2, kPropertyUInt8, "+255");
    EXPECT_EQ(game.gravity, 2.5f);
    EXPECT_EQ(game.lives, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(game.flags, 255);
}

TEST_F(Tweakables, AValueWhoseTextGoesOnAfterAZeroIsRefused) {
    using namespace std::string_view_literals;
    GameValues game;
    ASSERT_TRUE(m_server->RegisterProperty("gravity", kPropertyFloat, StorageOf(game.gravity)));
    ASSERT_TRUE(m_server->RegisterProperty("lives", kPropertyInt32, StorageOf(game.lives)));
    ASSERT_TRUE(ConnectPeerToServer());
    // Each case starts from the values that the case before left, so gravity and lives give the
    // full state after the change, whether it was taken or not.
    struct Case {
        uint32_t index, type;
        std::string_view text;
        float gravity;
        int32_t lives;  ///< the values after the change
    };
    // The sv suffix keeps the zeros, as the length counts every character. Literals are split
    // after a zero where a digit follows, because \06 would be read as one octal escape.
    const Case kCases[] = {
        {1, kPropertyInt32, "6\0abc"sv, 9.81f, 3},
        {0, kPropertyFloat, "2\0xyz"sv, 9.81f, 3},
        {1, kPropertyInt32,
         "\0"
         "6"sv,
         9.81f, 3},
        {1, kPropertyInt32,
         "6\0\0"
         "1"sv,
         9.81f, 3},
        {1, kPropertyInt32, "6"sv, 9.81f, 6},
        {0, kPropertyFloat, "2.5"sv, 2.5f, 6},
        // A zero that ends the text, as a terminator does, is no part of the value.
        {1, kPropertyInt32, "7\0"sv, 2.5f, 7},
        {0, kPropertyFloat, "-1.5\0\0"sv, -1.5f, 7},
    };
    for (const Case& change : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::string(change.text)));
        Change(change.index, change.type, change.text);
        EXPECT_EQ(game.gravity, change.gravity);
        EXPECT_EQ(game.lives, change.lives);
    }
}

TEST_F(Tweakables, KeysEventsAndGarbageFromTheToolChangeNothing) {
    GameValues game;
    ASSERT_TRUE(m_server->RegisterProperty("lives", kPropertyInt32, StorageOf(game.lives)));
    const auto probe = CreateObject<test::CEventProbe>();
    m_events->RegisterReceiver({CLASS_KEYBOARD, CLASS_RENDER_TARGET}, probe);
    ASSERT_TRUE(ConnectPeerToServer());

    m_peer.SendBytes(linktest::Frame({.eventClass = CLASS_KEYBOARD, .eventType = IEVENT_BUTTON_DOWN}));
    m_peer.SendBytes(linktest::Frame({.eventClass = CLASS_RENDER_TARGET}));
    // A change whose payload stops short.
    m_peer.SendBytes(linktest::Frame({.eventType = TWK_REQUEST_CHANGE_PROP_VALUE_ON_SERVER, .payload = {0, 0, 0}}));
    // An answer shows two things: the server has worked through the three messages before the
    // request, and it kept the connection.
    EXPECT_THAT(AskValues({0}), ElementsAre(std::pair(0u, "3")));
    EXPECT_TRUE(probe->events.empty());

    m_peer.SendBytes(linktest::Bytes(200, 0xee));
    Exchange();
    EXPECT_TRUE(probe->events.empty());
    EXPECT_EQ(game.lives, 3);

    // The garbage dropped that tool, and the game listens on for the next, as it does after one that leaves.
    for (const bool leaves : {false, true}) {
        SCOPED_TRACE(leaves ? "after a tool that left" : "after a tool that was dropped");
        // In the first round the old connection was dropped by the server; in the second it still
        // stands, and ReconnectPeer closes it from the tool's side.
        ASSERT_TRUE(ReconnectPeer());
        EXPECT_THAT(AskValues({0}), ElementsAre(std::pair(0u, "3")));
    }
}

TEST_F(Tweakables, ComponentValuesFollowTheGameAndEndWithTheirObject) {
    OrmoPtr<IGameObject> crate = Add("crate");
    Give(*crate, kComponentCollision, {{"radius", "9"}});
    ASSERT_TRUE(m_server->RegisterObjectProperties(crate));
    ASSERT_TRUE(m_server->RegisterComponentProperties(crate, kComponentPos));
    EXPECT_FALSE(m_server->RegisterComponentProperties(crate, kComponentPos));  // the keys are taken
    EXPECT_FALSE(m_server->RegisterObjectProperties(nullptr));
    ASSERT_TRUE(ConnectPeerToServer());

    const std::vector<std::string> keys = AskList();
    // A key that is missing gives keys.size(), which the assertions on radius and x catch before
    // an index is used. Keys join the object's name, a component number and the property name.
    const auto indexOf = [&](std::string_view key) {
        return static_cast<uint32_t>(std::ranges::find(keys, key) - keys.begin());
    };
    const uint32_t radius = indexOf("crate;13;radius");
    const uint32_t x = indexOf("crate;20;x");
    ASSERT_LT(radius, keys.size());
    ASSERT_LT(x, keys.size());

    EXPECT_EQ(AskValues({radius}).at(radius), "9.000000");
    ASSERT_TRUE(crate->GetComponent(kComponentCollision)->SetPropertyText("radius", "4"));
    crate->GetFrame()->Translate({30, 0, 0}, kCombineAfter);
    // The values were changed in the component and the frame, not through the server, so the
    // answers are read from the object at the time of asking.
    EXPECT_EQ(AskValues({radius, x}), (std::map<uint32_t, std::string>{{radius, "4.000000"}, {x, "30.000000"}}));

    Change(radius, kPropertyFloat, "6");
    Change(x, kPropertyFloat, "-5");
    EXPECT_EQ(GetText(*crate, kComponentCollision, "radius"), "6.000000");
    EXPECT_EQ(crate->GetFrame()->GetMatrix().GetPos()[0], -5.0f);

    m_scene->RemoveObject(crate);
    // The scene and this pointer both have to let go before the object can end; the server's
    // entries do not keep it alive.
    crate.Reset();
    EXPECT_TRUE(AskValues({radius, x}).empty());
    Change(radius, kPropertyFloat, "1");  // nothing to change, and no harm
    EXPECT_THAT(AskList(), testing::Contains("crate;13;radius"));
}

TEST_F(Tweakables, ATimerIsRemovedWithItsClient) {
    // A game of the test's own on its own loopback address: the client asks it once a second.
    const uint32_t address = linktest::PrivateLoopbackAddress();
    platform::CTcpListener game;
    if (!game.Listen({address, kEditorLinkPort})) GTEST_SKIP() << "no free loopback address";
    // The test plays the game itself here, so the fixture's server must not take part.
    m_server.Reset();
    m_client = m_warehouse->CreateTweakableClient();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(m_client->SetHostAndPort(linktest::DottedQuad(address), 1));
        m_peer.Close();
        ASSERT_TRUE(Exchange([&] {
            if (!m_peer.IsOpen()) m_peer.Adopt(game.Accept());
            return m_peer.IsOpen() && m_client->IsConnected();
        }));
        CResponseTweakableUpdateList entry;
        entry.name = "lives";
        entry.typeCode = kPropertyInt32;
        m_peer.Send(entry);
        // The client keeps its list when it closes, so the second round's entry makes two.
        ASSERT_TRUE(Exchange([&] { return m_client->GetCount() == round + 1u; }));
        TakePeerMessages();
        NextSecond();
        NextSecond();
        const std::vector<WireMessage> asked = TakePeerMessages();
        // One request a second, however often the client was opened; the list stays across a close.
        ASSERT_EQ(asked.size(), 2u);
        // Every entry is sent with its default index of 0, so the request names 0 once in the
        // first round and twice in the second.
        EXPECT_EQ(Decode<CRequestTweakableValues>(asked[1]).indexes, std::vector<uint32_t>(round + 1, 0));
        EXPECT_TRUE(m_client->Close());
    }
    EXPECT_FALSE(m_client->Close());
}

}  // namespace
}  // namespace ormo
