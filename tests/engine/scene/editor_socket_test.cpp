// The editor link's sockets, over real TCP on the loopback address, with a hand-driven peer on the other end.

#include "engine/scene/link/editor_socket.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/event/event_manager.h"
#include "engine/core/io/byte_reader.h"
#include "engine/core/io/byte_writer.h"
#include "engine/scene/object_warehouse.h"
#include "tests/engine/scene/link_peer.h"
#include "tests/support/engine/event_probe.h"
#include "tests/support/platform/manual_clock.h"

namespace ormo {
namespace {

using linktest::Bytes;
using platform::CTcpListener;
using platform::CTcpStream;
using platform::Ipv4Endpoint;
using platform::kLoopbackAddress;
using platform::NetStatus;
using testing::ElementsAre;
using testing::IsEmpty;

using linktest::Frame;
using linktest::FreePort;
using linktest::WireMessage;

// Bounds the polling loops. Loopback traffic needs several rounds to arrive, so the tests repeat
// their calls up to this often instead of waiting for good, and the check after a loop catches one
// that ran out.
constexpr int kTries = linktest::kLinkTries;

// The test drives both ends from one thread: m_peer is a bare TCP stream, m_socket the link under
// test. Neither may wait for the other, so a test has to alternate between the peer's calls and
// Pump.
class EditorSocket : public testing::Test {
protected:
    EditorSocket() {
        // The probe also listens to classes that the link must refuse. Were it registered for
        // tweakables alone, a keyboard event that slipped through would go unheard and the
        // dropping test would pass wrongly.
        const uint32_t classes[] = {CLASS_RENDER_TARGET, CLASS_MOUSE, CLASS_KEYBOARD, CLASS_TWEAKABLES, CLASS_OBJECT};
        m_events->RegisterReceiver(classes, m_probe);
    }

    /// The game side, with the peer connected to it.
    OrmoPtr<IEditorSocket> ConnectToGameSide() {
        // Another program can take the port between FreePort and the creation of the socket, so a
        // refusal leads to a new port, for ten attempts at most.
        for (int attempt = 0; attempt < 10 && !m_socket; ++attempt) {
            m_port = FreePort();
            m_socket = m_warehouse->CreateEditorSocket(m_port);
        }
        if (!m_socket) return nullptr;
        // With no peer yet, both Pump and Send have to report false. Callers therefore can't read
        // a false Pump as a failure before the link is up.
        EXPECT_FALSE(m_socket->Pump());
        EXPECT_FALSE(m_socket->Send({.eventClass = CLASS_TWEAKABLES}, nullptr));
        EXPECT_TRUE(m_peer.Create());
        // The connection is completed over several rounds: Connect carries the peer's side forward
        // and Pump lets the game side take it in, so both stand in the loop.
        for (int i = 0; i < kTries && !m_socket->IsConnected(); ++i) {
            m_peer.Connect({kLoopbackAddress, m_port});
            (void)m_socket->Pump();  // False until the peer is in.
        }
        EXPECT_TRUE(m_socket->IsConnected());
        return m_socket;
    }

    // The stream may take fewer bytes than it is offered, so every round resumes at the first
    // unsent byte. An ASSERT in a helper leaves just the helper: the calling test goes on with the
    // failure recorded.
    void PeerSends(const Bytes& bytes) {
        size_t sent = 0;
        for (int i = 0; i < kTries && sent < bytes.size(); ++i) {
            sent += m_peer.Send(std::span(bytes).subspan(sent)).bytes;
        }
        ASSERT_EQ(sent, bytes.size());
    }

    // Pumps before every read, because messages that Send could not pass on at once wait in the
    // socket until a Pump moves them. The result can be shorter than `count` when the tries run
    // out, or longer by part of a chunk, so callers check its size.
    Bytes PeerReceives(size_t count) {
        Bytes received;
        uint8_t chunk[8192];
        for (int i = 0; i < kTries * 50 && received.size() < count; ++i) {
            (void)m_socket->Pump();  // A failure shows in what the peer gets.
            const auto transfer = m_peer.Receive(chunk);
            if (transfer.status == NetStatus::kDone) received.insert(received.end(), chunk, chunk + transfer.bytes);
        }
        return received;
    }

    // Pump posts to the event manager, and the probe hears of it at DispatchEvents. TakeTypes also
    // empties the probe, so a second call reports just what came since the first.
    std::vector<uint32_t> DispatchedTypes() {
        m_events->DispatchEvents();
        return m_probe->TakeTypes();
    }

