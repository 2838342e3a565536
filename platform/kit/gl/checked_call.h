// The one check of the kit's OpenGL calls. Every call that the kit makes is written `KIT_GL(glCall(...))`. Where
// contracts are checked (the debug, sanitize, tsan and fuzz builds), an error that the call raises is a broken
// contract: the handler gets the call as written, its file and its line, and the error's name as the detail. The
// release build makes the call bare. An error that something outside the kit left behind (the window's own calls) is
// dropped before the call, so that the check blames only the call it follows.
#pragma once

#include <epoxy/gl.h>

#include <type_traits>

#include "platform/os/contract.h"

namespace kit::gl {

/// Empties OpenGL's error flags. With the context current.
void DropEarlierErrors();

/// Breaks the contract with `call`, `file` and `line` when OpenGL holds an error. With the context current.
void CheckNoError(const char* call, const char* file, int line);

/// Runs `call` between the two, and answers what it answers.
template <class Call>
decltype(auto) CheckedCall(Call&& call, const char* text, const char* file, int line) {
    DropEarlierErrors();
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
        CheckNoError(text, file, line);
    } else {
        auto result = call();
        CheckNoError(text, file, line);
        return result;
    }
}

}  // namespace kit::gl

#ifdef NDEBUG
#define KIT_GL(...) (__VA_ARGS__)
#else
#define KIT_GL(...) \
    ::kit::gl::CheckedCall([&]() -> decltype(auto) { return __VA_ARGS__; }, #__VA_ARGS__, __FILE__, __LINE__)
#endif
