#!/usr/bin/env bash
# Usage: scripts/check_layers.sh [--build DIR] [ROOT]. Fails, one `file:line: reason` for each offence, when something
# points up the layers: game -> engine -> platform, inside each of them its folders in the order below, and only the
# platform seeing the system's and the window's libraries (and of the platform, only kit/gl seeing OpenGL). ROOT
# defaults to the checkout that holds the script.
#
# It judges what the build saw, not how the text is spelled. DIR is a configured and built Ninja tree of ROOT; without
# it, ROOT is configured with the release settings into ROOT/build/layers and only the trees' objects and the folders'
# archives are built there. Every compile command is Ninja's own, whatever a target's EXPORT_COMPILE_COMMANDS.
# - Every include as clang resolves it with each command, by its real path: through a symlink, an include folder added
#   in CMake, a forced `-include` (held against the source file's first line), a relay through a file outside the
#   trees, or `__has_include` (spelled or through a macro). A file of a folder includes only its own folder, the
#   folders below it and the lower trees. A file that no unit includes is read with the command of a unit of its
#   folder. The tests of a tree (tests/<tree>/, tests/support/<tree>/) include nothing of a higher tree.
# - What the build's compiler compiled, where clang would read otherwise: where the headers that the compiler told
#   Ninja it read hold one of the trees that clang's reading did not, or a header of the system that a file of the
#   trees spells, the unit is preprocessed by the build's compiler and each include that it made is judged. Where a
#   file that a unit reads holds a conditional that the two compilers may answer apart (a macro that they predefine
#   apart, as `__clang__` or `__GNUC__`, a `__has_builtin` or the like, a macro of the system's headers, or one of
#   the trees' own that stands on one of those), the unit is preprocessed too, and clang reads it again with each of
#   those conditionals answered as the build's compiler answered it, so that what it defines and names is judged below.
# - No symlink inside the trees, no file but its CMakeLists.txt at a tree's root, and every folder has its place in the
#   order.
# - Every class, struct, union or enum that a file names (declared without its body, a friend, an alias, a
#   parameter, a template argument, a reference of any kind) by its name with its namespaces: where every definition
#   of that name in the trees lies above the naming folder, it is an offence; and no name is defined in two folders,
#   nor a function with its body or a variable by the name that the linker sees (a weak one aside).
# - Every function and variable that a folder's objects leave undefined and that a folder of the trees defines is
#   defined in that folder or below, and none that a folder defines weakly is defined in full only above it. Lines that
#   `#line` moved are told where they stand. Where CMake's file API describes libraries named <tree>_<folder>, each
#   holds only its folder's sources, in what CMake gave it and in every member of its archive (an object library,
#   `$<TARGET_OBJECTS:...>`), links only folder libraries below it, finds those symbols in its own link closure, and is
#   linked only by what depends on it (not by its file, `-l` or a generator expression); a test program links nothing
#   of a higher tree; no linker option (`--wrap`, `--defsym`) hands a call to a symbol that only a folder above its
#   writer defines; no precompiled header reads above its target; no target of the order is built as unity sources.
#   The links (`link_libraries` among them, for every target made after it) and options are read from a traced
#   configure of the build's cache (DIR/layers_trace), so that each is told once, at the line of the call that wrote
#   it, naming who links what: the innermost line of a listfile (a CMakeLists.txt or a file that one includes), not of
#   a function's body.
# - A translation unit that clang cannot parse is an offence itself, so that a broken parse never passes.
set -euo pipefail

build=
while [ $# -gt 0 ]; do
    case $1 in
    --build)
        [ $# -ge 2 ] || { echo "check_layers.sh: --build needs a folder" >&2; exit 2; }
        build=$2
        shift 2
        ;;
    -*)
        echo "check_layers.sh: unknown option $1" >&2
        exit 2
        ;;
    *) break ;;
    esac
done
root=$(cd "${1:-$(dirname "$0")/..}" && pwd -P)

# The trees from the bottom up, each followed by its folders from the bottom up. ARCHITECTURE.md says what each holds.
layers="
platform os window kit sound movie net print
engine core blit input resource render text anim collision audio formats scene components gui startup
game base audio physics save speech skater world challenge hud menu app
"
# Headers that only the platform includes, and those that only its OpenGL folder does, named from their include folder.
system_headers='SDL|GL/|epoxy/|libav|libsw|malloc\.h|unistd\.h|fcntl\.h|dirent\.h|pthread\.h|dlfcn\.h|execinfo\.h|poll\.h|signal\.h|sys/|netinet/|arpa/|netdb\.h'
opengl_headers='GL/|epoxy/'
opengl_folder=platform/kit/gl

if [ -z "$build" ]; then
    build=$root/build/layers
    mkdir -p "$build/.cmake/api/v1/query"
    touch "$build/.cmake/api/v1/query/codemodel-v2"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -g1 -DNDEBUG" \
        >"$build/configure.log" 2>&1 || { cat "$build/configure.log" >&2; echo "check_layers.sh: $root does not configure" >&2; exit 1; }
    build_libraries=1
else
    [ -d "$build" ] || { echo "check_layers.sh: no build folder $build" >&2; exit 2; }
    build=$(cd "$build" && pwd -P)
    # The file API answers at the next configure; ask once, so that a build that never had it gets it.
    if [ ! -d "$build/.cmake/api/v1/reply" ]; then
        mkdir -p "$build/.cmake/api/v1/query"
        touch "$build/.cmake/api/v1/query/codemodel-v2"
        cmake "$build" >/dev/null || { echo "check_layers.sh: $build does not configure again" >&2; exit 1; }
    fi
    build_libraries=0
fi
[ -f "$build/build.ninja" ] || { echo "check_layers.sh: $build is no Ninja build" >&2; exit 1; }

exec /usr/bin/python3 "$(dirname "$0")/check_layers.py" "$root" "$build" "$build_libraries" "$layers" "$system_headers" \
    "$opengl_headers" "$opengl_folder"
