/// Exceptions that nobody catches, for the tests of what the crash handler and the game make of them.
#pragma once

namespace test {

/// Throws `exception` from a frame of its own.
template <class Exception>
[[gnu::noinline]] void Throw(Exception exception) {
    throw exception;
}

/// What nobody catches on the thread that runs it: the runtime ends the program here, without looking further.
template <auto kThrow>
void Uncaught() noexcept {
    kThrow();
}

}  // namespace test
