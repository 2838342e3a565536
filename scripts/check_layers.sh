#!/usr/bin/env bash
# Usage: scripts/check_layers.sh [ROOT]. Fails, listing the offending lines, when an include points up the layers:
# game -> engine -> platform, inside each of them its folders in the order below, and only the platform seeing the
# system's and the window's libraries (and of the platform, only kit/gl seeing OpenGL). ROOT defaults to the checkout
# that holds the script.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

system_headers='SDL|GL/|epoxy/|libav|libsw|unistd\.h|fcntl\.h|dirent\.h|pthread\.h|dlfcn\.h|execinfo\.h|poll\.h|signal\.h|sys/|netinet/|arpa/|netdb\.h'
failed=0

# sources FOLDER: its headers and sources, tracked ones only when this is a checkout.
sources() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -- "$1/*.h" "$1/*.cpp"
    else
        find "$1" -name '*.h' -o -name '*.cpp'
    fi
}

# check DESCRIPTION FOLDER PATTERN [EXCLUDED_FOLDER]: no source under FOLDER may have an include matching PATTERN.
check() {
    local description=$1 folder=$2 pattern=$3 excluded=${4:-}
    local found
    found=$(sources "$folder" |
        { if [ -n "$excluded" ]; then grep -v "^$excluded/"; else cat; fi; } |
        xargs -r grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" || true)
    if [ -n "$found" ]; then
        echo "$description:"
        echo "$found" | sed 's/^/    /'
        failed=1
    fi
}

check "The engine includes the game" engine 'game/'
check "The platform includes the engine or the game" platform 'engine/|game/'
check "The game includes system or window headers" game "$system_headers"
check "The engine includes system or window headers" engine "$system_headers"
check "The platform outside kit/gl includes OpenGL" platform 'GL/|epoxy/' platform/kit/gl

# check_order TREE FOLDER...: TREE's folders from the bottom up; each may include only those before it, and every
# folder of TREE must have a place. ARCHITECTURE.md says what each holds.
check_order() {
    local tree=$1
    shift
    local order=("$@") folder i above
    for folder in "$tree"/*/; do
        folder=$(basename "$folder")
        if [[ " ${order[*]} " != *" $folder "* ]]; then
            echo "The folder $tree/$folder has no place in the order of scripts/check_layers.sh"
            failed=1
        fi
    done
    for ((i = 0; i < ${#order[@]} - 1; i++)); do
        above=$(IFS='|'; echo "${order[*]:i+1}")
        check "$tree/${order[i]} includes a folder above it" "$tree/${order[i]}" "$tree/($above)/"
    done
}

check_order game base audio physics save speech skater world challenge hud menu app
check_order engine core blit input resource render text anim collision audio formats scene components gui startup
check_order platform os window kit sound movie net print

exit $failed
