/// One end of the editor link: a polled TCP endpoint that never waits and never starts a thread.
///
/// The game side listens and takes one tool at a time; the tool side connects. While the game side serves a peer, it
/// refuses every other that waits to connect, and it drops a peer that sends no whole message for
/// `kEditorSilentPeerMs`, so that neither a silent peer, one that trickles a byte now and then, nor a crowd of them
/// keeps the tool out for longer. Each message is a 44-byte header (an event record of ten little-endian words, then
/// the payload size) followed by the payload. Whole messages that arrive are posted to the event manager as live input,
/// with the payload as their first object. Only tweakables messages with empty object words are taken from a peer;
/// anything else is dropped.
///
/// Made by the object warehouse: `CreateEditorSocket` (game side) and `ConnectEditorSocket` (tool side).
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/event/event.h"
#include "engine/core/io/byte_writer.h"
#include "platform/net/tcp.h"

namespace ormo {

class ISystem;
class IEventManager;

enum EditorSocketMode : uint32_t {
    kEditorSocketTool,  ///< Connects.
    kEditorSocketGame,  ///< Listens.
};

/// The header of each message; the first 40 bytes are the event record.
constexpr size_t kEditorMessageHeaderSize = 44;
/// The most payload bytes that one message may take, either way.
constexpr size_t kMaxEditorSendPayload = 1028 - kEditorMessageHeaderSize;
constexpr size_t kMaxEditorReceivePayload = 0xffff;
/// The tool side always connects to this port.
constexpr uint16_t kEditorLinkPort = 11111;
/// How long the game side waits for a whole message from the peer it serves (on `platform::GetMilliseconds`): ten of
/// the tool's once-a-second requests.
constexpr uint32_t kEditorSilentPeerMs = 10'000;

class IEditorSocket : public virtual IObject {
public:
    virtual EditorSocketMode GetMode() const = 0;
    [[nodiscard]] virtual bool IsConnected() const = 0;
    /// The connection was closed by the peer or by a fault in what it sent. A tool's socket is then let go of; the
    /// game's listens on, and the next connection it accepts clears this.
    [[nodiscard]] virtual bool IsClosed() const = 0;
    /// Connects or accepts if need be, posts what arrived and sends what is queued, as far as the network allows.
    /// True while connected and nothing failed.
    [[nodiscard]] virtual bool Pump() = 0;
    /// Queues a copy of the event and the payload (shared, may be null) for the next `Pump`. False while not
    /// connected and for a payload over `kMaxEditorSendPayload` bytes. A peer that leaves some megabytes unread is
    /// dropped, which closes the socket, and this is false.
    [[nodiscard]] virtual bool Send(const Event& event, IByteSeq* payload) = 0;
};

class CEditorSocket : public virtual IEditorSocket {
public:
    /// The game side, on the loopback address, with one attempt to accept. False when the engine systems are missing
    /// or the port can't be taken.
    [[nodiscard]] bool Listen(uint16_t port);
    /// The tool side, aimed at `kEditorLinkPort` of `host` whatever `port` says. Nothing is tried before the first
    /// `Pump`. False without the engine systems or when the system refuses a socket: a host that can't be
    /// resolved gives a socket that never connects.
    [[nodiscard]] bool ConnectTo(std::string_view host, uint16_t port);

    EditorSocketMode GetMode() const override { return m_eMode; }
    [[nodiscard]] bool IsConnected() const override { return m_bConnected; }
    [[nodiscard]] bool IsClosed() const override { return m_bClosed; }
    [[nodiscard]] bool Pump() override;
    [[nodiscard]] bool Send(const Event& event, IByteSeq* payload) override;

private:
    struct QueuedMessage {
        Event event;
        OrmoPtr<IByteSeq> payload;
    };

    [[nodiscard]] bool Start(EditorSocketMode mode);
    [[nodiscard]] bool TryConnect();
    [[nodiscard]] bool TryAccept();
    /// Closes each connection that waits behind the one served.
    void RefuseWaitingPeers();
    /// True when the peer served has said nothing for the silence limit.
    [[nodiscard]] bool IsPeerSilent() const;
    /// False when the connection failed or the peer broke the framing.
    [[nodiscard]] bool ReceiveAll();
    /// Posts every whole message in the inbox and keeps the rest. False when the peer broke the framing.
    [[nodiscard]] bool PostReceived();
    [[nodiscard]] bool SendQueued();
    /// Not connected, and closed. Always false.
    [[nodiscard]] bool DropConnection();
    void CloseConnection();
    /// A new connection starts with nothing half read, half sent or queued.
    void ForgetPartialMessages();

    platform::CTcpListener m_listener;
    platform::CTcpStream m_connection;
    std::optional<platform::Ipv4Endpoint> m_address;
    platform::Ipv4Endpoint m_peerAddress;
    bool m_bConnected = false;
    bool m_bClosed = false;
    uint32_t m_uLastHeardMs = 0;  // when the peer served last completed a message, or was accepted
    std::deque<QueuedMessage> m_sendQueue;
    size_t m_queuedBytes = 0;      // of the messages in the send queue, headers and all
    std::vector<uint8_t> m_inbox;  // received bytes of messages not yet whole
    CByteWriter m_outbox;          // the message being sent
    size_t m_outboxSent = 0;
    OrmoPtr<ISystem> m_pSystem;
    EditorSocketMode m_eMode = kEditorSocketTool;
    OrmoPtr<IEventManager> m_pEventManager;
};

}  // namespace ormo
