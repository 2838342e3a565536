#!/usr/bin/env bash
# Usage: bench/shading_per_pixel.sh [GAME]. Runs each level's time demo at 800 x 600 in a virtual display, and prints
# how many times the fragment shader ran for each screen pixel of a frame, as the software renderer counts them.
# GAME defaults to build/release/bin/zelbrink; its assets folder must lie beside it.
set -euo pipefail
game=$(realpath "${1:-$(dirname "$0")/../build/release/bin/zelbrink}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=(neighborhood boardwalk rooftops castle skatepark plywood)
pixels=$((800 * 600))

mkdir -p "$work/run"
ln -s "$(dirname "$game")/assets" "$work/run/assets"
cd "$work/run"
for level in "${!levels[@]}"; do
    # A fresh home each time: the run saves a tour, and a saved tour's level would win over /LEVEL.
    rm -rf "$work/hud" "$work/home" && mkdir "$work/hud" "$work/home"
    HOME="$work/home" XDG_RUNTIME_DIR="$work/home" XDG_DOCUMENTS_DIR="$work/home" SDL_AUDIODRIVER=dummy \
        GALLIUM_HUD=ps-invocations GALLIUM_HUD_PERIOD=0.25 GALLIUM_HUD_DUMP_DIR="$work/hud" \
        xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24' \
        "$game" /WINDOWED /SCREENRES=2 /QUIET /NOMENUS /NOINTRO /TIMEDEMO "/LEVEL=$level" >/dev/null 2>&1
    # Each line is a period's mean per frame; the first period holds the loading screen.
    awk -v name="${levels[$level]}" -v pixels="$pixels" \
        'NR > 1 { sum += $1; n++ } END { printf "%-13s %.2f\n", name, n ? sum / n / pixels : 0 }' \
        "$work/hud/ps_invocations"
done
