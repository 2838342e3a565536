// The non-blocking TCP layer, over real sockets on the loopback address.

#include "platform/net/tcp.h"

#include <gmock/gmock.h>

#include <csignal>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::ElementsAreArray;

// The loops don't sleep between tries, so this bounds a number of calls and not a time.
constexpr int kTries = 2000;  // of a non-blocking step, before a test gives up on it

/// A listener on a free loopback port, and a stream connected to it from each side.
struct Pair {
    // Port 0 lets the system choose a free one, which GetPort then tells. Both ends are driven
    // from one thread, so connecting and accepting take turns until the server side is open; the
    // second loop lets the client learn that it is connected too. A failed setup doesn't stop the
    // test by itself, as ASSERT macros can't be used in a constructor.
    Pair() {
        EXPECT_TRUE(listener.Listen({kLoopbackAddress, 0}));
        EXPECT_TRUE(client.Create());
        const Ipv4Endpoint to{kLoopbackAddress, listener.GetPort()};
        for (int i = 0; i < kTries && !server.IsOpen(); ++i) {
            client.Connect(to);
            server = listener.Accept(&peer);
        }
        for (int i = 0; i < kTries && client.Connect(to) != NetStatus::kDone; ++i) {
        }
    }

    CTcpListener listener;
    CTcpStream client;
    CTcpStream server;
    Ipv4Endpoint peer;
};

// The result may be longer than `count`, since the last chunk is kept whole, or shorter when the
// stream ends or the tries run out, so callers compare it. At most 20,000 chunks of 4096 bytes are
// read, about 82 MB, which covers the 64 MiB that the full-buffer test may send.
std::vector<uint8_t> ReceiveAtLeast(CTcpStream& stream, size_t count) {
    std::vector<uint8_t> received;
    uint8_t chunk[4096];
    for (int i = 0; i < kTries * 10 && received.size() < count; ++i) {
        const NetTransfer transfer = stream.Receive(chunk);
        if (transfer.status == NetStatus::kDone) received.insert(received.end(), chunk, chunk + transfer.bytes);
        if (transfer.status == NetStatus::kClosed || transfer.status == NetStatus::kFailed) break;
    }
    return received;
}

TEST(Tcp, ConnectsAndCarriesBytesBothWays) {
    Pair pair;
    ASSERT_TRUE(pair.server.IsOpen());
    EXPECT_EQ(pair.peer.address, kLoopbackAddress);
    EXPECT_EQ(pair.client.Connect({kLoopbackAddress, pair.listener.GetPort()}), NetStatus::kDone);

    uint8_t nothing[8];
    // An open connection with nothing to read must not look like a closed one.
    EXPECT_EQ(pair.server.Receive(nothing).status, NetStatus::kWouldBlock);
    const std::vector<uint8_t> hello = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(pair.client.Send(hello).bytes, hello.size());
    EXPECT_THAT(ReceiveAtLeast(pair.server, hello.size()), ElementsAreArray(hello));
    EXPECT_EQ(pair.server.Send(hello).bytes, hello.size());
    EXPECT_THAT(ReceiveAtLeast(pair.client, hello.size()), ElementsAreArray(hello));
}

TEST(Tcp, AFullBufferTakesPartOfASendAndThenWouldBlock) {
    Pair pair;
    const std::vector<uint8_t> block(1 << 20, 7);
    size_t sent = 0;
    NetStatus status = NetStatus::kDone;
    // Nobody reads meanwhile, so the system's buffers fill up well before the bound of 64 blocks
    // of 1 MiB. Adding up the bytes of partial sends lets the end of the test show that none was
    // lost or repeated.
    for (int i = 0; i < 64 && status == NetStatus::kDone; ++i) {
        const NetTransfer transfer = pair.client.Send(block);
        status = transfer.status;
        sent += transfer.bytes;
    }
    EXPECT_EQ(status, NetStatus::kWouldBlock);
    EXPECT_EQ(ReceiveAtLeast(pair.server, sent).size(), sent);
}

TEST(Tcp, APeerThatLeavesShowsAsClosedAndRaisesNoSignal) {
    const auto previous = std::signal(SIGPIPE, SIG_DFL);  // so that a raised signal would end the test
    Pair pair;
    pair.server.Close();
    uint8_t byte[1];
    NetStatus received = NetStatus::kWouldBlock;
    for (int i = 0; i < kTries && received == NetStatus::kWouldBlock; ++i) received = pair.client.Receive(byte).status;
    EXPECT_EQ(received, NetStatus::kClosed);

    const std::vector<uint8_t> block(4096, 1);
    NetStatus sent = NetStatus::kDone;
    // The first sends after the peer has left may still succeed, because the system takes the
    // bytes before it learns that nobody wants them.
    for (int i = 0; i < kTries && sent == NetStatus::kDone; ++i) sent = pair.client.Send(block).status;
    EXPECT_EQ(sent, NetStatus::kClosed);
    // The disposition belongs to the whole process, so later tests would inherit it.
    std::signal(SIGPIPE, previous);
}

TEST(Tcp, ARefusedConnectionCanBeTriedAgain) {
    // Listening and closing again yields a port that was free a moment ago and now refuses
    // connections.
    CTcpListener listener;
    ASSERT_TRUE(listener.Listen({kLoopbackAddress, 0}));
    const Ipv4Endpoint to{kLoopbackAddress, listener.GetPort()};
    listener.Close();  // nobody listens there now

    CTcpStream client;
    ASSERT_TRUE(client.Create());
    NetStatus status = NetStatus::kWouldBlock;
    for (int i = 0; i < kTries && status == NetStatus::kWouldBlock; ++i) status = client.Connect(to);
    EXPECT_EQ(status, NetStatus::kFailed);
    // A refusal leaves the stream open, which is what allows the same object to try again below.
    EXPECT_TRUE(client.IsOpen());

    if (!listener.Listen(to)) GTEST_SKIP() << "the port was taken in between";
    // No Accept is needed: the system completes the connection while it waits in the listener's
    // queue.
    for (int i = 0; i < kTries && status != NetStatus::kDone; ++i) status = client.Connect(to);
    EXPECT_EQ(status, NetStatus::kDone);
}

TEST(Tcp, RefusesWhatCannotBeDone) {
    CTcpListener first;
    ASSERT_TRUE(first.Listen({kLoopbackAddress, 0}));
    CTcpListener second;
    EXPECT_FALSE(second.Listen({kLoopbackAddress, first.GetPort()}));
    EXPECT_FALSE(second.IsOpen());
    // A failed Listen leaves nothing half open: no socket and port 0.
    EXPECT_EQ(second.GetPort(), 0);
    EXPECT_FALSE(first.Accept().IsOpen());

    CTcpStream unopened;
    uint8_t byte[1];
    EXPECT_EQ(unopened.Connect({kLoopbackAddress, first.GetPort()}), NetStatus::kClosed);
    EXPECT_EQ(unopened.Send(byte).status, NetStatus::kClosed);
    EXPECT_EQ(unopened.Receive(byte).status, NetStatus::kClosed);
}

TEST(Tcp, ResolvesDottedQuadsAndLocalNames) {
    EXPECT_EQ(ResolveHost("127.0.0.1"), kLoopbackAddress);
    // The first number of the quad is the highest byte: 10 is 0x0a, at the top.
    EXPECT_EQ(ResolveHost("10.1.2.3"), 0x0a010203u);
    EXPECT_TRUE(ResolveHost("localhost").has_value());
    EXPECT_FALSE(ResolveHost("").has_value());
}

}  // namespace
}  // namespace platform
