#!/usr/bin/env bash
# Usage: bench/level_load_time.sh [GAME] [RUNS]. Starts each level straight from the command line in a virtual display,
# and prints the seconds from the first file that it opens in the level's folder to the first frame that it presents,
# the best of RUNS (3) tries. Needs strace and a C compiler. GAME defaults to build/release/bin/zelbrink; its assets
# folder must lie beside it.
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

mkdir -p "$work/home" "$work/run"
ln -s "$(dirname "$game")/assets" "$work/run/assets"
cd "$work/run"
for level in "${!levels[@]}"; do
    name=${levels[$level]}
    for ((run = 0; run < runs; ++run)); do
        HOME="$work/home" XDG_RUNTIME_DIR="$work/home" XDG_DOCUMENTS_DIR="$work/home" SDL_AUDIODRIVER=dummy \
            xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24' \
            strace -f --seccomp-bpf -ttt -e trace=openat,access -o "$work/trace" \
            env LD_PRELOAD="$work/marker.so" "$game" /WINDOWED /SCREENRES=2 /QUIET /NOMENUS /NOINTRO /TIMEDEMO \
            "/LEVEL=$level" >/dev/null 2>&1
        awk -v folder="\"assets/worlds/$name/" -v marker="\"$marker\"" '
            !start && $3 ~ /^openat/ && index($0, folder) { start = $2 }
            start && index($0, marker) { printf "%.3f\n", $2 - start; exit }' "$work/trace"
    done | sort -n | head -1 | xargs printf "%-13s %s\n" "$name"
done
