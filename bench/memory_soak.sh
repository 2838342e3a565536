#!/usr/bin/env bash
# Usage: bench/memory_soak.sh [-n LEVELS] [-w WRAPPER] [-s FOLDER] [GAME]
# Plays one session as a player would, in a window of a virtual display driven by synthetic keys: a new tour, then
# LEVELS (20) times a walk through the tour's menus (the tour book's pages, the skaters, the settings' screens), the
# next spot picked, and a few seconds skated there before leaving it. After each level it prints the game's resident
# memory in the level and back in the tour's menu, in MiB, from the kernel's counts (VmRSS; its anonymous and
# file-backed parts), and at the end the growth of each spot since its first visit, and of the menu since the second
# level. The walk waits for the game's files rather than for the clock: each step goes on once the game has opened no
# file under assets/ for a second. WRAPPER runs the game under another program (heaptrack, say): it is split at
# blanks. -s saves a picture of the screen after each step to FOLDER, as NNN.png, which needs xwd and ImageMagick's
# convert. GAME defaults to build/release/bin/zelbrink; its assets folder must lie beside it. Needs Xvfb, xdotool and
# a C compiler.
set -euo pipefail
levels=20 wrapper="" shots=""
while getopts "n:w:s:" option; do
    case $option in
    n) levels=$OPTARG ;;
    w) wrapper=$OPTARG ;;
    s) shots=$(realpath "$OPTARG") && mkdir -p "$shots" ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
bench=$(cd "$(dirname "$0")" && pwd)
game=$(realpath "${1:-$bench/../build/release/bin/zelbrink}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" "$work/home"
ln -s "$(dirname "$game")/assets" "$work/run/assets"

# Appends each file that the game opens under assets/ to FILE_LOG, one a line, so that the walk can tell when a
# screen or a level has finished loading and which level it was.
cat >"$work/opens.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void note(const char* path) {
    static int log = -1;
    if (!path || !strstr(path, "assets/")) return;
    if (log < 0) log = open(getenv("FILE_LOG"), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    char line[4096];
    const int length = snprintf(line, sizeof line, "%s\n", path);
    if (log >= 0 && length > 0 && length < (int)sizeof line) write(log, line, length);
}

#include "open_hooks.h"
C
cc -shared -fPIC -O2 -I "$bench" -o "$work/opens.so" "$work/opens.c" -ldl

# The walk, run inside the virtual display.
cat >"$work/walk.sh" <<'WALK'
set -euo pipefail
work=$1 game=$2 levels=$3 wrapper=$4 shots=$5 bench=$6 step=0
# shellcheck source=bench/game_process.sh
source "$bench/game_process.sh"
tour_levels=(neighborhood boardwalk rooftops castle skatepark)
log="$work/opens.txt"
: >"$log"

cd "$work/run"
# shellcheck disable=SC2086  # the wrapper is split at blanks on purpose
HOME="$work/home" XDG_RUNTIME_DIR="$work/home" XDG_DOCUMENTS_DIR="$work/home" XDG_CACHE_HOME="$work/home/cache" \
    SDL_AUDIODRIVER=dummy FILE_LOG="$log" LD_PRELOAD="$work/opens.so" \
    $wrapper "$game" /WINDOWED /SCREENRES=1 /NOINTRO /UNLOCK >"$work/game.txt" 2>&1 &
runner=$!
pid=$(game_pid "$game" "$work/run" 300)
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(timeout 300 xdotool search --sync --name '^Zelbrink' | head -1)
[ -n "$window" ] || { echo "The game's window did not show." >&2; exit 1; }

alive() {
    kill -0 "$pid" 2>/dev/null || {
        echo "The game (process $pid) has gone; its last words:" >&2
        tail -5 "$work/game.txt" >&2
        exit 1
    }
}

# Waits until the game has opened no file under assets/ for a second, and then half a second more for its frames.
settle() {
    local size=-1 quiet=0
    while ((quiet < 10)); do
        alive
        local now
        now=$(stat -c %s "$log")
        if [ "$now" = "$size" ]; then ((++quiet)); else quiet=0 size=$now; fi
        sleep 0.1
    done
    sleep 0.5
    ((++step))
    [ -z "$shots" ] || xwd -root -silent | convert xwd:- "$shots/$(printf %03d "$step").png"
}

# Presses each key in turn, the game's files settling after each.
press() {
    local key
    for key in "$@"; do
        alive
        xdotool windowfocus --sync "$window" keydown "$key" sleep 0.08 keyup "$key"
        settle
    done
}

mib() {
    awk -v field="$1" '$1 == field ":" { printf "%.0f", $2 / 1024 }' "/proc/$pid/status"
}

sample() {
    printf "%5s %5s %5s" "$(mib VmRSS)" "$(mib RssAnon)" "$(mib RssFile)"
}

settle
# The main menu's New Tour, a name, and the tour's home, whose first choice is Skate!
press Return s o a k Return
printf "%-3s %-13s %17s %17s\n" "" "" "in the level" "in the tour menu"
printf "%-3s %-13s %5s %5s %5s %5s %5s %5s\n" n level rss anon file rss anon file
for ((level = 1; level <= levels; ++level)); do
    # The tour book's challenges, tricks and goodies; a skater's page; the settings' controls and display; then the
    # next spot, and Skate! Each screen comes back to the choice that left it.
    press Down Down Down Down Return Return Escape Down Return Escape Down Down Return Escape Escape
    press Up Up Return Right Left Escape
    press Down Down Down Return Return Escape Down Return Escape Escape
    press Up Up Up Up Return Down Return Up Return
    spot=${tour_levels[level % ${#tour_levels[@]}]}
    grep -q "worlds/$spot/" "$log" || { echo "Level $level did not load $spot." >&2; exit 1; }
    # A few seconds on the board: push off, ollie, and roll.
    xdotool windowfocus --sync "$window" keydown Up sleep 1.5 key space sleep 1.5 keyup Up sleep 1
    in_level=$(sample)
    # Pause, Leave This Spot (the last choice), OK: back to the tour's home.
    press Escape Up Return Left Return
    printf "%-3s %-13s %s %s\n" "$level" "$spot" "$in_level" "$(sample)"
    : >"$log"
done
kill "$pid"
wait "$runner" || true
trap - EXIT
WALK

xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24' \
    bash "$work/walk.sh" "$work" "$game" "$levels" "$wrapper" "$shots" "$bench" | tee "$work/series.txt"
# Each spot against its own first visit, and the menu from the second level on, when every kind of screen has been
# met once.
awk 'NR > 2 { if (!($2 in first)) first[$2] = $3; last[$2] = $3; if (NR == 4) menu = $6; last_menu = $6; n = $1 }
     END {
         if (n < 2) exit
         printf "growth in the menu from level 2 to %d: %+d MiB; in each spot since its first visit:", n, last_menu - menu
         for (spot in first) printf " %s %+d", spot, last[spot] - first[spot]
         printf "\n"
     }' "$work/series.txt"
