#!/usr/bin/env bash
# Usage: bench/level_load_time.sh [GAME] [RUNS]. Starts each level straight from the command line in a virtual display,
# and prints the seconds from the first file that it opens in the level's folder to the first frame that it presents,
# the best of RUNS (3) tries: cold, with an empty shader cache, as at a player's first start of the level after an
# install or a driver update, and warm, with the cache that the cold runs left, as at every start after that. Each
# try gets a home of its own, since a saved tour would choose the level. Needs strace and a C compiler. GAME defaults
# to build/release/bin/zelbrink; its assets folder must lie beside it.
set -euo pipefail
game=$(realpath "${1:-$(dirname "$0")/../build/release/bin/zelbrink}")
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=(neighborhood boardwalk rooftops castle skatepark plywood)
marker=zelbrink-frame-presented

# Each presented frame asks for a file that isn't there, which the trace shows beside the files opened.
cat >"$work/marker.c" <<C
#define _GNU_SOURCE
#include <dlfcn.h>
#include <unistd.h>
void SDL_GL_SwapWindow(void* window) {
    static void (*next)(void*);
    if (!next) next = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    access("$marker", F_OK);
    next(window);
}
C
cc -shared -fPIC -O2 -o "$work/marker.so" "$work/marker.c" -ldl

mkdir -p "$work/run"
ln -s "$(dirname "$game")/assets" "$work/run/assets"
cd "$work/run"

# Prints the seconds of one start of level $1. The driver keeps its shaders under XDG_CACHE_HOME.
time_start() {
    rm -rf "$work/home" && mkdir "$work/home"
    HOME="$work/home" XDG_RUNTIME_DIR="$work/home" XDG_DOCUMENTS_DIR="$work/home" XDG_CACHE_HOME="$work/cache" \
        SDL_AUDIODRIVER=dummy xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24' \
        strace -f --seccomp-bpf -ttt -e trace=openat,access -o "$work/trace" \
        env LD_PRELOAD="$work/marker.so" "$game" /WINDOWED /SCREENRES=2 /QUIET /NOMENUS /NOINTRO /TIMEDEMO \
        "/LEVEL=$1" >/dev/null 2>&1
    awk -v folder="\"assets/worlds/${levels[$1]}/" -v marker="\"$marker\"" '
        !start && $3 ~ /^openat/ && index($0, folder) { start = $2 }
        start && index($0, marker) { printf "%.3f\n", $2 - start; exit }' "$work/trace"
}

best() {
    sort -n | head -1
}

printf "%-13s %6s %6s\n" level cold warm
for level in "${!levels[@]}"; do
    cold=$(for ((run = 0; run < runs; ++run)); do
        rm -rf "$work/cache"
        time_start "$level"
    done | best)
    warm=$(for ((run = 0; run < runs; ++run)); do time_start "$level"; done | best)
    printf "%-13s %6s %6s\n" "${levels[$level]}" "${cold:-?}" "${warm:-?}"
done
