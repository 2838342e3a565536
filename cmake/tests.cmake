# One test program for each folder tests/<tree>/<module>, and the benchmarks.
#
# A test program links the libraries that its files include, its own folder's, its tree's test support and its tree's
# main, and no library of a tree above its own: a platform test that includes the engine fails the configure. The
# tests of the data generator and of the executable sit with the game.

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

ormo_precompile(test_pch cmake/test_pch.h)

# ormo_test_support(TREE library...): the support of TREE's tests, from tests/support/<TREE>/, with its main apart.
function(ormo_test_support tree)
    file(GLOB sources CONFIGURE_DEPENDS tests/support/${tree}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    ormo_layer_library(test_support_${tree} TREE ${tree} SOURCES ${sources} USES ${ARGN} GTest::gmock PCH test_pch)
endfunction()

# The platform's main stops the platform after each test; the engine's, which the game's tests share, also
# registers the engine's kinds and shuts the engine down.
ormo_test_support(platform platform_kit platform_os)
ormo_layer_library(test_main_platform TREE platform SOURCES tests/support/platform/main.cpp
                   USES test_support_platform PCH test_pch)
ormo_test_support(engine test_support_platform engine_audio engine_core engine_render datagen_platform platform_sound
                  platform_window)
ormo_layer_library(test_main_engine TREE engine SOURCES tests/support/engine/main.cpp
                   USES test_support_engine engine_core engine_startup PCH test_pch)
ormo_test_support(game test_support_engine game_app game_base game_challenge game_hud game_physics game_save
                  game_skater game_world datagen_engine datagen_game)

file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} tests/*.cpp tests/*.h)
list(FILTER test_sources EXCLUDE REGEX "^tests/(support|fuzz)/")
foreach(source IN LISTS test_sources)
    string(REGEX MATCH "^tests/([^/]+(/[^/]+)?)/" folder ${source})
    string(REPLACE "/" "_" program test_${CMAKE_MATCH_1})
    list(APPEND test_programs ${program})
    list(APPEND ${program}_files ${source})
    if(source MATCHES "\\.cpp$")
        list(APPEND ${program}_sources ${source})
    endif()
endforeach()
list(REMOVE_DUPLICATES test_programs)

foreach(program IN LISTS test_programs)
    string(REGEX MATCH "^test_([a-z]+)_?([a-z_]*)" tree ${program})
    set(tree ${CMAKE_MATCH_1})
    set(own ${CMAKE_MATCH_1}_${CMAKE_MATCH_2})
    set(main test_main_engine)
    if(tree STREQUAL "platform")
        set(main test_main_platform)
    elseif(NOT tree IN_LIST ormo_trees)
        set(tree game)
    endif()
    ormo_included_libraries(libraries ${tree} SUPPORT ${${program}_files})
    if(TARGET ${own})
        list(APPEND libraries ${own})
    endif()
    ormo_require_below(${program} ${tree} ${libraries} ${main})
    ormo_program(${program} SOURCES ${${program}_sources} LIBRARIES ${libraries} ${main} test_pch)
    gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES LABELS ${program})
endforeach()

# The tests that take a library's own headers; the image tests make their own PNG files, deflated with the library
# under libpng.
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
target_link_libraries(test_platform_kit PRIVATE PkgConfig::ZLIB PkgConfig::SDL)
target_link_libraries(test_engine_device PRIVATE PkgConfig::SDL)
target_link_libraries(test_game_menu PRIVATE PkgConfig::SDL)

add_dependencies(test_e2e zelbrink)
# The recorded runs that the tests of the executable play, beside the programs.
file(GLOB e2e_data CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/tests/e2e/data tests/e2e/data/*.edp)
foreach(file IN LISTS e2e_data)
    configure_file(tests/e2e/data/${file} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/test_data/${file} COPYONLY)
endforeach()

file(GLOB bench_sources CONFIGURE_DEPENDS bench/*.cpp)
file(GLOB bench_headers CONFIGURE_DEPENDS bench/*.h)
if(bench_sources AND NOT ORMO_SANITIZE)
    # The libraries that the benchmark measures against (and SDL's blitter, which the platform keeps to itself);
    # nothing else links them. The tests' headers it takes are header-only, so it links none of the tests' support.
    pkg_check_modules(YARDSTICKS REQUIRED IMPORTED_TARGET pixman-1 bullet)
    ormo_included_libraries(bench_libraries game ${bench_sources} ${bench_headers})
    ormo_program(bench SOURCES ${bench_sources} LIBRARIES ${bench_libraries} benchmark::benchmark PkgConfig::YARDSTICKS
                 PkgConfig::SDL pch)
endif()

# The layers check of the real tree parses every file of the trees and their tests again, a minute or two on 8 cores;
# ./test.sh runs it after the release build's tests, as CI does. Its own test, on a small project, is quick.
add_test(NAME Layers.AnIncludeUpTheOrderFails COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/check_layers_test.sh)
set_tests_properties(Layers.AnIncludeUpTheOrderFails PROPERTIES LABELS tools TIMEOUT 300)

# The list of the functions whose answer can't vary reads every unit of the trees again (about five minutes of
# processor), so ./test.sh runs it on the release build after the layers check; its own test, on a small project, is
# quick.
add_test(NAME ConstantAnswers.OneOutsideTheKeptListFails
         COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/constant_answers_test.sh)
set_tests_properties(ConstantAnswers.OneOutsideTheKeptListFails PROPERTIES LABELS tools TIMEOUT 300)

# An answer that reports a failure can't be dropped: the unit compiles as it stands, and with each drop the compiler
# refuses it, naming the function whose answer was dropped.
set(dropped_answer_compile ${CMAKE_CXX_COMPILER} -std=c++20 -Wall -Werror -fsyntax-only -I${CMAKE_SOURCE_DIR})
set(dropped_answer_unit ${CMAKE_SOURCE_DIR}/tests/support/dropped_answer.cpp)
add_test(NAME DroppedAnswers.AUnitThatTakesThemCompiles COMMAND ${dropped_answer_compile} ${dropped_answer_unit})
set(dropped_answers ReplaceFileNamed "ormo::ParseXmlFile" "zb_skateboarding::ParseXmlFile" "CTcpStream::Create")
set(drop 0)
foreach(function IN LISTS dropped_answers)
    math(EXPR drop "${drop} + 1")
    string(REPLACE "::" "_" name "${function}")
    add_test(NAME DroppedAnswers.Dropping_${name}_DoesNotCompile
             COMMAND ${dropped_answer_compile} -DDROP=${drop} ${dropped_answer_unit})
    set_tests_properties(DroppedAnswers.Dropping_${name}_DoesNotCompile PROPERTIES
                         PASS_REGULAR_EXPRESSION "ignoring return value of [^\n]*${function}\\(")
endforeach()

# A name that the code asks of the data comes from its kind's table, which the start-up check walks: the unit compiles
# as it stands, and with a name outside a table the compiler refuses it.
set(code_names_unit ${CMAKE_SOURCE_DIR}/tests/support/code_names.cpp)
add_test(NAME CodeNames.NamesOfTheirTablesCompile COMMAND ${dropped_answer_compile} ${code_names_unit})
set(outside 0)
foreach(kind IN ITEMS GameSound MenuSound GameEffect)
    math(EXPR outside "${outside} + 1")
    add_test(NAME CodeNames.A${kind}OutsideItsTableDoesNotCompile
             COMMAND ${dropped_answer_compile} -DOUTSIDE=${outside} ${code_names_unit})
    set_tests_properties(CodeNames.A${kind}OutsideItsTableDoesNotCompile PROPERTIES
                         PASS_REGULAR_EXPRESSION "ANameOutsideItsTable")
endforeach()
