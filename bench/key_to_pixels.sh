#!/usr/bin/env bash
# Usage: bench/key_to_pixels.sh [-s 640x480|800x600] [-c CPUS] [-w CPUS] [-r ROUNDS] [-n PRESSES] [-l LEVEL] GAME_A GAME_B
# Times key to pixels in play: each game stands in a level with /DEBUGKEYS in a virtual display, and key_to_pixels.py
# presses Home (the grind splines' drawing, a cheap toggle) through XTest and grabs a small box of the window until
# the toggle shows. Runs ROUNDS (3) rounds of A then B, PRESSES (20) presses each, so that whatever else the machine
# is doing falls on both alike, and prints each round's medians, then the median of all presses of each and B's over
# A's: below 1, B shows a key sooner, with the 95 % bootstrap intervals of the difference of the medians (B minus A, ms)
# and of their ratio over all presses. -c pins the games to those CPUs (taskset's list form, for example 0-5), -w the
# display server and the watcher. LEVEL is a number (3, castle, by default). Each game's assets folder must lie
# beside it. Needs Xvfb, xdotool and python3.
set -euo pipefail
. "$(dirname "$0")/pairs_common.sh"
size=640x480 cpus="" watch="" rounds=3 presses=20 level=3
while getopts "s:c:w:r:n:l:" option; do
    case $option in
    s) size=$OPTARG ;;
    c) cpus=$OPTARG ;;
    w) watch=$OPTARG ;;
    r) rounds=$OPTARG ;;
    n) presses=$OPTARG ;;
    l) level=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] || { sed -n 2,10p "$0" >&2; exit 2; }
screenres=$(screen_res "$size") || exit 2
game_a=$(realpath "$1")
game_b=$(realpath "$2")
watcher=$(realpath "$(dirname "$0")/key_to_pixels.py")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pin=() watch_pin=()
[ -z "$cpus" ] || pin=(taskset -c "$cpus")
[ -z "$watch" ] || watch_pin=(taskset -c "$watch")

# Prints the milliseconds of each press, one a line.
play_presses() {
    local game=$1
    rm -rf "$work/home" "$work/run" && mkdir -p "$work/home" "$work/run"
    ln -s "$(dirname "$game")/assets" "$work/run/assets"
    # A display of its own, whose number the server picks and writes once it listens.
    "${watch_pin[@]}" Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$work/display" >/dev/null 2>&1 &
    local server=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break || sleep 0.1; done
    [ -s "$work/display" ] || { echo "Xvfb did not start." >&2; return 1; }
    export DISPLAY=:$(cat "$work/display")
    # A fresh home each time: a saved tour's level would win over /LEVEL.
    (cd "$work/run" && exec env HOME="$work/home" XDG_RUNTIME_DIR="$work/home" XDG_DOCUMENTS_DIR="$work/home" \
        SDL_AUDIODRIVER=dummy "${pin[@]}" "$game" /WINDOWED "/SCREENRES=$screenres" /QUIET /NOMENUS /NOINTRO \
        /DEBUGKEYS "/LEVEL=$level" >game.log 2>&1) &
    local player=$!
    local status=0
    "${watch_pin[@]}" python3 "$watcher" "$presses" >"$work/presses" || status=$?
    kill "$player" "$server" 2>/dev/null || true
    wait "$player" "$server" 2>/dev/null || true
    [ $status -eq 0 ] || { tail -n 5 "$work/run/game.log" >&2; return 1; }
    # A press that never showed means the display or the game stalled, and the presses around it are suspect too.
    if [ "$3" != last ] && grep -q miss "$work/presses"; then
        echo "$(grep -c miss "$work/presses") of $presses presses never showed." >&2
        return 1
    fi
    grep -v -e miss -e '^#' "$work/presses" || true
    sed -n 's/^# //p' "$work/presses" >"$work/rate.$2"
}

# A run that never got going (the server or the window never came, as may happen on a busy machine) or that missed a
# press is tried again; the last try counts whatever it showed.
run_presses() {
    for try in 1 2 3; do
        play_presses "$1" "$2" "$([ $try -eq 3 ] && echo last)" && return 0
        echo "(try $try of $1 failed)" >&2
    done
    return 1
}

printf '%-6s %10s %10s %7s\n' round "A (ms)" "B (ms)" "B / A"
all_a=() all_b=()
for round in $(seq "$rounds"); do
    mapfile -t a < <(run_presses "$game_a" a)
    mapfile -t b < <(run_presses "$game_b" b)
    [ ${#a[@]} -gt 0 ] && [ ${#b[@]} -gt 0 ] || { echo "Round $round: a game showed no press." >&2; exit 1; }
    all_a+=("${a[@]}") all_b+=("${b[@]}")
    ma=$(median "${a[@]}") mb=$(median "${b[@]}")
    printf '%-6s %10.2f %10.2f %7.3f   (%d and %d of %d presses shown; at the end %s and %s)\n' "$round" "$ma" \
        "$mb" "$(awk -v a="$ma" -v b="$mb" 'BEGIN { print b / a }')" ${#a[@]} ${#b[@]} "$presses" \
        "$(cat "$work/rate.a")" "$(cat "$work/rate.b")"
done
ma=$(median "${all_a[@]}") mb=$(median "${all_b[@]}")
printf '%-6s %10.2f %10.2f %7.3f\n' all "$ma" "$mb" "$(awk -v a="$ma" -v b="$mb" 'BEGIN { print b / a }')"
printf '%s\n' "${all_a[@]}" >"$work/all.a"
printf '%s\n' "${all_b[@]}" >"$work/all.b"
"${watch_pin[@]}" python3 "$watcher" --compare "$work/all.a" "$work/all.b"
