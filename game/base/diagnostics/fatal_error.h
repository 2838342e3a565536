/// How the game ends when it cannot go on.
#pragma once

namespace zb_skateboarding {

/// Tells the user, or the smoke-test log, shuts down and ends the process with exit code 1.
[[noreturn, gnu::format(printf, 1, 2)]] void FatalError(const char* format, ...);

/// What a fatal error runs to shut the game down before the process ends. The application sets it when it begins.
void SetFatalErrorShutdown(void (*shutdown)());

/// In a run that nobody watches (the smoke test, the time demo, a playback) the error goes to stderr, and no box waits
/// for an answer. Nor does one where no window was made: the box is for a player who has one.
void SetFatalErrorUnattended(bool unattended);

/// From now on an exception that nobody catches, on any thread, is said on stderr and in the smoke-test log, running
/// out of memory (`std::bad_alloc`) as such, and ends the game as a crash (platform/os/crash_report.h): the report and
/// the dump name it, and the process dies of SIGABRT.
void ReportUncaughtExceptions();

/// Turns the oldest error in the engine's message log, if there is one, into a fatal error.
void CheckEngineError();
/// The same for an error logged while `file` was read, such as a model or a world that it names and that isn't there:
/// the message begins with the file's name.
void CheckEngineErrorIn(std::string_view file);

}  // namespace zb_skateboarding
