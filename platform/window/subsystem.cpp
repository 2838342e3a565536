#include "platform/window/subsystem.h"

#include <SDL.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "platform/os/contract.h"

namespace platform {
namespace {

/// The drivers that keep windows in memory, for runs that nobody watches.
bool IsHeadlessDriver(std::string_view name) {
    return name == "offscreen" || name == "dummy";
}

std::string_view GetRequestedVideoDriver() {
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver ? driver : "";
}

std::string DescribeMissingDisplay(std::string_view requested) {
    std::string displays;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = SDL_getenv(variable);
        if (value && *value) displays += std::string(displays.empty() ? "" : " ") + variable + "=" + value;
    }
    std::string why = "No window can be shown: ";
    if (!requested.empty())
        why += "the video driver SDL_VIDEODRIVER=" + std::string(requested) + " did not start, and ";
    why += displays.empty() ? "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)"
                            : "no display answers at " + displays;
    return why + ". SDL_VIDEODRIVER=offscreen runs the game without one.";
}

/// How long a display that took the connection may take to answer it. One that is still starting answers in a
/// second or two; the library itself would wait for ever.
constexpr int kDisplayAnswerMs = 5000;

/// The socket of a display on this machine (":N", ":N.S" or "unix:N"); nothing for any other.
std::optional<std::string> GetLocalDisplaySocket(std::string_view display) {
    if (display.starts_with("unix:")) display.remove_prefix(4);
    if (!display.starts_with(':')) return std::nullopt;
    display.remove_prefix(1);
    unsigned number = 0;
    const auto [end, error] = std::from_chars(display.data(), display.data() + display.size(), number);
    if (error != std::errc() || end == display.data() || (end != display.data() + display.size() && *end != '.'))
        return std::nullopt;
    return "/tmp/.X11-unix/X" + std::to_string(number);
}

/// Asks the X display of `DISPLAY` whether it answers at all. The connection stays open while the object lives:
/// a server resets itself when its last client leaves, and refuses whoever connects meanwhile, so it is closed only
/// once the library has its own connection.
class CDisplayProbe {
public:
    explicit CDisplayProbe(bool wanted) {
        const char* display = wanted ? SDL_getenv("DISPLAY") : nullptr;
        const auto path = display ? GetLocalDisplaySocket(display) : std::nullopt;
        sockaddr_un address{};
        if (!path || path->size() >= sizeof address.sun_path) return;
        address.sun_family = AF_UNIX;
        path->copy(address.sun_path, path->size());
        m_connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The opening of a connection, least significant byte first, for protocol 11.0 with no authorisation: any
        // server answers it, if only to refuse.
        constexpr std::array<uint8_t, 12> kOpening = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        if (m_connection < 0 ||
            connect(m_connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            send(m_connection, kOpening.data(), kOpening.size(), MSG_NOSIGNAL) != ssize_t(kOpening.size()))
            return;
        pollfd reply{m_connection, POLLIN, 0};
        m_answers = poll(&reply, 1, kDisplayAnswerMs) != 0;
    }
    CDisplayProbe(const CDisplayProbe&) = delete;
    CDisplayProbe& operator=(const CDisplayProbe&) = delete;
    ~CDisplayProbe() {
        if (m_connection >= 0) close(m_connection);
    }

    /// False only when the display took the connection and sent nothing back in time. Where it couldn't be asked,
    /// the library finds out by itself.
    bool Answers() const { return m_answers; }

private:
    int m_connection = -1;
    bool m_answers = true;
};

bool MayUseX11(std::string_view requested) {
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    return (requested.empty() && !(wayland && *wayland)) || requested == "x11";
}

}  // namespace

CSubsystem::CSubsystem(Part part) {
    ORMO_CHECK_MAIN_THREAD();
    // The program's own handlers turn the signals that ask it to end into a close (`platform/os/stop_signal.h`),
    // which says which signal it was.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (IsHeadless()) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const uint32_t flags = part == kVideo ? SDL_INIT_VIDEO : SDL_INIT_GAMECONTROLLER;
    if (part != kVideo) {
        if (SDL_InitSubSystem(flags) == 0) m_flags = flags;
        return;
    }
    const std::string_view requested = GetRequestedVideoDriver();
    const CDisplayProbe probe(!SDL_WasInit(SDL_INIT_VIDEO) && MayUseX11(requested));
    if (!probe.Answers()) {
        m_error = std::string("No window can be shown: the display at DISPLAY=") + SDL_getenv("DISPLAY") +
                  " takes the connection but has not answered in " + std::to_string(kDisplayAnswerMs / 1000) +
                  " s. SDL_VIDEODRIVER=offscreen runs the game without one.";
        return;
    }
    const bool started = SDL_InitSubSystem(flags) == 0;
    // Where no display answers, the library falls back on a window in memory, which nobody would ever see: that
    // one is taken only when it was asked for.
    const char* current = started ? SDL_GetCurrentVideoDriver() : nullptr;
    if (started && (!requested.empty() || !current || !IsHeadlessDriver(current))) {
        m_flags = flags;
        return;
    }
    if (started) SDL_QuitSubSystem(flags);
    m_error = DescribeMissingDisplay(requested);
}

CSubsystem::~CSubsystem() {
    if (IsRunning()) SDL_QuitSubSystem(m_flags);
}

bool IsHeadless() {
    const char* current = SDL_GetCurrentVideoDriver();
    return IsHeadlessDriver(current ? current : GetRequestedVideoDriver());
}

}  // namespace platform
