#include "platform/os/contract.h"

#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

[[noreturn]] void WriteAndAbort(const BrokenContract& breach) {
    std::fprintf(stderr, "%.*s:%d: broken contract: %.*s%s%.*s\n", static_cast<int>(breach.file.size()),
                 breach.file.data(), breach.line, static_cast<int>(breach.condition.size()), breach.condition.data(),
                 breach.detail.empty() ? "" : ": ", static_cast<int>(breach.detail.size()), breach.detail.data());
    std::fflush(stderr);
    std::abort();
}

std::atomic<ContractHandler> g_handler{&WriteAndAbort};

}  // namespace

ContractHandler SetContractHandler(ContractHandler handler) {
    return g_handler.exchange(handler ? handler : &WriteAndAbort);
}

void BreakContract(const char* file, int line, const char* condition, const char* format, ...) {
    std::string detail;
    if (format) {
        char text[512];
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(text, sizeof text, format, arguments);
        va_end(arguments);
        detail = text;
    }
    g_handler.load()(BrokenContract{file, line, condition, detail});
    // A handler that returns doesn't let the caller go on past its broken contract.
    WriteAndAbort(BrokenContract{file, line, condition, detail});
}

bool IsMainThread() {
    // The thread that starts a process has the process's own id. Asked once a thread, since events are posted through
    // this at every turn.
    thread_local const bool isMain = gettid() == getpid();
    return isMain;
}

}  // namespace platform
