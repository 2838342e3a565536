#!/usr/bin/env bash
# Usage: bench/level_load_time.sh [GAME] [RUNS]. Starts each level straight from the command line in a virtual display,
# and prints the seconds from the first file that it opens in the level's folder to the first frame that it presents,
# the best of RUNS (3) tries: cold, with an empty shader cache, as at a player's first start of the level after an
# install or a driver update, and warm, with the cache that the cold runs left, as at every start after that. The
# best warm try is also split at the last file that it opens under assets/: the load, then the first frame. Each try
# gets a home of its own, since a saved tour would choose the level. Needs Xvfb and a C compiler. GAME defaults to
# build/release/bin/zelbrink; its assets folder must lie beside it.
set -euo pipefail
bench=$(cd "$(dirname "$0")" && pwd)
game=$(realpath "${1:-$bench/../build/release/bin/zelbrink}")
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=(neighborhood boardwalk rooftops castle skatepark plywood)

# Notes the time of the first file opened in the level's folder, of the last one opened under assets/ before the
# first frame, and of that frame, and writes the two spans to LOAD_TIMES when the frame is presented. Only the
# opening of files and the first frame cost anything more, so the game runs at its own pace.
cat >"$work/timer.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double first_file, last_file;
static int presented;

static double now(void) {
    struct timespec time;
    clock_gettime(CLOCK_MONOTONIC, &time);
    return time.tv_sec + time.tv_nsec * 1e-9;
}

static void note(const char* path) {
    const char* folder = getenv("LOAD_FOLDER");
    if (presented || !path || !strstr(path, "assets/")) return;
    last_file = now();
    if (first_file == 0 && folder && strstr(path, folder)) first_file = last_file;
}

#include "open_hooks.h"

void SDL_GL_SwapWindow(void* window) {
    NEXT(SDL_GL_SwapWindow);
    if (!presented && first_file != 0) {
        const double frame = now();
        presented = 1;
        FILE* out = fopen(getenv("LOAD_TIMES"), "w");
        if (out) {
            fprintf(out, "%.3f %.3f %.3f\n", frame - first_file, last_file - first_file, frame - last_file);
            fclose(out);
        }
    }
    next(window);
}
C
cc -shared -fPIC -O2 -I "$bench" -o "$work/timer.so" "$work/timer.c" -ldl

mkdir -p "$work/run"
ln -s "$(dirname "$game")/assets" "$work/run/assets"
cd "$work/run"

# Prints the seconds of one start of level $1: the whole, the load and the first frame. The driver keeps its shaders
# under XDG_CACHE_HOME.
time_start() {
    rm -rf "$work/home" "$work/times" && mkdir "$work/home"
    HOME="$work/home" XDG_RUNTIME_DIR="$work/home" XDG_DOCUMENTS_DIR="$work/home" XDG_CACHE_HOME="$work/cache" \
        SDL_AUDIODRIVER=dummy LOAD_FOLDER="assets/worlds/${levels[$1]}/" LOAD_TIMES="$work/times" \
        xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24' \
        env LD_PRELOAD="$work/timer.so" "$game" /WINDOWED /SCREENRES=2 /QUIET /NOMENUS /NOINTRO /TIMEDEMO \
        "/LEVEL=$1" >/dev/null 2>&1
    cat "$work/times" 2>/dev/null || true
}

best() {
    sort -n | head -1
}

printf "%-13s %6s %6s %6s %6s\n" level cold warm load frame
for level in "${!levels[@]}"; do
    cold=$(for ((run = 0; run < runs; ++run)); do
        rm -rf "$work/cache"
        time_start "$level"
    done | best)
    warm=$(for ((run = 0; run < runs; ++run)); do time_start "$level"; done | best)
    read -r warmWhole warmLoad warmFrame <<<"${warm:-? ? ?}"
    printf "%-13s %6s %6s %6s %6s\n" "${levels[$level]}" "${cold%% *}" "$warmWhole" "$warmLoad" "$warmFrame"
done
