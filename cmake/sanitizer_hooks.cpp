// Linked into every program of a sanitized build, so that the leak check reports our leaks and not the GL driver's.

extern "C" {

/// What an unloaded driver's globals pointed to would count as leaked, with no name left to suppress it by.
int dlclose(void*) {
    return 0;
}

const char* __lsan_default_suppressions() {
    // SDL keeps an error buffer for each thread that it didn't start itself.
    return "leak:libSDL2\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:_dri.so\nleak:libLLVM\nleak:libX11\nleak:libdbus\n";
}

/// The runtime guesses where a system library's block of dynamic thread-local storage starts from the bytes before it.
/// Now and then it takes them for a header and scans a nonsensical range, which kills the leak check. Untracked, those
/// blocks are still found through the thread's own list of them.
const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}
}
