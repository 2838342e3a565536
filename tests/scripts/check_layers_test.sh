#!/usr/bin/env bash
# Usage: tests/scripts/check_layers_test.sh. Runs scripts/check_layers.sh on a small synthetic project: a few folders of
# each tree, each compiled into a static library of its own that links the folders below it, as the build does. A
# synthetic project keeps the test fast. Every folder defines a class and a function and uses those of the folders below
# it, and look-alikes of offences that the compiler takes for something else stand beside them: an include under `#if
# 0`, in a raw string and in comments, a class of the same name in another namespace, a forward declaration of a class
# defined below, a class laid out in one folder apart for each compiler, an inline function of a header that two
# folders include, a tree's own CMakeLists.txt. Then every offence below is planted at once, each in a file of its own,
# and the set of `file:line:` reported must be exactly the planted one: includes through a symlinked header or folder,
# relays through a tree's root, an include folder and a forced include added in CMake, `__has_include`, a higher class
# named in each form that declares it, a class of a higher folder hidden behind a namesake, a call of a higher folder's
# function through a prototype, a library that links a higher one, and the libraries of the platform outside it; a
# weak function that a higher folder defines in full, a source outside the trees in a folder's library, a link by a
# library's file or a generator expression, `__has_include` in a header, a header that no source includes, and a test
# that includes above what its program may link.
set -euo pipefail
source "$(dirname "$0")/scratch_project.sh" check_layers.sh
wanted=()  # "file:line:" of each planted offence

# put FILE TEXT: writes TEXT (with escapes) as FILE under the tree.
put() {
    mkdir -p "$(dirname "$tree/$1")"
    printf '%b\n' "$2" >"$tree/$1"
}

# plant FILE LINES TEXT: as put, and LINES are where the reports must point.
plant() {
    put "$1" "$3"
    local line
    for line in $2; do
        wanted+=("$1:$line:")
    done
}

# The folders, from the bottom up; each defines a class and a function, and calls the one of the folder below it.
folders=(platform/os platform/kit engine/core engine/resource engine/render engine/startup game/base game/skater
    game/app)
