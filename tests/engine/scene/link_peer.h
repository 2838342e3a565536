/// The far end of an editor link, driven by hand: it frames messages as the link does and takes apart what comes.
#pragma once

#include <gmock/gmock.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/event/event.h"
#include "engine/core/io/byte_reader.h"
#include "engine/core/io/byte_writer.h"
#include "engine/scene/link/editor_socket.h"
#include "engine/scene/link/socket_data.h"
#include "platform/net/tcp.h"

namespace ormo::linktest {

using Bytes = std::vector<uint8_t>;

constexpr int kLinkTries = 2000;  // of a non-blocking step, before a test gives up on it

struct WireMessage {
    uint32_t eventClass = CLASS_TWEAKABLES;
    uint32_t eventType = 0;
    uint32_t firstObjectWord = 0;
    Bytes payload;
};

inline Bytes Frame(const WireMessage& message) {
    CByteWriter writer;
    writer.WriteU32(message.eventClass);
    writer.WriteU32(message.eventType);
    writer.WriteFloat(1);
    writer.WriteU32(77);  // device
    writer.WriteU32(0);
    writer.WriteU32(0);
    writer.WriteU32(message.firstObjectWord);
    writer.WriteZeros(12);
    writer.WriteU32(static_cast<uint32_t>(message.payload.size()));
    writer.WriteBytes(message.payload);
    return writer.TakeBytes();
}

inline Bytes Frame(CSocketData& record) {
    const OrmoPtr<IByteSeq> payload = record.ToBytes();
    EXPECT_TRUE(payload);
    return Frame(
        {record.messageClass, record.messageType, 0, payload ? Bytes(payload->begin(), payload->end()) : Bytes()});
}

/// A port that was free a moment ago.
inline uint16_t FreePort() {
    platform::CTcpListener probe;
    return probe.Listen({platform::kLoopbackAddress, 0}) ? probe.GetPort() : 0;
}

/// One of the many loopback addresses, so that a test's link port is its own.
inline uint32_t PrivateLoopbackAddress() {
    std::random_device seed;
    return platform::kLoopbackAddress + 1 + seed() % 0xfffff0;
}

inline std::string DottedQuad(uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xff) + "." +
           std::to_string((address >> 8) & 0xff) + "." + std::to_string(address & 0xff);
}

class CLinkPeer {
public:
    bool Connect(uint16_t port) {
        return m_stream.Create() &&
               m_stream.Connect({platform::kLoopbackAddress, port}) != platform::NetStatus::kFailed;
    }
    void Adopt(platform::CTcpStream stream) { m_stream = std::move(stream); }
    bool IsOpen() const { return m_stream.IsOpen(); }
    void Close() { m_stream.Close(); }
    /// Goes on with a connect that is under way.
    void Continue(uint16_t port) { m_stream.Connect({platform::kLoopbackAddress, port}); }

    void SendBytes(const Bytes& bytes) {
        size_t sent = 0;
        for (int i = 0; i < kLinkTries && sent < bytes.size(); ++i)
            sent += m_stream.Send(std::span(bytes).subspan(sent)).bytes;
        EXPECT_EQ(sent, bytes.size());
    }
    void Send(CSocketData& record) { SendBytes(Frame(record)); }

    /// Reads what has come, and answers the whole messages among it.
    std::vector<WireMessage> Receive() {
        uint8_t chunk[8192];
        for (;;) {
            const auto transfer = m_stream.Receive(chunk);
            if (transfer.status != platform::NetStatus::kDone) break;
            m_inbox.insert(m_inbox.end(), chunk, chunk + transfer.bytes);
        }
        std::vector<WireMessage> messages;
        while (m_inbox.size() >= kEditorMessageHeaderSize) {
            CByteReader reader(m_inbox);
            WireMessage message{.eventClass = reader.ReadU32(), .eventType = reader.ReadU32()};
            reader.Seek(40);
            const uint32_t size = reader.ReadU32();
            if (m_inbox.size() < kEditorMessageHeaderSize + size) break;
            const auto payload = reader.ReadBytes(size);
            message.payload.assign(payload.begin(), payload.end());
            messages.push_back(std::move(message));
            m_inbox.erase(m_inbox.begin(), m_inbox.begin() + static_cast<ptrdiff_t>(kEditorMessageHeaderSize + size));
        }
        return messages;
    }

    platform::CTcpStream& Stream() { return m_stream; }

private:
    platform::CTcpStream m_stream;
    Bytes m_inbox;
};

/// A record read from a message's payload.
template <class Record>
Record Decode(const WireMessage& message) {
    Record record;
    EXPECT_TRUE(record.FromBytes(CreateObject<CByteSeq>(message.payload)));
    EXPECT_EQ(message.eventType, record.messageType);
    return record;
}

}  // namespace ormo::linktest
