#include "game/base/diagnostics/fatal_error.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/io/text.h"
#include "engine/core/system/message_log.h"
#include "engine/core/system/system.h"
#include "engine/render/device/irender_target.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/game_env.h"

namespace zb_skateboarding {
namespace {

void (*g_shutdown)() = nullptr;
bool g_unattended = false;

void WriteToStderr(const std::string& message) {
    std::fprintf(stderr, "%s%s", message.c_str(), message.ends_with('\n') ? "" : "\n");
}

void Report(const std::string& message) {
    if (IsSmokeTestOn()) {
        // First, since a log that can't be written ends the process at once.
        WriteToStderr(message);
        SmokeLog("FatalError: " + message + "\nSmoke test failed!\n");
        SmokeTestFinish();
        return;
    }
    // A box that nobody closes would keep the process for ever.
    if (g_unattended) return WriteToStderr(message);
    // A full-screen window would cover the box.
    if (IRenderTarget* target = FindEnv() ? Env().GetRenderTarget() : nullptr) target->SetMode(kModeWindowed);
    GetSystemPtr<CSystem>()->ShowErrorBox("Zelbrink Skateboarding Error", message);
}

}  // namespace

void FatalError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string message = FormatList(format, arguments);
    va_end(arguments);

    // An error during the shutdown below is a consequence of the first, and says nothing new.
    static bool failing = false;
    if (!std::exchange(failing, true)) {
        Report(message);
        if (g_shutdown) g_shutdown();
    }
    // The callers never resume, so what they hold must not meet the static destructors.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

void SetFatalErrorShutdown(void (*shutdown)()) {
    g_shutdown = shutdown;
}

void SetFatalErrorUnattended(bool unattended) {
    g_unattended = unattended;
}

void CheckEngineError() {
    constexpr std::string_view kEnginePrefix = "ORMO ";
    const std::optional<std::string> error = GetSystemPtr<CSystem>()->GetMessageLog()->PopError();
    if (error) FatalError("%s\n", error->c_str() + (error->starts_with(kEnginePrefix) ? kEnginePrefix.size() : 0));
}

}  // namespace zb_skateboarding
