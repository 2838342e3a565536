/// How the game ends when it cannot go on.
#pragma once

namespace zb_skateboarding {

/// Tells the user, or the smoke-test log, shuts down and ends the process with exit code 1.
[[noreturn, gnu::format(printf, 1, 2)]] void FatalError(const char* format, ...);

/// What a fatal error runs to shut the game down before the process ends. The application sets it when it begins.
void SetFatalErrorShutdown(void (*shutdown)());

/// In a run that nobody watches (the smoke test, the time demo) the error goes to stderr, and no box waits for an
/// answer. A run without a display never shows one either.
void SetFatalErrorUnattended(bool unattended);

/// Turns the oldest error in the engine's message log, if there is one, into a fatal error.
void CheckEngineError();

}  // namespace zb_skateboarding
