/// What the tweakable server and client share: the socket, the engine systems, where to connect, the receiver that
/// takes the link's events, and the tool's timer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/event/event.h"
#include "engine/scene/link/editor_socket.h"

namespace ormo {

class CSocketData;
class IEventManager;
class IObjectWarehouse;
class ISystem;
class ITimer;

class CTweakableBase {
public:
    CTweakableBase(const CTweakableBase&) = delete;
    CTweakableBase& operator=(const CTweakableBase&) = delete;

    /// Takes the system services, the event manager and the object warehouse. False when one is missing.
    [[nodiscard]] bool AcquireSystems();

protected:
    explicit CTweakableBase(EditorSocketMode mode) : m_eMode(mode) {}
    /// Unregisters the receiver, removes the timer and lets go of the socket.
    virtual ~CTweakableBase();

    /// Replaces the socket by a new one: listening on the port, or aimed at the host. True when one was made.
    [[nodiscard]] virtual bool Open();
    /// False when there was no socket.
    bool CloseSocket();
    /// Closes the socket if there is one, keeps the port (and host) and opens again.
    [[nodiscard]] bool Reopen(uint32_t port);
    [[nodiscard]] bool Reopen(std::string_view host, uint32_t port);
    /// Pumps the socket. The tool's side lets go of it once it reports closed; the game's listens on.
    void PollSocket();

    /// Sends the record as an event of its class and type, value 1, from `deviceId`.
    [[nodiscard]] bool SendRecord(CSocketData& record, uint32_t deviceId);
    [[nodiscard]] bool IsSocketConnected() const { return m_pSocket && m_pSocket->IsConnected(); }

    /// Registers the receiver for CLASS_TWEAKABLES; a receiver registered before stays, and `receiver` is dropped.
    [[nodiscard]] bool Listen(IEventReceiver* receiver);
    /// A one-second timer that ticks `receiver`; an earlier timer stays.
    [[nodiscard]] bool StartTimer(IEventReceiver* receiver);
    /// The receiver, the timer and the socket go; false when there was no socket.
    bool CloseAll();

    OrmoPtr<IEventReceiver> GetReceiver() const { return m_pReceiver; }
    const OrmoPtr<IEditorSocket>& GetSocket() const { return m_pSocket; }

private:
    EditorSocketMode m_eMode;
    OrmoPtr<IEditorSocket> m_pSocket;
    OrmoPtr<ISystem> m_pSystem;
    OrmoPtr<IEventManager> m_pEventManager;
    OrmoPtr<IObjectWarehouse> m_pWarehouse;
    OrmoPtr<ITimer> m_pTimer;
    OrmoPtr<IEventReceiver> m_pReceiver;
    std::string m_strHost;
    uint32_t m_uPort = kEditorLinkPort;
};

}  // namespace ormo
