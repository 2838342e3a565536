/*
 * Moves bytes over non-blocking IPv4 sockets and turns the system's results into a NetStatus. A
 * caller repeats Connect while it answers kWouldBlock; Send and Receive make one transfer each,
 * retried here only when a signal interrupts it. A descriptor of -1 stands for no socket, and
 * moving or closing puts it back, so that one descriptor has one owner.
 */
#include "platform/net/tcp.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace platform {
namespace {

sockaddr_in ToSocketAddress(const Ipv4Endpoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    address.sin_addr.s_addr = htonl(endpoint.address);
    return address;
}

Ipv4Endpoint FromSocketAddress(const sockaddr_in& address) {
    return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

// Non-blocking, so that no later call on the socket waits; close-on-exec, so that a program
// started by exec doesn't inherit it.
int OpenSocket() {
    return socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

/// Small messages leave at once instead of waiting for the acknowledgement of the previous one.
int SendPromptly(int fd) {
    const int on = 1;
    if (fd >= 0) setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    return fd;
}

// The descriptor becomes -1 as it is closed, so closing twice does nothing and can't hit a reused
// number.
void CloseSocket(int& fd) {
    if (fd >= 0) close(std::exchange(fd, -1));
}

bool IsLostConnection(int error) {
    return error == ECONNRESET || error == EPIPE || error == ENOTCONN || error == ECONNABORTED;
}

bool IsWouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

}  // namespace

std::optional<uint32_t> ResolveHost(std::string_view host) {
    // A copy, because getaddrinfo needs a terminating zero and a string_view may have none.
    const std::string name(host);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (name.empty() || getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
    std::optional<uint32_t> address;
    if (found->ai_family == AF_INET && found->ai_addrlen >= sizeof(sockaddr_in)) {
        address = FromSocketAddress(*reinterpret_cast<const sockaddr_in*>(found->ai_addr)).address;
    }
    freeaddrinfo(found);
    return address;
}

CTcpStream::CTcpStream(CTcpStream&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

CTcpStream& CTcpStream::operator=(CTcpStream&& other) noexcept {
    // Without this test, moving a stream onto itself would close its own socket.
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

bool CTcpStream::Create() {
    Close();
    m_fd = SendPromptly(OpenSocket());
    return IsOpen();
}

void CTcpStream::Close() {
    CloseSocket(m_fd);
}

NetStatus CTcpStream::Connect(const Ipv4Endpoint& to) {
    if (!IsOpen()) return NetStatus::kClosed;
    const sockaddr_in address = ToSocketAddress(to);
    if (connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) return NetStatus::kDone;
    // Repeating connect is how progress is read: EINPROGRESS comes first, EALREADY while the
    // attempt runs, and EISCONN once it has succeeded. After EINTR the attempt goes on in the
    // background, so it counts as under way.
    switch (errno) {
        case EISCONN: return NetStatus::kDone;
        case EINPROGRESS:
        case EALREADY:
        case EINTR: return NetStatus::kWouldBlock;
        default:
            // A refused socket is not reliably usable for another attempt.
            // Without a new socket the next attempt answers kClosed.
            (void)Create();
            return NetStatus::kFailed;
    }
}

NetTransfer CTcpStream::Send(std::span<const uint8_t> bytes) {
    if (!IsOpen()) return {NetStatus::kClosed};
    for (;;) {
        // MSG_NOSIGNAL: a peer that has gone answers EPIPE instead of killing the process.
        const ssize_t sent = send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // May be fewer than were given; the caller sends the rest later.
        if (sent >= 0) return {NetStatus::kDone, static_cast<size_t>(sent)};
        if (errno == EINTR) continue;
        if (IsWouldBlock(errno)) return {NetStatus::kWouldBlock};
        return {IsLostConnection(errno) ? NetStatus::kClosed : NetStatus::kFailed};
    }
}

NetTransfer CTcpStream::Receive(std::span<uint8_t> bytes) {
    if (!IsOpen()) return {NetStatus::kClosed};
    // Asking recv for no bytes could return 0, which would be taken below for the peer's close.
    if (bytes.empty()) return {NetStatus::kDone};
    for (;;) {
        const ssize_t received = recv(m_fd, bytes.data(), bytes.size(), 0);
        if (received > 0) return {NetStatus::kDone, static_cast<size_t>(received)};
        if (received == 0) return {NetStatus::kClosed};
        if (errno == EINTR) continue;
        if (IsWouldBlock(errno)) return {NetStatus::kWouldBlock};
        return {IsLostConnection(errno) ? NetStatus::kClosed : NetStatus::kFailed};
    }
}

bool CTcpListener::Listen(const Ipv4Endpoint& at, int backlog) {
    Close();
    m_fd = OpenSocket();
    if (m_fd < 0) return false;
    // A port that a previous run left in TIME_WAIT can be taken again at once.
    const int reuse = 1;
    const sockaddr_in address = ToSocketAddress(at);
    // SO_REUSEADDR must be set before bind, which is the call that looks at it.
    if (setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse)) != 0 ||
        bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(m_fd, backlog) != 0) {
        Close();
        return false;
    }
    return true;
}

void CTcpListener::Close() {
    CloseSocket(m_fd);
}

// Asks the system rather than remembering the request, so that after listening on port 0 it
// answers the port really taken.
uint16_t CTcpListener::GetPort() const {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    if (m_fd < 0 || getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return FromSocketAddress(address).port;
}

CTcpStream CTcpListener::Accept(Ipv4Endpoint* peer) {
    if (m_fd < 0) return {};
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    int fd = -1;
    do {
        // On Linux an accepted socket doesn't inherit the listener's non-blocking flag, so both
        // flags are given again.
        fd = accept4(m_fd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    // With nobody waiting, or on an error, the peer's endpoint is left as it was.
    if (fd >= 0 && peer) *peer = FromSocketAddress(address);
    return fd >= 0 ? CTcpStream(SendPromptly(fd)) : CTcpStream();
}

}  // namespace platform
