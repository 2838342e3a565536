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

const char* __lsan_default_options() {
    return "print_suppressions=0";
}
}
