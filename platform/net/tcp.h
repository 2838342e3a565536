/// A small TCP layer over IPv4 that never waits: a listener that hands out waiting peers, and a stream that connects,
/// sends and receives whatever is possible at once. A peer that goes away raises no signal; it shows as `kClosed`.
/// Streams send small writes at once. Each class closes its socket when it is destroyed. For one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

/// An IPv4 address and port, both in host byte order.
struct Ipv4Endpoint {
    uint32_t address = 0;
    uint16_t port = 0;
};

constexpr uint32_t kLoopbackAddress = 0x7f000001;  // 127.0.0.1

/// The first IPv4 address of a host name or a dotted quad; nothing when it can't be resolved. A name may take a
/// moment to look up.
std::optional<uint32_t> ResolveHost(std::string_view host);

enum class NetStatus {
    kDone,        ///< Connected, or some bytes moved.
    kWouldBlock,  ///< Nothing can happen now; ask again later.
    kClosed,      ///< The peer closed or reset the connection, or there is no socket.
    kFailed,      ///< Any other error.
};

struct NetTransfer {
    NetStatus status = NetStatus::kFailed;
    size_t bytes = 0;  ///< Moved by this call, only with `kDone`.
};

class CTcpStream {
public:
    CTcpStream() = default;
    CTcpStream(CTcpStream&& other) noexcept;
    CTcpStream& operator=(CTcpStream&& other) noexcept;
    ~CTcpStream() { Close(); }

    /// A fresh, unconnected socket. False, leaving none, when the system refuses one.
    [[nodiscard]] bool Create();
    [[nodiscard]] bool IsOpen() const { return m_fd >= 0; }
    void Close();

    /// One step of connecting: `kDone` once connected (and on every later call), `kWouldBlock` while under way.
    /// `kFailed` when the attempt was refused; the stream then holds a fresh socket, so the next call starts over.
    /// `kClosed` without a socket.
    NetStatus Connect(const Ipv4Endpoint& to);

    /// As many bytes as the system takes now.
    NetTransfer Send(std::span<const uint8_t> bytes);
    /// Up to `bytes.size()` bytes; an orderly close by the peer is `kClosed`.
    NetTransfer Receive(std::span<uint8_t> bytes);

private:
    friend class CTcpListener;
    explicit CTcpStream(int fd) : m_fd(fd) {}

    int m_fd = -1;
};

class CTcpListener {
public:
    CTcpListener() = default;
    CTcpListener(const CTcpListener&) = delete;
    CTcpListener& operator=(const CTcpListener&) = delete;
    ~CTcpListener() { Close(); }

    /// Binds and listens; port 0 takes any free port. False, leaving nothing open, when a step fails (a port in use).
    [[nodiscard]] bool Listen(const Ipv4Endpoint& at, int backlog = 1);
    [[nodiscard]] bool IsOpen() const { return m_fd >= 0; }
    void Close();
    /// The port that it listens on; 0 when closed.
    uint16_t GetPort() const;

    /// The next waiting peer as a connected stream, or a stream that isn't open when nobody waits.
    CTcpStream Accept(Ipv4Endpoint* peer = nullptr);

private:
    int m_fd = -1;
};

}  // namespace platform