    OrmoPtr<IObjectWarehouse> m_warehouse = GetSystemPtr<CObjectWarehouse>();
    OrmoPtr<IEventManager> m_events = GetSystemPtr<CEventManager>();
    OrmoPtr<test::CEventProbe> m_probe = CreateObject<test::CEventProbe>();
    OrmoPtr<IEditorSocket> m_socket;
    // Zero until ConnectToGameSide has chosen a port. Tests that bring in further peers connect
    // them to the same one.
    uint16_t m_port = 0;
    // Connects out to the game side in most tests. The tool side test instead assigns it the
    // stream that its own listener accepted.
    CTcpStream m_peer;
};

TEST_F(EditorSocket, TheGameSidePostsWholeMessagesHoweverTheyArrive) {
    ASSERT_TRUE(ConnectToGameSide());
    EXPECT_EQ(m_socket->GetMode(), kEditorSocketGame);
    // Neither value nor deviceID is set here, so the 1.0 and 77 expected below are what the
    // link_peer helpers fill in.
    Bytes stream = Frame({.eventType = TWK_REQUEST_TWEAKABLE_VALUES, .payload = {'a', 'b', 'c'}});
    const Bytes second = Frame({.eventType = TWK_REQUEST_UPDATE_LIST});
    stream.insert(stream.end(), second.begin(), second.end());

    // One byte per Pump cuts header and payload at every possible place. Pump has to stay true on
    // an unfinished message, and the end of the first must not swallow the start of the second.
    for (const uint8_t byte : stream) {
        PeerSends({byte});
        EXPECT_TRUE(m_socket->Pump());
    }
    m_events->DispatchEvents();
    ASSERT_EQ(m_probe->events.size(), 2u);
    const Event& first = m_probe->events[0];
    EXPECT_EQ(first.eventType, TWK_REQUEST_TWEAKABLE_VALUES);
    EXPECT_EQ(first.value, 1.0f);
    EXPECT_EQ(first.deviceID, 77u);
    const auto payload = QueryPtr<IByteSeq>(first.object1);
    ASSERT_TRUE(payload);
    EXPECT_THAT(Bytes(payload->begin(), payload->end()), ElementsAre('a', 'b', 'c'));
    EXPECT_EQ(m_probe->events[1].eventType, TWK_REQUEST_UPDATE_LIST);
    // A message without a payload arrives with a null object1, not with an empty byte sequence, so
    // receivers have to test the pointer.
    EXPECT_FALSE(m_probe->events[1].object1);
}

TEST_F(EditorSocket, DropsWhatAPeerMayNotSend) {
    ASSERT_TRUE(ConnectToGameSide());
    for (const WireMessage& refused : {
             // Three cases fail by their class. The last keeps the default class, which the
             // accepted messages use too, so there it is the nonzero object word that must get it
             // refused.
             WireMessage{.eventClass = CLASS_KEYBOARD, .eventType = IEVENT_BUTTON_DOWN},
             WireMessage{.eventClass = CLASS_RENDER_TARGET, .eventType = 0, .payload = {1, 2}},
             WireMessage{.eventClass = CLASS_OBJECT},
             WireMessage{.eventType = TWK_REQUEST_UPDATE_LIST, .firstObjectWord = 0x12345678},
         }) {
        PeerSends(Frame(refused));
    }
    // The permitted message goes last. TCP keeps the order, so once its event has come through,
    // the four before it were read and dropped, and the reader was still in step with the message
    // borders.
    PeerSends(Frame({.eventType = TWK_REQUEST_CHANGE_PROP_VALUE_ON_SERVER}));
    // Refusing a message is not an error of the link: Pump stays true throughout and the peer
    // remains connected.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(m_socket->Pump());
    EXPECT_THAT(DispatchedTypes(), ElementsAre(TWK_REQUEST_CHANGE_PROP_VALUE_ON_SERVER));
    EXPECT_TRUE(m_socket->IsConnected());
}

TEST_F(EditorSocket, GarbageClosesTheLinkAndPostsNothing) {
    ASSERT_TRUE(ConnectToGameSide());
    // With every byte 0x5a, the four-byte payload size reads 0x5a5a5a5a, or 1,515,870,810. The
    // header alone must be enough to refuse it, as no payload byte follows.
    PeerSends(Bytes(kEditorMessageHeaderSize, 0x5a));  // announces more than a payload may hold
    bool pumped = true;
    // Pump may return true for some rounds before the bytes have arrived, so the loop waits for
    // the first false.
    for (int i = 0; i < kTries && pumped; ++i) pumped = m_socket->Pump();
    EXPECT_FALSE(pumped);
    EXPECT_TRUE(m_socket->IsClosed());
    EXPECT_THAT(DispatchedTypes(), IsEmpty());
}

TEST_F(EditorSocket, SendsEveryMessageWholeThoughTheNetworkTakesThemInParts) {
    ASSERT_TRUE(ConnectToGameSide());
    // One byte count above the limit. The refused message must put nothing on the wire, not even a
    // header, since the first message read back below has to be number 0.
    EXPECT_FALSE(m_socket->Send({.eventClass = CLASS_TWEAKABLES}, CreateObject<CByteSeq>(Bytes(985))));
    // Far more than the system buffers, so that sends come back short.
    constexpr uint32_t kMessages = 4000;
    // Nobody pumps or reads during this loop, so Send must keep what the network does not take and
    // still return true. The count has to stay below the queue's limit, which
    // APeerThatAsksAndNeverReadsIsDropped exceeds.
    for (uint32_t i = 0; i < kMessages; ++i) {
        // The payload repeats the low byte of the message number, so message 257 is filled with 1.
        // A lost or swapped piece then shows up as a wrong byte count in that message.
        const Bytes payload(kMaxEditorSendPayload, static_cast<uint8_t>(i));
        ASSERT_TRUE(m_socket->Send({.eventClass = CLASS_TWEAKABLES, .eventType = i, .value = 1, .deviceID = 9},
                                   CreateObject<CByteSeq>(payload)));
    }
    const size_t messageSize = kEditorMessageHeaderSize + kMaxEditorSendPayload;
    const Bytes received = PeerReceives(kMessages * messageSize);
    ASSERT_EQ(received.size(), kMessages * messageSize);

    CByteReader reader(received);
    for (uint32_t i = 0; i < kMessages; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reader.ReadU32(), CLASS_TWEAKABLES);
        EXPECT_EQ(reader.ReadU32(), i);
        EXPECT_EQ(reader.ReadFloat(), 1.0f);
        EXPECT_EQ(reader.ReadU32(), 9u);
        // Four fields of 4 bytes have been read, so skipping 24 leads to offset 40, where the
        // payload size ends the 44-byte header.
        reader.Skip(24);
        ASSERT_EQ(reader.ReadU32(), kMaxEditorSendPayload);
        const auto payload = reader.ReadBytes(kMaxEditorSendPayload);
        ASSERT_EQ(std::ranges::count(payload, static_cast<uint8_t>(i)), static_cast<ptrdiff_t>(payload.size()));
    }
}

TEST_F(EditorSocket, APeerThatLeavesClosesTheSocket) {
    const auto previous = std::signal(SIGPIPE, SIG_DFL);  // so that a raised signal would end the test
    ASSERT_TRUE(ConnectToGameSide());
    // Leaves 200 * (44 + 900) = 188,800 bytes for a peer that reads none of them, which gives its
    // Close the unread data it needs.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(m_socket->Send({.eventClass = CLASS_TWEAKABLES}, CreateObject<CByteSeq>(Bytes(900))));
    }
    EXPECT_TRUE(m_socket->Pump());
    m_peer.Close();  // with bytes unread, which resets the connection
    bool pumped = true;
    // The reset may take a few rounds to reach this end, so a true Pump just after the Close is no
    // failure.
    for (int i = 0; i < kTries && pumped; ++i) pumped = m_socket->Pump();
    EXPECT_FALSE(pumped);
    EXPECT_TRUE(m_socket->IsClosed());
    EXPECT_FALSE(m_socket->IsConnected());
    EXPECT_FALSE(m_socket->Send({.eventClass = CLASS_TWEAKABLES}, nullptr));
    std::signal(SIGPIPE, previous);
}

