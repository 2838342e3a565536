#!/usr/bin/env bash
# Usage: tests/scripts/check_layers_test.sh. Runs scripts/check_layers.sh on a small synthetic tree with the
# project's folders (the real tree is not clean while forward declarations that point up are being removed, and a
# synthetic one keeps the test fast). Every folder holds a header defining a class; the clean tree, where each folder
# includes and forward-declares everything below it, must pass without a word. Then everything below is planted in
# it at once, each in a file of its own, and each must be reported at its own line, with nothing else reported: an
# include up the order between every pair of folders of each tree and across the three trees, the ways of writing an
# include that hide where it points, the libraries of the platform outside it, forward declarations of a class that
# only a higher folder or tree defines, and a folder with no place.
set -euo pipefail
source_root=$(cd "$(dirname "$0")/../.." && pwd)
check=$source_root/scripts/check_layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
failures=0
wanted=()  # "file:line:" of each planted offence

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# The folders that the script orders for TREE, from the bottom up.
order_of() {
    awk -v tree="$1" '/^layers="$/ { on = 1; next } /^"$/ { on = 0 }
        on && $1 == tree { $1 = ""; print substr($0, 2) }' "$check"
}
trees=(platform engine game)
declare -A orders
for t in "${trees[@]}"; do
    orders[$t]=$(order_of "$t")
    [ -n "${orders[$t]}" ] || fail "no order for $t in scripts/check_layers.sh"
done

# The class that FOLDER of TREE defines.
class_of() { echo "C${1}_$2"; }

# plant FILE LINES TEXT: writes TEXT (with escapes) as FILE under the tree; LINES are where the reports must point.
plant() {
    mkdir -p "$(dirname "$tree/$1")"
    printf '%b\n' "$3" >"$tree/$1"
    local line
    for line in $2; do
        wanted+=("$1:$line:")
    done
}

# The clean tree: each folder defines its class and includes and declares every folder below it, in its tree and in
# the lower trees, in each of the forms that the script must let pass.
below=()
for t in "${trees[@]}"; do
    for folder in ${orders[$t]}; do
        mkdir -p "$tree/$t/$folder"
        {
            echo "#pragma once"
            echo "#include <vector>"
            echo "# include \"$t/$folder/plain.h\"  // its own folder"
            echo "// #include \"game/app/plain.h\" in a comment"
            echo "/* #include \"game/app/plain.h\""
            echo "   in a comment too */"
            echo "#define QUOTED \"game/app/plain.h\""
            for lower in "${below[@]}"; do
                echo "#include \"$lower/plain.h\""
                echo "namespace ns { class $(class_of "${lower%/*}" "${lower#*/}"); }"
            done
            echo "template <typename T>"
            echo "class $(class_of "$t" "$folder")Template;"
            echo "class CShared;"
        } >"$tree/$t/$folder/down.h"
        printf '#pragma once\nclass %s final : public CBase {};\ntemplate <typename T> class %sTemplate {};\n' \
            "$(class_of "$t" "$folder")" "$(class_of "$t" "$folder")" >"$tree/$t/$folder/plain.h"
        below+=("$t/$folder")
    done
done
# A name that a folder below also defines (in whatever namespace) may be declared anywhere.
echo 'namespace low { struct CShared {}; }' >"$tree/platform/os/shared.h"
echo 'namespace high { struct CShared {}; }' >"$tree/game/app/shared.h"
mkdir -p "$tree/platform/kit/gl"
printf '#include <epoxy/gl.h>\n#include <SDL.h>\n#include <sys/socket.h>\n' >"$tree/platform/kit/gl/library.h"

output=$("$check" "$tree" 2>&1) && got=0 || got=$?
[ "$got" -eq 0 ] || fail "the clean tree (exit $got)"
[ -z "$output" ] || fail "the clean tree is reported:"$'\n'"$output"

