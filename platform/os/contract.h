/// The one check of a contract: what a header says a caller must do (never null, an index in range, main thread only,
/// this before that). It is live where NDEBUG is not defined (the debug, sanitize, tsan and fuzz builds) and compiled
/// out of the release build, where the condition is type-checked but never evaluated.
///
/// A broken contract goes to the contract handler with the file, the line, the condition as written and, for
/// ORMO_CHECK_MSG, a printf-style detail. The default handler writes them to stderr and aborts; a test installs one
/// that throws, so that it can catch the breach. A handler that returns ends the program all the same: the code after a
/// check never runs with the check broken. Check what callers owe, not what outside data may hold: a damaged file gets
/// an error, never a broken contract.
#pragma once

#include <string_view>

namespace platform {

#ifdef NDEBUG
inline constexpr bool kContractsChecked = false;
#else
inline constexpr bool kContractsChecked = true;
#endif

struct BrokenContract {
    std::string_view file;
    int line = 0;
    std::string_view condition;
    /// Empty unless the check gave one.
    std::string_view detail;
};

using ContractHandler = void (*)(const BrokenContract& breach);

/// Installs `handler` for every thread, or the default for null, and answers the one it replaces.
ContractHandler SetContractHandler(ContractHandler handler);

/// Hands the breach to the handler; `format` may be null. Called by the macros below.
[[noreturn]] void BreakContract(const char* file, int line, const char* condition, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

/// Whether this is the thread that started the process.
[[nodiscard]] bool IsMainThread();

}  // namespace platform

#ifdef NDEBUG
#define ORMO_CHECK(condition) static_cast<void>(sizeof(static_cast<bool>(condition)))
#define ORMO_CHECK_MSG(condition, ...) static_cast<void>(sizeof(static_cast<bool>(condition)))
#else
#define ORMO_CHECK(condition)                            \
    (static_cast<bool>(condition) ? static_cast<void>(0) \
                                  : ::platform::BreakContract(__FILE__, __LINE__, #condition, nullptr))
#define ORMO_CHECK_MSG(condition, ...)                   \
    (static_cast<bool>(condition) ? static_cast<void>(0) \
                                  : ::platform::BreakContract(__FILE__, __LINE__, #condition, __VA_ARGS__))
#endif

/// For what a header says is for the main thread only.
#define ORMO_CHECK_MAIN_THREAD() ORMO_CHECK_MSG(::platform::IsMainThread(), "main thread only")