TEST_F(EditorSocket, APeerThatAsksAndNeverReadsIsDropped) {
    ASSERT_TRUE(ConnectToGameSide());
    constexpr int kMessages = 40'000;  // some 40 MB, far more than the system buffers and the queue hold
    const OrmoPtr<IByteSeq> payload = CreateObject<CByteSeq>(Bytes(kMaxEditorSendPayload));
    int queued = 0;
    // The loop ends when Send refuses, which is the sign that the peer was dropped. All messages
    // share one payload object, so the test itself does not build 40 MB of input.
    while (queued < kMessages && m_socket->Send({.eventClass = CLASS_TWEAKABLES}, payload)) {
        ++queued;
        (void)m_socket->Pump();  // False once the peer is dropped, which is asked below.
    }
    // Far fewer than were offered: the link has to stop at a limit of its own, not merely run to
    // the end of the loop.
    EXPECT_LT(queued, kMessages / 2);
    EXPECT_TRUE(m_socket->IsClosed());
    EXPECT_FALSE(m_socket->Pump());
}

TEST_F(EditorSocket, APeerThatSaysNothingForTheSilenceLimitIsDroppedAndTheNextGetsIn) {
    // Stands before the link is made, so that the peer's whole stay is measured on the clock that
    // Advance moves.
    test::CManualClock clock;
    ASSERT_TRUE(ConnectToGameSide());
    // One that speaks within the limit stays, however long it is there.
    const Bytes hello = Frame(WireMessage{.eventType = TWK_REQUEST_UPDATE_LIST});
    // Five rounds add up to 5 * (limit - 1) ms, well past the limit. The peer may stay because
    // each whole message starts the count anew.
    for (int i = 0; i < 5; ++i) {
        clock.Advance(kEditorSilentPeerMs - 1);
        PeerSends(hello);
        // Waits until the message has really been read. Advancing the clock with it still under
        // way would count as silence and drop the peer.
        for (int pump = 0; pump < kTries && DispatchedTypes().empty(); ++pump) ASSERT_TRUE(m_socket->Pump());
    }
    // Pins the border to the millisecond: at limit - 1 the peer is still in, and at exactly the
    // limit it is out.
    clock.Advance(kEditorSilentPeerMs - 1);
    EXPECT_TRUE(m_socket->Pump());
    clock.Advance(1);
    EXPECT_FALSE(m_socket->Pump());
    EXPECT_TRUE(m_socket->IsClosed());
    EXPECT_FALSE(m_socket->IsConnected());

    // The same socket object serves the next peer. Closing ends a link, not the listening, and
    // IsClosed turns false again once someone new is in.
    CTcpStream next;
    ASSERT_TRUE(next.Create());
    for (int i = 0; i < kTries && !m_socket->IsConnected(); ++i) {
        next.Connect({kLoopbackAddress, m_port});
        (void)m_socket->Pump();  // False until the peer is in.
    }
    EXPECT_TRUE(m_socket->IsConnected());
    EXPECT_FALSE(m_socket->IsClosed());
}

