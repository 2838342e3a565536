// The game's file opens, seen from a preloaded library: each path that fopen or open is given reaches `note`, which
// the including file defines before it includes this one, and the call then goes on to the real function.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>

static void note(const char* path);

#define NEXT(name)                 \
    static __typeof__(name)* next; \
    if (!next) next = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

FILE* fopen(const char* path, const char* mode) {
    NEXT(fopen);
    note(path);
    return next(path, mode);
}
FILE* fopen64(const char* path, const char* mode) {
    NEXT(fopen64);
    note(path);
    return next(path, mode);
}

#define OPEN(name)                                                                      \
    int name(const char* path, int flags, ...) {                                        \
        NEXT(name);                                                                     \
        va_list rest;                                                                   \
        va_start(rest, flags);                                                          \
        const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(rest, mode_t) : 0; \
        va_end(rest);                                                                   \
        note(path);                                                                     \
        return next(path, flags, mode);                                                 \
    }
OPEN(open)
OPEN(open64)
