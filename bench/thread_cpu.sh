#!/usr/bin/env bash
# Usage: bench/thread_cpu.sh [GAME] [LEVEL]. Starts a level (LEVEL 0 to 5, default 0) in a virtual display, the skater
# standing at the start, and prints the processor time that each of the game's threads took over its steady frames,
# from two readings of the kernel's counts three seconds apart once the level has loaded, and each as a share of the
# main thread's. The renderer's own
# threads (llvmpipe-*) are the driver's; every other thread but main should be idle there. GAME defaults to
# build/release/bin/zelbrink; its assets folder must lie beside it. Needs Xvfb.
set -euo pipefail
bench=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/game_process.sh
source "$bench/game_process.sh"
game=$(realpath "${1:-$bench/../build/release/bin/zelbrink}")
level=${2:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" "$work/home"
ln -s "$(dirname "$game")/assets" "$work/run/assets"
ticks=$(getconf CLK_TCK)

# Each thread's name and its user and system time in clock ticks, one a line.
read_threads() {
    local pid=$1 task
    for task in /proc/"$pid"/task/*; do
        [ -r "$task/stat" ] || continue
        # The name may hold spaces: it is what stands between the first '(' and the last ')'.
        sed -E 's/^[0-9]+ \((.*)\) [A-Za-z] (([^ ]+ ){10})([0-9]+) ([0-9]+).*/\1\t\4\t\5/' "$task/stat" |
            awk -F'\t' -v id="${task##*/}" '{ print id "\t" $1 "\t" $2 + $3 }'
    done
}

cd "$work/run"
HOME="$work/home" XDG_RUNTIME_DIR="$work/home" XDG_DOCUMENTS_DIR="$work/home" SDL_AUDIODRIVER=dummy \
    xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24' \
    "$game" /WINDOWED /SCREENRES=2 /QUIET /NOMENUS /NOINTRO "/LEVEL=$level" >/dev/null 2>&1 &
runner=$!
pid=$(game_pid "$game" "$work/run" 100)
sleep 4
read_threads "$pid" >"$work/first"
sleep 3
read_threads "$pid" >"$work/second"
kill "$pid"
wait "$runner" || true

join -t $'\t' <(sort "$work/first") <(sort "$work/second") |
    awk -F'\t' -v ticks="$ticks" -v main_name="$(basename "$game")" '
        { name = $2; spent = ($5 - $3) / ticks; total[name] += spent; if (name == main_name) main += spent }
        END {
            for (name in total) printf "%-16s %6.2f s  %5.2f of main\n", name, total[name], main ? total[name] / main : 0
        }' | sort -k2 -n -r
