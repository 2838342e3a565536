#!/usr/bin/env bash
# Usage: bench/frame_time_pairs.sh [-s 640x480|800x600] [-c CPUS] [-p PAIRS] GAME_A GAME_B
# Times each level's time demo with two builds, alternating A and B in one series so that whatever else the machine
# is doing falls on both alike, and prints each level's median of B's mean frame over A's, then the geometric mean
# of those ratios: below 1, B is faster. PAIRS defaults to 5. -c pins both to those CPUs (taskset's list form, for
# example 0-3). Each game's assets folder must lie beside it. Needs Xvfb.
set -euo pipefail
. "$(dirname "$0")/pairs_common.sh"
size=800x600 cpus="" pairs=5
while getopts "s:c:p:" option; do
    case $option in
    s) size=$OPTARG ;;
    c) cpus=$OPTARG ;;
    p) pairs=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] || { sed -n 2,6p "$0" >&2; exit 2; }
screenres=$(screen_res "$size") || exit 2
game_a=$(realpath "$1")
game_b=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=(neighborhood boardwalk rooftops castle skatepark plywood)
pin=()
[ -z "$cpus" ] || pin=(taskset -c "$cpus")

# Prints the mean frame, in seconds, of one time demo: the first line of timedemo.txt. A run that wrote none (the
# server or the window never came, as may happen on a busy machine) is tried again.
run_demo() {
    local game=$1 level=$2 try
    for try in 1 2 3; do
        rm -rf "$work/home" "$work/run" && mkdir -p "$work/home" "$work/run"
        ln -s "$(dirname "$game")/assets" "$work/run/assets"
        # A fresh home each time: the run saves a tour, and a saved tour's level would win over /LEVEL.
        (cd "$work/run" && xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24' env HOME="$work/home" \
            XDG_RUNTIME_DIR="$work/home" XDG_DOCUMENTS_DIR="$work/home" SDL_AUDIODRIVER=dummy "${pin[@]}" "$game" \
            /WINDOWED "/SCREENRES=$screenres" /QUIET /NOMENUS /NOINTRO /TIMEDEMO "/LEVEL=$level" >/dev/null 2>&1) || true
        [ -s "$work/run/timedemo.txt" ] && { head -n 1 "$work/run/timedemo.txt"; return 0; }
        echo "(try $try of $game on level ${levels[$level]} wrote no timedemo.txt)" >&2
    done
    return 1
}

printf '%-13s %10s %10s %7s\n' level "A (ms)" "B (ms)" "B / A"
ratios=()
for level in "${!levels[@]}"; do
    a_times=() b_times=() level_ratios=()
    for _ in $(seq "$pairs"); do
        a=$(run_demo "$game_a" "$level")
        b=$(run_demo "$game_b" "$level")
        a_times+=("$a") b_times+=("$b")
        level_ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f", b / a }')")
    done
    ratio=$(median "${level_ratios[@]}")
    ratios+=("$ratio")
    printf '%-13s %10.2f %10.2f %7.3f\n' "${levels[$level]}" "$(awk -v t="$(median "${a_times[@]}")" 'BEGIN { print t * 1000 }')" \
        "$(awk -v t="$(median "${b_times[@]}")" 'BEGIN { print t * 1000 }')" "$ratio"
done
printf '%s\n' "${ratios[@]}" | awk '{ s += log($1); n++ } END { printf "%-13s %29.3f\n", "geomean", exp(s / n) }'
