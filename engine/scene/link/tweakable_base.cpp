#include "engine/scene/link/tweakable_base.h"

#include "engine/core/event/event_manager.h"
#include "engine/core/system/system.h"
#include "engine/scene/link/socket_data.h"
#include "engine/scene/object_warehouse.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

constexpr double kTimerRate = 1.0;  // ticks a second: how often the tool asks for the watched values

}  // namespace

CTweakableBase::~CTweakableBase() {
    CloseAll();
}

bool CTweakableBase::AcquireSystems() {
    m_pSystem = GetSystemPtr<CSystem>();
    m_pEventManager = GetSystemPtr<CEventManager>();
    m_pWarehouse = GetSystemPtr<CObjectWarehouse>();
    return m_pSystem && m_pEventManager && m_pWarehouse;
}

bool CTweakableBase::Open() {
    m_pSocket.Reset();
    if (!m_pWarehouse) return false;
    // A port travels in 16 bits; the rest of the number is ignored.
    const auto port = static_cast<uint16_t>(m_uPort);
    m_pSocket = m_eMode == kEditorSocketGame ? m_pWarehouse->CreateEditorSocket(port)
                                             : m_pWarehouse->ConnectEditorSocket(m_strHost, port);
    return m_pSocket != nullptr;
}

bool CTweakableBase::CloseSocket() {
    if (!m_pSocket) return false;
    m_pSocket.Reset();
    return true;
}

bool CTweakableBase::Reopen(uint32_t port) {
    CloseSocket();
    m_uPort = port;
    return Open();
}

bool CTweakableBase::Reopen(std::string_view host, uint32_t port) {
    m_strHost = host;
    return Reopen(port);
}

void CTweakableBase::PollSocket() {
    ORMO_CHECK_MAIN_THREAD();
    if (!m_pSocket) return;
    (void)m_pSocket->Pump();  // No peer yet, or one lost: what matters is seen below.
    // The game listens on for the next tool: one peer that leaves, or sends what can't be read, must not close the
    // link to every other. A tool's connection that is gone stays gone until it is aimed again.
    if (m_eMode == kEditorSocketTool && m_pSocket->IsClosed()) CloseSocket();
}

bool CTweakableBase::SendRecord(CSocketData& record, uint32_t deviceId) {
    if (!m_pSocket) return false;
    const OrmoPtr<IByteSeq> payload = record.ToBytes();
    if (!payload) return false;
    const Event event{
        .eventClass = record.messageClass, .eventType = record.messageType, .value = 1, .deviceID = deviceId};
    return m_pSocket->Send(event, payload);
}

bool CTweakableBase::Listen(IEventReceiver* receiver) {
    if (m_pReceiver) return true;
    if (!receiver || !m_pEventManager ||
        m_pEventManager->RegisterReceiverWithPriority({CLASS_TWEAKABLES}, receiver, kDefaultReceiverPriority) == 0) {
        return false;
    }
    m_pReceiver = receiver;
    return true;
}

bool CTweakableBase::StartTimer(IEventReceiver* receiver) {
    if (m_pTimer) return true;
    if (!m_pEventManager || !(m_pTimer = m_pEventManager->CreateTimer())) return false;
    m_pTimer->SetRate(kTimerRate);
    m_pTimer->SetReceiver(receiver);
    m_pTimer->SetEnabled(true);
    m_pEventManager->AddTimer(m_pTimer);
    return true;
}

bool CTweakableBase::CloseAll() {
    if (m_pEventManager) {
        if (m_pReceiver) m_pEventManager->UnregisterReceiver(m_pReceiver);
        if (m_pTimer) m_pEventManager->RemoveTimer(m_pTimer);
    }
    m_pReceiver.Reset();
    m_pTimer.Reset();
    return CloseSocket();
}

}  // namespace ormo
