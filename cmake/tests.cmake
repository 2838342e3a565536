# One test program for each folder tests/<layer>/<module>, and the benchmarks.

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

ormo_precompile(test_pch cmake/test_pch.h)

file(GLOB support_sources CONFIGURE_DEPENDS tests/support/*.cpp)
add_library(test_support STATIC ${support_sources})
get_property(every_library GLOBAL PROPERTY ORMO_LAYERED_LIBRARIES)
target_link_libraries(test_support PUBLIC ${every_library} GTest::gmock test_pch)

file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} tests/*.cpp)
list(FILTER test_sources EXCLUDE REGEX "^tests/(support|fuzz)/")
foreach(source IN LISTS test_sources)
    string(REGEX MATCH "^tests/([^/]+(/[^/]+)?)/" folder ${source})
    string(REPLACE "/" "_" program test_${CMAKE_MATCH_1})
    list(APPEND test_programs ${program})
    list(APPEND ${program}_sources ${source})
endforeach()
list(REMOVE_DUPLICATES test_programs)

foreach(program IN LISTS test_programs)
    ormo_program(${program} SOURCES ${${program}_sources} LIBRARIES test_support)
    gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES LABELS ${program})
endforeach()

# The image tests make their own PNG files, deflated with the library under libpng.
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
target_link_libraries(test_platform_kit PRIVATE PkgConfig::ZLIB)

add_dependencies(test_e2e zelbrink)
# The recorded runs that the tests of the executable play, beside the programs.
file(GLOB e2e_data CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/tests/e2e/data tests/e2e/data/*.edp)
foreach(file IN LISTS e2e_data)
    configure_file(tests/e2e/data/${file} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/test_data/${file} COPYONLY)
endforeach()

file(GLOB bench_sources CONFIGURE_DEPENDS bench/*.cpp)
if(bench_sources AND NOT ORMO_SANITIZE)
    # The libraries that the benchmark measures against; nothing else links them.
    pkg_check_modules(YARDSTICKS REQUIRED IMPORTED_TARGET pixman-1 bullet)
    ormo_program(bench SOURCES ${bench_sources} LIBRARIES ${every_library} benchmark::benchmark PkgConfig::YARDSTICKS pch)
endif()

add_test(NAME Layers.NoIncludePointsUp COMMAND ${CMAKE_SOURCE_DIR}/scripts/check_layers.sh)
set_tests_properties(Layers.NoIncludePointsUp PROPERTIES LABELS tools)
add_test(NAME Layers.AnIncludeUpTheOrderFails COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/check_layers_test.sh)
set_tests_properties(Layers.AnIncludeUpTheOrderFails PROPERTIES LABELS tools)
