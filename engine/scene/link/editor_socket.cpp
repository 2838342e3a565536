#include "engine/scene/link/editor_socket.h"

#include <array>

#include "engine/core/event/event_codec.h"
#include "engine/core/event/event_manager.h"
#include "engine/core/io/byte_reader.h"
#include "engine/core/io/byte_writer.h"
#include "engine/core/system/system.h"
#include "platform/os/clock.h"

namespace ormo {
namespace {

using platform::NetStatus;

constexpr size_t kReceiveChunk = 4096;
// One poll reads at most this much, so that a peer that never stops sending can't hold up the frame.
constexpr size_t kReceiveBudget = 256 * 1024;

// What one peer may leave unread in the send queue: some thousands of answers. A peer that asks and never reads would
// otherwise grow the game without end; it is dropped instead.
constexpr size_t kMaxQueuedBytes = 8 * 1024 * 1024;

// Room for a crowd of peers to wait, each refused at the next poll, rather than left to the system to try again for
// minutes while the tool waits among them.
constexpr int kWaitingPeers = 64;
// A frame's worth of waiting connections to close: a crowd of them is let go of over some frames, never all at once.
constexpr int kMaxRefusedPerPump = 64;

constexpr size_t kFirstObjectWord = 24;
constexpr size_t kPayloadSizeWord = 40;

size_t GetMessageSize(const IByteSeq* payload) {
    return kEditorMessageHeaderSize + (payload ? payload->GetSize() : 0);
}

}  // namespace

bool CEditorSocket::Start(EditorSocketMode mode) {
    m_eMode = mode;
    m_pSystem = GetSystemPtr<CSystem>();
    m_pEventManager = GetSystemPtr<CEventManager>();
    return m_pSystem && m_pEventManager;
}

bool CEditorSocket::Listen(uint16_t port) {
    // Loopback only: the link reads and changes the game's values and has no login.
    if (!Start(kEditorSocketGame) || !m_listener.Listen({platform::kLoopbackAddress, port}, kWaitingPeers))
        return false;
    // Nobody waiting yet is no failure: each pump tries again.
    (void)TryAccept();
    return true;
}

bool CEditorSocket::ConnectTo(std::string_view host, uint16_t) {
    if (!Start(kEditorSocketTool) || !m_connection.Create()) return false;
    if (const auto address = platform::ResolveHost(host)) m_address = platform::Ipv4Endpoint{*address, kEditorLinkPort};
    return true;
}

bool CEditorSocket::Pump() {
    if (!m_bConnected && !(m_eMode == kEditorSocketTool ? TryConnect() : TryAccept())) return false;
    if (ReceiveAll() && SendQueued()) {
        if (m_eMode == kEditorSocketTool) return true;
        if (IsPeerSilent()) return DropConnection();  // and the next peer may come in
        // Only behind a peer that is still there: one that left is dropped first, and the next one served.
        RefuseWaitingPeers();
        return true;
    }
    m_bConnected = false;
    return false;
}

bool CEditorSocket::Send(const Event& event, IByteSeq* payload) {
    if (!m_bConnected || (payload && payload->GetSize() > kMaxEditorSendPayload)) return false;
    const size_t size = GetMessageSize(payload);
    if (m_queuedBytes + size > kMaxQueuedBytes) return DropConnection();
    m_sendQueue.push_back({event, payload});
    m_queuedBytes += size;
    return true;
}

bool CEditorSocket::TryConnect() {
    if (!m_address) return false;
    switch (m_connection.Connect(*m_address)) {
        case NetStatus::kDone: m_bConnected = true; return true;
        case NetStatus::kClosed: m_bClosed = true; return false;
        default: return false;
    }
}

bool CEditorSocket::TryAccept() {
    platform::CTcpStream accepted = m_listener.Accept(&m_peerAddress);
    if (!accepted.IsOpen()) return false;
    // The connection it replaces is closed, not left open to a peer that is no longer heard.
    m_connection = std::move(accepted);
    ForgetPartialMessages();
    m_bConnected = true;
    m_bClosed = false;
    m_uLastHeardMs = platform::GetMilliseconds();
    return true;
}

void CEditorSocket::RefuseWaitingPeers() {
    // Each one closes as it goes out of scope; a tool that meets this tries again once the link is free.
    for (int refused = 0; refused < kMaxRefusedPerPump && m_listener.Accept().IsOpen(); ++refused) {
    }
}

bool CEditorSocket::IsPeerSilent() const {
    return platform::GetMilliseconds() - m_uLastHeardMs >= kEditorSilentPeerMs;
}

bool CEditorSocket::ReceiveAll() {
    std::array<uint8_t, kReceiveChunk> chunk;
    for (size_t received = 0; received < kReceiveBudget;) {
        const platform::NetTransfer transfer = m_connection.Receive(chunk);
        switch (transfer.status) {
            case NetStatus::kWouldBlock: return true;
            case NetStatus::kClosed: return DropConnection();
            case NetStatus::kFailed: m_inbox.clear(); return false;
            case NetStatus::kDone: break;
        }
        m_inbox.insert(m_inbox.end(), chunk.begin(), chunk.begin() + transfer.bytes);
        received += transfer.bytes;
        // What follows a bad message can't be told apart from the rest of it.
        if (!PostReceived()) return DropConnection();
    }
    return true;
}

bool CEditorSocket::PostReceived() {
    const std::span<const uint8_t> inbox = m_inbox;
    size_t start = 0;
    while (m_inbox.size() - start >= kEditorMessageHeaderSize) {
        CByteReader header(inbox.subspan(start, kEditorMessageHeaderSize));
        header.Seek(kPayloadSizeWord);
        const uint32_t payloadSize = header.ReadU32();
        if (payloadSize > kMaxEditorReceivePayload) return false;
        const size_t messageSize = kEditorMessageHeaderSize + payloadSize;
        if (m_inbox.size() - start < messageSize) break;

        header.Seek(kFirstObjectWord);
        const bool noObjects = header.ReadU32() == 0 && header.ReadU32() == 0;
        header.Seek(0);
        Event event = DecodeEvent(header);
        // A peer may only ask and answer; input, window or scene events from it would act on the game.
        if (event.eventClass == CLASS_TWEAKABLES && noObjects) {
            if (payloadSize > 0) {
                const OrmoPtr<IByteSeq> payload = m_pSystem->CreateByteSeq();
                if (!payload) return false;
                payload->Assign(inbox.subspan(start + kEditorMessageHeaderSize, payloadSize));
                event.object1 = payload;
            }
            m_pEventManager->PostEvent(event, true);
        }
        start += messageSize;
    }
    // Only a whole message counts as heard: a peer that trickles a byte now and then says nothing.
    if (start > 0) m_uLastHeardMs = platform::GetMilliseconds();
    m_inbox.erase(m_inbox.begin(), m_inbox.begin() + static_cast<ptrdiff_t>(start));
    return true;
}

bool CEditorSocket::SendQueued() {
    while (m_outbox.GetSize() > 0 || !m_sendQueue.empty()) {
        if (m_outbox.GetSize() == 0) {
            const QueuedMessage message = std::move(m_sendQueue.front());
            m_sendQueue.pop_front();
            m_queuedBytes -= GetMessageSize(message.payload);
            EncodeEvent(message.event, m_outbox);
            m_outbox.WriteU32(message.payload ? message.payload->GetSize() : 0);
            if (message.payload) m_outbox.WriteBytes(message.payload->Items());
            m_outboxSent = 0;
        }
        const platform::NetTransfer transfer = m_connection.Send(m_outbox.GetBytes().subspan(m_outboxSent));
        switch (transfer.status) {
            case NetStatus::kWouldBlock: return true;
            case NetStatus::kClosed: return DropConnection();
            case NetStatus::kFailed: m_outbox.Clear(); return false;
            case NetStatus::kDone: break;
        }
        m_outboxSent += transfer.bytes;
        if (m_outboxSent < m_outbox.GetSize()) return true;  // the rest goes at the next poll
        m_outbox.Clear();
    }
    return true;
}

bool CEditorSocket::DropConnection() {
    m_bConnected = false;
    CloseConnection();
    return false;
}

void CEditorSocket::CloseConnection() {
    m_connection.Close();
    ForgetPartialMessages();
    m_bClosed = true;
}

void CEditorSocket::ForgetPartialMessages() {
    m_sendQueue.clear();  // answers to a peer that is gone
    m_queuedBytes = 0;
    m_inbox.clear();
    m_outbox.Clear();
    m_outboxSent = 0;
}

}  // namespace ormo
