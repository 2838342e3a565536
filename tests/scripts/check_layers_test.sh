#!/usr/bin/env bash
# Usage: tests/scripts/check_layers_test.sh. Builds small trees with the project's folders, one header in each, and
# checks that scripts/check_layers.sh passes them as they are and with includes down the order, and fails each include
# planted up the order, between every pair of the engine's and the platform's folders, and a folder with no place.
set -euo pipefail
source_root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The order that the script holds for TREE, from the line that calls check_order with it.
order_of() {
    grep -E "^check_order $1 " "$source_root/scripts/check_layers.sh" | cut -d' ' -f3-
}

# A tree outside any checkout, with TREE's folders of the real source and a header in each.
make_tree() {
    rm -rf "$work/tree"
    local tree folder
    for tree in game engine platform; do
        for folder in $(order_of "$tree"); do
            mkdir -p "$work/tree/$tree/$folder"
            echo "#pragma once" >"$work/tree/$tree/$folder/plain.h"
        done
    done
}

expect() {
    local wanted=$1 what=$2
    if "$source_root/scripts/check_layers.sh" "$work/tree" >/dev/null; then got=0; else got=1; fi
    if [ "$got" != "$wanted" ]; then
        echo "FAILED: $what (exit $got, wanted $wanted)"
        failures=$((failures + 1))
    fi
}

make_tree
expect 0 "the bare tree"
for tree in engine platform; do
    read -r -a order <<<"$(order_of "$tree")"
    for ((low = 0; low < ${#order[@]}; low++)); do
        for ((high = low + 1; high < ${#order[@]}; high++)); do
            make_tree
            echo "#include \"$tree/${order[high]}/plain.h\"" >>"$work/tree/$tree/${order[low]}/plain.h"
            expect 1 "$tree/${order[low]} including $tree/${order[high]}"
        done
    done
    make_tree
    for ((high = 1; high < ${#order[@]}; high++)); do
        for ((low = 0; low < high; low++)); do
            echo "#include \"$tree/${order[low]}/plain.h\"" >>"$work/tree/$tree/${order[high]}/plain.h"
        done
    done
    expect 0 "each folder of $tree including every folder below it"
    make_tree
    mkdir "$work/tree/$tree/unplaced"
    expect 1 "a folder of $tree with no place"
done
[ "$failures" -eq 0 ] && echo "All pairs held."
exit $((failures > 0))
