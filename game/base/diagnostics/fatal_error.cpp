#include "game/base/diagnostics/fatal_error.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "engine/core/io/text.h"
#include "engine/core/system/message_log.h"
#include "engine/core/system/system.h"
#include "engine/render/device/irender_target.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/game_env.h"
#include "platform/os/crash_report.h"

namespace zb_skateboarding {
namespace {

void (*g_shutdown)() = nullptr;
bool g_unattended = false;

/// A stderr that nobody reads holds the end a few seconds at most.
void WriteToStderr(const std::string& message) {
    platform::SayOnStandardErrorAtTheEnd(message.ends_with('\n') ? message : message + "\n");
}

void Report(const std::string& message) {
    if (IsSmokeTestOn()) {
        // First, since a log that can't be written ends the process at once.
        WriteToStderr(message);
        SmokeLog("FatalError: " + message + "\nSmoke test failed!\n");
        SmokeTestFinish();
        return;
    }
    // A box that nobody closes would keep the process for ever; and where no window was made, the display may be
    // one that never answers, where the box would wait on it for ever.
    IRenderTarget* target = FindEnv() ? Env().GetRenderTarget() : nullptr;
    if (g_unattended || !target) return WriteToStderr(message);
    // A full-screen window would cover the box.
    target->SetMode(kModeWindowed);
    // Where no box can be shown, the words still go out.
    if (!GetSystemPtr<CSystem>()->ShowErrorBox("Zelbrink Skateboarding Error", message)) WriteToStderr(message);
}

/// What ran out first may have been the heap; this much is given back for the last words.
constexpr size_t kLastWordsBytes = 256 * 1024;
void* g_lastWords = nullptr;

std::string DescribeUncaught() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::bad_alloc& error) {
        return std::string("Out of memory: the game could not get the memory it needed (") + error.what() + ").";
    } catch (const std::exception& error) {
        return std::string("An unexpected error stopped the game: ") + error.what();
    } catch (...) {
        return "An unexpected error of no known kind stopped the game.";
    }
}

/// Says what it was, on stderr and in the smoke-test log, once however many threads meet one, and ends the process by
/// the crash report, which names it too. No box: a thread that isn't the main one can show none, nor shut the game
/// down under the main thread's feet, and the crash is the same on every thread.
[[noreturn]] void EndUncaught() {
    std::free(std::exchange(g_lastWords, nullptr));
    static std::atomic_flag told;
    if (!told.test_and_set()) {
        const std::string message =
            std::current_exception() ? DescribeUncaught() : "The game ended itself on an error it could not handle.";
        // A stderr that nobody reads holds this a few seconds at most, and no stdout is flushed: as in the crash.
        WriteToStderr(message);
        if (IsSmokeTestOn()) SmokeLog("FatalError: " + message + "\nSmoke test failed!\n");
    }
    platform::CrashOnUncaughtException();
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

void ReportUncaughtExceptions() {
    if (!g_lastWords) g_lastWords = std::malloc(kLastWordsBytes);
    std::set_terminate(EndUncaught);
}

namespace {

/// The oldest error of the engine's message log, without the engine's prefix.
std::optional<std::string> PopEngineError() {
    constexpr std::string_view kEnginePrefix = "ORMO ";
    std::optional<std::string> error = GetSystemPtr<CSystem>()->GetMessageLog()->PopError();
    if (error && error->starts_with(kEnginePrefix)) error->erase(0, kEnginePrefix.size());
    return error;
}

}  // namespace

void CheckEngineError() {
    if (const std::optional<std::string> error = PopEngineError()) FatalError("%s\n", error->c_str());
}

void CheckEngineErrorIn(std::string_view file) {
    if (const std::optional<std::string> error = PopEngineError())
        FatalError("%.*s error: %s\n", static_cast<int>(file.size()), file.data(), error->c_str());
}

}  // namespace zb_skateboarding