TEST_F(EditorSocket, APeerThatTricklesBytesWithoutAWholeMessageIsDroppedAtTheSilenceLimit) {
    test::CManualClock clock;
    ASSERT_TRUE(ConnectToGameSide());
    const Bytes hello = Frame(WireMessage{.eventType = TWK_REQUEST_UPDATE_LIST});
    // A byte every half limit: each arrives long before the limit, yet no message is ever whole.
    const uint32_t kBytes = 3;
    // Three bytes must stay less than a message, or the peer would rightly be kept.
    ASSERT_LT(kBytes, hello.size());
    // After three rounds about 1.5 limits have passed without a whole message, though no gap
    // between two bytes exceeds half a limit. Counting from the last byte instead of the last
    // message would keep this peer.
    for (uint32_t byte = 0; byte < kBytes; ++byte) {
        clock.Advance(kEditorSilentPeerMs / 2);
        PeerSends({hello[byte]});
        (void)m_socket->Pump();  // False once the peer is dropped, which is asked below.
    }
    EXPECT_FALSE(m_socket->IsConnected());
    EXPECT_TRUE(m_socket->IsClosed());
}

TEST_F(EditorSocket, PeersThatWaitBehindTheOneServedAreRefused) {
    ASSERT_TRUE(ConnectToGameSide());
    constexpr size_t kCrowd = 50;
    std::array<CTcpStream, kCrowd> crowd;
    std::array<bool, kCrowd> refused{};
    for (CTcpStream& peer : crowd) {
        ASSERT_TRUE(peer.Create());
        peer.Connect({kLoopbackAddress, m_port});
    }
    // Bounded by real time instead of tries, because the system may delay connections that its
    // backlog can't take at once.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::ranges::count(refused, true) < static_cast<ptrdiff_t>(kCrowd) &&
           std::chrono::steady_clock::now() < end) {
        EXPECT_TRUE(m_socket->Pump());
        uint8_t byte = 0;
        for (size_t i = 0; i < kCrowd; ++i) {
            // Calling Connect again asks how the attempt stands. Reading makes sense once it is
            // done, and a closed stream is then how a peer learns of its refusal.
            if (crowd[i].Connect({kLoopbackAddress, m_port}) != NetStatus::kDone) continue;
            refused[i] = refused[i] || crowd[i].Receive({&byte, 1}).status == NetStatus::kClosed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_THAT(refused, testing::Each(true));
    // The one served is still heard.
    PeerSends(Frame(WireMessage{.eventType = TWK_REQUEST_UPDATE_LIST}));
    for (int i = 0; i < kTries && m_probe->events.empty(); ++i) {
        EXPECT_TRUE(m_socket->Pump());
        m_events->DispatchEvents();
    }
    EXPECT_TRUE(m_socket->IsConnected());
    EXPECT_THAT(m_probe->TakeTypes(), ElementsAre(TWK_REQUEST_UPDATE_LIST));
}

TEST_F(EditorSocket, TheGameSideRefusesATakenPort) {
    CTcpListener taken;
    // Port 0 lets the system choose a free port, and GetPort tells which, so the port is known to
    // be taken when the socket asks for it.
    ASSERT_TRUE(taken.Listen({kLoopbackAddress, 0}));
    EXPECT_FALSE(m_warehouse->CreateEditorSocket(taken.GetPort()));
}

TEST_F(EditorSocket, TheToolSideConnectsToTheLinkPortWhateverItIsGiven) {
    // A loopback address of its own, so that no other program's link port gets in the way.
    const uint32_t address = linktest::PrivateLoopbackAddress();
    CTcpListener game;
    if (!game.Listen({address, kEditorLinkPort})) GTEST_SKIP() << "no free loopback address";
    const std::string host = linktest::DottedQuad(address);

    // The listener stands on kEditorLinkPort, not on 4242, so a connection can come about just by
    // ignoring the port argument.
    m_socket = m_warehouse->ConnectEditorSocket(host, 4242);
    ASSERT_TRUE(m_socket);
    EXPECT_EQ(m_socket->GetMode(), kEditorSocketTool);
    for (int i = 0; i < kTries && !m_peer.IsOpen(); ++i) {
        (void)m_socket->Pump();  // False until the game takes the tool in.
        m_peer = game.Accept();
    }
    ASSERT_TRUE(m_peer.IsOpen());
    // The game may have accepted before the tool side has noticed that its connect is complete,
    // and until then Send would return false.
    for (int i = 0; i < kTries && !m_socket->IsConnected(); ++i) (void)m_socket->Pump();  // Asked by IsConnected.
    ASSERT_TRUE(m_socket->Send({.eventClass = CLASS_TWEAKABLES, .eventType = TWK_REQUEST_UPDATE_LIST, .value = 1},
                               CreateObject<CByteSeq>(Bytes{0, 0})));
    const Bytes received = PeerReceives(kEditorMessageHeaderSize + 2);
    // The wire is little-endian. Class and type are each written as one byte plus three zeros, so
    // both constants must fit in a byte.
    Bytes expected = {CLASS_TWEAKABLES, 0, 0, 0, TWK_REQUEST_UPDATE_LIST, 0, 0, 0, 0, 0, 0x80, 0x3f};  // value 1.0
    // Fills the device and the next 24 bytes with zeros. Then come the payload size, 2, and two
    // zero bytes of payload: 40 + 4 + 2 = 46 in all.
    expected.resize(40);
    expected.insert(expected.end(), {2, 0, 0, 0, 0, 0});
    EXPECT_EQ(received, expected);
}

TEST_F(EditorSocket, AToolSideWithoutAnAddressIsMadeButNeverConnects) {
    m_socket = m_warehouse->ConnectEditorSocket("", kEditorLinkPort);
    ASSERT_TRUE(m_socket);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(m_socket->Pump());
    EXPECT_FALSE(m_socket->IsConnected());
    EXPECT_FALSE(m_socket->Send({.eventClass = CLASS_TWEAKABLES}, nullptr));
}

TEST_F(EditorSocket, AToolSideThatTheSystemRefusesASocketIsNotMade) {
    // Made while the system gives sockets (which also lets the sanitizers, which need files of their own to look at
    // an object, know this one before none can be had).
    EXPECT_TRUE(m_warehouse->ConnectEditorSocket("127.0.0.1", kEditorLinkPort));
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    // A soft limit of 0 makes every new descriptor fail. The hard limit is kept, as without
    // privileges a lowered one could not be raised again.
    const rlimit none{.rlim_cur = 0, .rlim_max = files.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    m_socket = m_warehouse->ConnectEditorSocket("127.0.0.1", kEditorLinkPort);
    // Restored before the result is checked, so that whatever runs next, the report of a failure
    // included, can open files again.
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
    EXPECT_FALSE(m_socket);
}

}  // namespace
}  // namespace ormo