previous=
for folder in "${folders[@]}"; do
    name=${folder//\//_}
    include=
    call=
    if [ -n "$previous" ]; then
        include="#include \"$previous/plain.h\""
        call="Call_${previous//\//_}();"
    fi
    put "$folder/plain.h" "#pragma once\nnamespace layer {\nstruct C_$name { int value = 0; };\nvoid Call_$name();\n}"
    put "$folder/plain.cpp" "#include \"$folder/plain.h\"\n$include\nnamespace layer {\nvoid Call_$name() { $call }\n}"
    previous=$folder
done
# The names that the issue's forms reach for, each defined once.
put game/skater/player_skater.h '#pragma once\nnamespace zb_skateboarding {\nclass CPlayerSkater { public: int speed = 0; };\n}'
put game/skater/player_skater.cpp '#include "game/skater/player_skater.h"\nzb_skateboarding::CPlayerSkater skater;'
put platform/kit/atomic.h '#pragma once\nnamespace kit {\nclass CAtomic { public: int id = 0; };\n}'
put platform/kit/atomic.cpp '#include "platform/kit/atomic.h"\nkit::CAtomic kit_atomic;'
put engine/render/atomic.h '#pragma once\nnamespace ormo {\nclass CAtomic { public: int id = 0; };\n}'
put engine/render/atomic.cpp '#include "engine/render/atomic.h"\normo::CAtomic ormo_atomic;'
put engine/startup/engine_kinds.cpp 'void RegisterEngineKinds() {}'
put game/base/lent.h '#pragma once\nnamespace zb_skateboarding {\nstruct CLent { template <class T> T* Find(int) const { return nullptr; } };\nCLent& Env();\n}'
put game/base/lent.cpp '#include "game/base/lent.h"\nnamespace zb_skateboarding {\nCLent& Env() { static CLent lent; return lent; }\n}'
put platform/kit/gl/draw.cpp '#include <epoxy/gl.h>\n#include <SDL.h>\n#include <unistd.h>\nint Draw() { return GL_TRIANGLES; }'
put platform/os/posix.cpp '#include <unistd.h>\n#include <sys/types.h>\nint Pid() { return getpid(); }'

# The project: each folder's sources into objects, linking the folders below it.
cat >"$tree/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
set(folders ${folders[*]})
project(layers LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
find_package(PkgConfig REQUIRED)
pkg_check_modules(WINDOW REQUIRED IMPORTED_TARGET sdl2 epoxy)
include_directories(\${CMAKE_SOURCE_DIR})
foreach(folder IN LISTS folders)
    string(REPLACE "/" "_" name \${folder})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS \${folder}/*.cpp)
    add_library(\${name} STATIC \${sources})
    target_link_libraries(\${name} PRIVATE \${below} PkgConfig::WINDOW)
    list(APPEND below \${name})
endforeach()
# Two folders that link nothing, and a test program of each of two folders.
add_library(game_menu STATIC game/menu/plain.cpp)
add_library(game_hud STATIC game/hud/plain.cpp)
foreach(folder IN ITEMS platform/os engine/resource)
    string(REPLACE "/" "_" name \${folder})
    file(GLOB sources CONFIGURE_DEPENDS tests/\${folder}/*.cpp)
    add_executable(test_\${name} \${sources})
    target_link_libraries(test_\${name} PRIVATE \${name})
endforeach()
include(cmake/link.cmake)
CMAKE
put cmake/link.cmake 'function(link_to name)\n    target_link_libraries(${name} PRIVATE ${ARGN})\nendfunction()'
put game/menu/plain.cpp 'int Menu() { return 1; }'
put game/hud/plain.cpp 'int Hud() { return 1; }'
put tests/platform/os/os_test.cpp '#include "platform/os/plain.h"\n#include "tests/support/platform/probe.h"\nint main() { return 0; }'
put tests/support/platform/probe.h '#pragma once'
put tests/engine/resource/resource_test.cpp '#include <platform/kit/plain.h>\n#include "engine/resource/plain.h"\nint main() { return 0; }'

# Look-alikes, which must pass.
put engine/core/alike_if0.cpp '#if 0\n#include "game/app/plain.h"\n#endif\nint alike_if0;'
put engine/core/alike_raw.cpp 'const char* alike_raw = R"(\n#include "game/app/plain.h"\n)";'
put engine/core/alike_comment.cpp '// #include "game/app/plain.h"\n/*\n#include "game/app/plain.h"\n*/\nint alike_comment;'
put engine/core/alike_namesake.cpp 'namespace kit { class CAtomic; }\nnamespace mine { struct CPlayerSkater { int speed = 0; }; }\nint Speed(mine::CPlayerSkater& skater) { return skater.speed; }\nkit::CAtomic* alike_below;'
put game/app/alike_below.cpp 'namespace ormo { class CAtomic; }\nnamespace zb_skateboarding { class CPlayerSkater; }\normo::CAtomic* alike_atomic;\nvoid RegisterEngineKinds();\nvoid StartApp() { RegisterEngineKinds(); }'
put engine/CMakeLists.txt '# The tree declares its folders here, which is no source of any.'
put engine/core/alike_unread.h '#pragma once\n#include "engine/core/plain.h"'
put game/app/alike_weak.cpp '__attribute__((weak)) int Spare() { return 1; }'
put engine/core/spare.cpp 'int Spare() { return 2; }'
put engine/core/alike_anonymous.cpp 'namespace {\nstruct CLocal { int a = 0; };\n}\nint AlikeCore() { struct CInside { int b = 1; }; return CLocal{}.a + CInside{}.b; }'
put game/app/alike_anonymous.cpp 'namespace {\nstruct CLocal { float a = 0; };\n}\nint AlikeApp() { struct CInside { float b = 1; }; return int(CLocal{}.a + CInside{}.b); }'
put engine/core/alike_gcc_only.cpp '#ifndef __clang__\n#include "engine/core/plain.h"\n#line 300 "alike.cpp"\n#endif\n#define BELOW "platform/kit/plain.h"\n#if __has_include(BELOW)\nint alike_gcc_only;\n#endif'
put engine/core/alike_thread.cpp '#include <mutex>\n#include <thread>\nstd::mutex alike_mutex;'
put engine/core/alike_compilers.cpp '#ifdef __clang__\nstruct CBuilt { int by_clang; };\n#else\nstruct CBuilt { long by_gcc; };\n#endif\nCBuilt built;\nconst char* alike_text = R"(\n#ifndef __clang__\n)";'
put engine/core/alike_inline.h '#pragma once\ninline int AlikeInline() { return 1; }'
put engine/core/alike_inline.cpp '#include "engine/core/alike_inline.h"\nint AlikeCoreInline() { return AlikeInline(); }'
put game/app/alike_inline.cpp '#include "engine/core/alike_inline.h"\nint AlikeAppInline() { return AlikeInline(); }'
put engine/core/alike_has.cpp '#if __has_include("engine/core/plain.h") && __has_include(<vector>)\nint alike_has;\n#endif'

output=$("$check" "$tree" 2>&1) && got=0 || got=$?
[ "$got" -eq 0 ] || fail "the clean project (exit $got):"$'\n'"$output"

# The includes that the compiler resolves up the order.
ln -s ../app/plain.h "$tree/game/base/linked.h"
wanted+=("game/base/linked.h:1:")
plant game/base/through_linked_header.cpp 2 '// a header linked into a lower folder\n#include "game/base/linked.h"'
ln -s ../app "$tree/game/base/x"
wanted+=("game/base/x:1:")
plant game/base/through_linked_folder.cpp 1 '#include "game/base/x/plain.h"'
plant game/relay.h "1 2" '#pragma once\n#include "game/app/plain.h"'
put game/base/through_root.cpp '#include "game/relay.h"'
plant engine/relay.h "1 2" '#pragma once\n#include "engine/startup/plain.h"'
put engine/core/through_root.cpp '#include "engine/relay.h"'
put game/app/extra/engine/core/x.h '#pragma once\nint extra_folder;'
plant engine/render/through_include_folder.cpp 2 '// the folder that CMake adds holds a header of game/app\n#include "engine/core/x.h"'
plant engine/core/forced.cpp 1 'int forced;'
plant engine/core/has_include.cpp 2 '// asks of a higher folder\n#if __has_include("game/app/plain.h")\nint has_include;\n#endif'
plant game/base/window.cpp 1 '#include <SDL.h>'
plant engine/core/posix.cpp 2 '#include <vector>\n#include <unistd.h>'
plant platform/os/opengl.cpp 1 '#include <epoxy/gl.h>'
plant engine/core/by_macro.cpp 2 '#define UP "game/app/plain.h"\n#include UP'
plant engine/core/by_parent.cpp 1 '#include "../../game/app/plain.h"'
plant game/base/has_include.h 2 '#pragma once\n#if __has_include("game/app/plain.h")\n#define HAS_APP 1\n#endif'
put game/base/has_include.cpp '#include "game/base/has_include.h"'
plant engine/core/unread.h 3 '#pragma once\n// a header that no source includes\n#include "game/app/plain.h"'
plant tests/platform/os/up_test.cpp 2 '// a test that reaches above what its program links\n#include <game/base/plain.h>'
plant tests/platform/os/support_up_test.cpp 1 '#include "tests/support/engine/probe.h"'
put tests/support/engine/probe.h '#pragma once'

# A higher class named in each form that declares or uses it.
plant game/base/name_friend.cpp 3 'namespace zb_skateboarding {\nclass CBuddy {\n    friend class CPlayerSkater;\n};\n}'
plant game/base/name_using.cpp 2 'namespace zb_skateboarding {\nusing CSkater = class CPlayerSkater;\n}'
plant game/base/name_typedef.cpp 2 'namespace zb_skateboarding {\ntypedef class CPlayerSkater CSkater;\n}'
plant game/base/name_parameter.cpp 2 'namespace zb_skateboarding {\nvoid Push(class CPlayerSkater* skater);\n}'
plant game/base/name_template_argument.cpp 4 '#include "game/base/lent.h"\nnamespace zb_skateboarding {\nbool Seen() {\n    return Env().Find<class CPlayerSkater>(0) != nullptr;\n}\n}'
plant game/base/name_attribute.cpp 2 'namespace zb_skateboarding {\nclass __attribute__((visibility("default"))) CPlayerSkater;\n}'
plant game/base/name_digits.cpp 2 "namespace zb_skateboarding {\nconstexpr int kMany = 1'000; class CPlayerSkater;\n}"
plant game/base/name_template.cpp 3 'namespace zb_skateboarding {\ntemplate <class T>\nstruct CHolder { void Hold(class CPlayerSkater*, T); };\n}'
plant game/base/name_decoy.cpp 2 'namespace decoy { struct CPlayerSkater {}; }\nnamespace zb_skateboarding { class CPlayerSkater; }'
plant engine/resource/name_namespace.cpp 1 'namespace ormo { class CAtomic; }'
plant platform/os/name_tree.cpp 1 'namespace layer { struct C_engine_core; }\nint name_tree;'

# Functions and variables of a higher folder, through a prototype, and a library that links a higher one; a weak
# function that a higher folder defines in full, an inline function that a higher folder defines otherwise, and a
# variable defined in two folders.
plant engine/core/prototype.cpp 3 'void RegisterEngineKinds();\nvoid Start() {\n    RegisterEngineKinds();\n}'
plant engine/core/variable.cpp 2 'namespace layer { extern int game_value; }\nint Read() { return layer::game_value; }'
put game/app/value.cpp 'namespace layer { int game_value = 1; }'
plant engine/core/extern_c.cpp 3 'extern "C" void GameHook();\nvoid CallHook() {\n    GameHook();\n}'
put game/app/hook.cpp 'extern "C" void GameHook() {}'
put game/app/stray.cpp 'int Stray() { return 1; }'
plant engine/core/weak.cpp 1 '__attribute__((weak)) int Tuned() { return 1; }\nint Tuning() { return Tuned(); }'
plant engine/resource/twice.cpp 1 'inline int Twice(int value) { return value * 2; }\nint ResourceTwice() { return Twice(1); }'
put game/app/twice.cpp 'inline int Twice(int value) { return value + value; }\nint AppTwice() { return Twice(2); }'
plant engine/render/value.cpp 1 'namespace layer { int game_value = 2; }'
put game/app/tuned.cpp 'int Tuned() { return 2; }'
put tools/outside.cpp 'namespace layer { void Call_game_app(); }\nvoid Outside() { layer::Call_game_app(); }'


# An include folder and a forced include added in CMake, and a library that links a higher one.
cat >>"$tree/CMakeLists.txt" <<'CMAKE'
target_include_directories(engine_render PRIVATE ${CMAKE_SOURCE_DIR}/game/app/extra)
set_source_files_properties(engine/core/forced.cpp PROPERTIES COMPILE_OPTIONS "-include;game/app/plain.h")
target_link_libraries(engine_core PRIVATE engine_startup)
target_sources(engine_core PRIVATE game/app/stray.cpp)
target_sources(engine_core PRIVATE tools/outside.cpp)
target_link_libraries(engine_resource PRIVATE $<TARGET_FILE:game_menu>)
link_to(engine_resource $<1:game_hud>)
CMAKE
lines=$(wc -l <"$tree/CMakeLists.txt")
# A link up the order that makes a circle, a source of another folder and one from outside the trees, a link by a
# library's file and one by a generator expression through a CMake module's function, each once, at the line that
# wrote it.
for back in 4 3 2 1 0; do
    wanted+=("CMakeLists.txt:$((lines - back)):")
done

# What only the build's own record shows, each in a lower folder reaching a higher one: a part that g++ compiles and
# clang skips (moved by `#line`, a system header, and in a test written `# include`), a second layout of a higher
# folder's class and a higher class named, each under a conditional that the two compilers answer apart (spelled in
# five ways, one through a macro of our own, one in a header), a call under one, a folder whose commands are left
# out of compile_commands.json, a second layout of a higher folder's class, `__has_include` through a macro, and calls
# told by debug lines that `#line` moves or renames; then, at the CMake line that wrote each: objects from outside the
# trees by an object library and by `$<TARGET_OBJECTS:...>`, linker options that hand a call to a higher folder (of a
# library, and of every target of a tree's folder), `-L -l` in a test's link written in an included file, a higher
# header precompiled, a link up written in the top CMakeLists.txt, unity sources, and a link for every target made
# after it (`link_libraries`).
# plants: file, the lines that must be told, text.
plants=(
    engine/core/gcc_only.cpp "3 4" '#ifndef __clang__\n#line 900\n#include "game/app/plain.h"\nint gcc_only = sizeof(layer::C_game_app);\n#endif'
    engine/core/gcc_layout.cpp 3 '#ifndef __clang__\nnamespace layer {\nstruct C_engine_startup { long other = 0; };\n}\nlayer::C_engine_startup gcc_layout;\n#endif'
    platform/os/gnuc_layout.cpp 3 '#if !defined(__clang__)\nnamespace layer {\nstruct C_game_skater { char other; };\n}\n#endif'
    engine/resource/version_name.cpp 2 '#if __GNUC__ > 4\nnamespace zb_skateboarding { class CPlayerSkater; }\n#endif'
    engine/render/else_name.cpp 4 '#if __clang__\nint else_name;\n#else\nnamespace layer { struct C_game_base; }\nint else_name = 0;\n#endif'
    engine/startup/macro_name.cpp 3 '#define BUILT_BY_CLANG __clang__\n#if !BUILT_BY_CLANG\nnamespace layer { struct C_game_app; }\n#endif'
    engine/startup/gcc_header.h 4 '#pragma once\n#ifdef __clang__\n#else\nnamespace zb_skateboarding { class CPlayerSkater; }\n#endif'
    engine/render/gcc_call.cpp 3 '#ifndef __clang__\nvoid RegisterEngineKinds();\nvoid GccCall() { RegisterEngineKinds(); }\n#endif'
    engine/core/gcc_only_posix.cpp 2 '#ifndef __clang__\n#include <unistd.h>\n#endif\nint gcc_only_posix;'
    tests/platform/os/gcc_only_test.cpp 2 '#ifndef __clang__\n# include "game/base/plain.h"\n#endif'
    platform/kit/unlisted.cpp 3 'namespace layer { void Call_game_skater(); }\nvoid Unlisted() {\n    layer::Call_game_skater();\n}'
    engine/core/sprite.cpp 2 'namespace zb_skateboarding {\nstruct Sprite { float width = 0, height = 0; };\n}\nzb_skateboarding::Sprite engine_sprite;'
    engine/core/has_macro.cpp 2 '#define UP_HEADER "game/app/plain.h"\n#if __has_include(UP_HEADER)\nint has_macro;\n#endif'
    engine/core/moved.cpp 4 'void RegisterEngineKinds();\n#line 500\nvoid Moved() {\n    RegisterEngineKinds();\n}'
    engine/core/renamed.cpp 4 'void RegisterEngineKinds();\n#line 40 "elsewhere.cpp"\nvoid Renamed() {\n    RegisterEngineKinds();\n}'
)
for ((i = 0; i < ${#plants[@]}; i += 3)); do
    plant "${plants[i]}" "${plants[i + 1]}" "${plants[i + 2]}"
done
put engine/startup/gcc_header.cpp '#include "engine/startup/gcc_header.h"'
put game/app/sprite.h '#pragma once\nnamespace zb_skateboarding {\nstruct Sprite { int width = 0; };\n}'
put game/app/sprite.cpp '#include "game/app/sprite.h"\nzb_skateboarding::Sprite game_sprite;'
# A header outside the trees that the build forces on a unit, with a precompiled form of g++'s beside it.
put tools/prelude.h '#include <cstddef>'
g++ -std=c++20 -x c++-header "$tree/tools/prelude.h" -o "$tree/tools/prelude.h.gch"
put tools/outside_object.cpp 'int OutsideObject() { return 1; }'
put tools/outside_listed.cpp 'int OutsideListed() { return 1; }'
plant cmake/test_links.cmake 1 'target_link_libraries(test_platform_os PRIVATE -L${CMAKE_BINARY_DIR} -lgame_hud)'
plant platform/CMakeLists.txt 2 '# The platform links with its own options.\nadd_link_options(-Wl,--defsym=KitTick=GameTick)'
put game/app/tick.cpp 'extern "C" void GameTick() {}'
put engine/core/blit.cpp 'extern "C" void CoreBlit() {}'
put game/app/wrap.cpp 'extern "C" void __wrap_CoreBlit() {}'
cmake_plants=(
    'set_target_properties(platform_kit PROPERTIES EXPORT_COMPILE_COMMANDS OFF)' ''
    'set_source_files_properties(engine/core/gcc_layout.cpp PROPERTIES COMPILE_OPTIONS "-include;${CMAKE_SOURCE_DIR}/tools/prelude.h")' ''
    'add_library(outside_objects OBJECT tools/outside_object.cpp)' ''
    'target_link_libraries(engine_core PRIVATE outside_objects)' told
    'add_library(outside_listed OBJECT tools/outside_listed.cpp)' ''
    'target_sources(engine_resource PRIVATE $<TARGET_OBJECTS:outside_listed>)' told
    'target_link_options(engine_render INTERFACE "LINKER:--wrap=CoreBlit")' told
    'add_subdirectory(platform)' ''
    'include(cmake/test_links.cmake)' ''
    'target_precompile_headers(engine_startup PRIVATE game/app/plain.h)' told
    'target_link_libraries(engine_render PRIVATE game_base)' told
    'set_target_properties(game_skater PROPERTIES UNITY_BUILD ON)' told
    'link_libraries(game_hud)' told
    'add_executable(test_platform_late tests/platform/os/os_test.cpp)' ''
)
for ((i = 0; i < ${#cmake_plants[@]}; i += 2)); do
    echo "${cmake_plants[i]}" >>"$tree/CMakeLists.txt"
    [ -z "${cmake_plants[i + 1]}" ] || wanted+=("CMakeLists.txt:$(wc -l <"$tree/CMakeLists.txt"):")
done

output=$("$check" "$tree" 2>/dev/null) && got=0 || got=$?
[ "$got" -eq 1 ] || fail "the planted project (exit $got, wanted 1)"
reported=$(sed -n 's/^\([^:]*:[0-9]*:\).*/\1/p' <<<"$output" | sort -u)
expected=$(printf '%s\n' "${wanted[@]}" | sort -u)
if [ "$reported" != "$expected" ]; then
    fail "reported and planted differ (< reported, > planted):"$'\n'"$(diff <(echo "$reported") <(echo "$expected") | grep '^[<>]')"$'\n'"$output"
fi

# A project with no source of the trees is no proof of anything.
mkdir -p "$work/empty"
printf 'cmake_minimum_required(VERSION 3.25)\nproject(empty LANGUAGES CXX)\nset(CMAKE_EXPORT_COMPILE_COMMANDS ON)\n' \
    >"$work/empty/CMakeLists.txt"
"$check" "$work/empty" >/dev/null 2>&1 && fail "an empty project passes"

[ "$failures" -eq 0 ] && echo "All ${#wanted[@]} planted offences reported at their lines; the clean project passes."
exit $((failures > 0))
