#include "platform/os/stop_signal.h"

#include <signal.h>
#include <string.h>

#include <atomic>

namespace platform {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> g_stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "read and written in a signal handler");

void OnStopSignal(int signal) {
    int none = 0;
    if (g_stopSignal.compare_exchange_strong(none, signal)) return;
    // Asked twice: whatever holds the game up, the signal's own action ends it now.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
}

}  // namespace

void InstallStopSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kStopSignals) {
        struct sigaction previous {};
        // A signal that the caller's caller ignores stays ignored, as a shell's `nohup` asks.
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

int GetStopSignal() {
    return g_stopSignal.load(std::memory_order_relaxed);
}

std::string DescribeSignal(int signal) {
    const char* name = sigabbrev_np(signal);
    return name ? std::string("SIG") + name : "signal " + std::to_string(signal);
}

}  // namespace platform