# An include up the order between every pair of folders of each tree.
for t in "${trees[@]}"; do
    read -r -a order <<<"${orders[$t]}"
    for ((low = 0; low < ${#order[@]}; low++)); do
        for ((high = low + 1; high < ${#order[@]}; high++)); do
            plant "$t/${order[low]}/up_${order[high]}.h" 2 "#pragma once\n#include \"$t/${order[high]}/plain.h\""
        done
    done
    mkdir "$tree/$t/unplaced"
    wanted+=("$t/unplaced/:")
done
# Across the trees, from the top folder of the lower tree to the bottom folder of the higher one.
for pair in platform:engine platform:game engine:game; do
    low=${pair%:*} high=${pair#*:}
    read -r -a low_order <<<"${orders[$low]}"
    read -r -a high_order <<<"${orders[$high]}"
    plant "$low/${low_order[-1]}/up_$high.h" 2 "#pragma once\n#include \"$high/${high_order[0]}/plain.h\""
done

# Ways of writing an include that hide where it points, and headers that the folder may not see.
while IFS='|' read -r file line text; do
    plant "$file" "$line" "$text"
done <<'PLANTS'
engine/core/relative.h|2|#pragma once\n#include "../../game/app/plain.h"
engine/core/beside.h|2|#pragma once\n#include "plain.h"
engine/core/dots_inside.h|2|#pragma once\n#include "engine/core/../../game/app/plain.h"
engine/core/dot_first.h|2|#pragma once\n#include "./engine/render/plain.h"
engine/core/double_slash.h|2|#pragma once\n#include "engine//render/plain.h"
engine/core/macro.h|3|#pragma once\n#define UP "game/app/plain.h"\n#include UP
engine/core/piece.inl|2|// included by a header\n#include "game/app/plain.h"
engine/core/no_extension|1|#include "game/app/plain.h"
engine/core/continued.h|2 4|#pragma once\n#include \\\n    "game/app/plain.h"\n#include "game/hud/plain.h"
engine/core/split_directive.h|2|#pragma once\n#\\\ninclude "game/app/plain.h"
engine/core/commented.h|2|#pragma once\n#/* hidden */include "game/app/plain.h"
engine/core/digraph.h|2|#pragma once\n%:include "game/app/plain.h"
engine/core/next.h|2|#pragma once\n#include_next "engine/core/plain.h"
engine/core/import.h|2|#pragma once\n#import "engine/core/plain.h"
engine/core/angled.h|2|#pragma once\n#include <game/app/plain.h>
engine/core/angled_dots.h|2|#pragma once\n#include <../game/app/plain.h>
engine/core/quoted_library.h|2|#pragma once\n#include "SDL.h"
engine/core/tests.h|2|#pragma once\n#include "tests/support/broken_contract.h"
engine/core/window.h|2|#pragma once\n#include <SDL.h>
game/base/posix.h|2|#pragma once\n#include <unistd.h>
platform/os/opengl.h|2|#pragma once\n#include <epoxy/gl.h>
engine/core/fwd_plain.h|2|#pragma once\nclass Cengine_render;
engine/core/fwd_namespace.h|2|#pragma once\nnamespace ormo { struct Cengine_anim; }
engine/core/fwd_template.h|3|#pragma once\ntemplate <typename T, typename = std::enable_if_t<(sizeof(T) < 8)>>\nclass Cengine_guiTemplate;
game/base/fwd_nested.h|3|#pragma once\nnamespace a {\nnamespace b { class Cgame_menu; class Cgame_base; }\n}
platform/print/fwd_tree.h|2|#pragma once\nclass Cengine_core;
PLANTS

output=$("$check" "$tree" 2>/dev/null) && got=0 || got=$?
[ "$got" -eq 1 ] || fail "the planted tree (exit $got, wanted 1)"
for needle in "${wanted[@]}"; do
    [[ $'\n'$output == *$'\n'"$needle"* ]] || fail "not reported: $needle"
done
reported=$(grep -c . <<<"$output" || true)
[ "$reported" -eq "${#wanted[@]}" ] || fail "$reported lines reported for ${#wanted[@]} planted:"$'\n'"$output"

# A tree with no source at all is no proof of anything.
mkdir -p "$work/empty"
"$check" "$work/empty" >/dev/null 2>&1 && fail "an empty tree passes"

[ "$failures" -eq 0 ] && echo "All ${#wanted[@]} planted offences reported; the clean tree passes."
exit $((failures > 0))
