# One libFuzzer program for each file tests/fuzz/<reader>.cpp, built by the target "fuzz". scripts/fuzz.sh runs them.

file(GLOB fuzz_sources CONFIGURE_DEPENDS tests/fuzz/*.cpp)
list(FILTER fuzz_sources EXCLUDE REGEX "/fuzz_support\\.cpp$")
add_library(fuzz_support STATIC tests/fuzz/fuzz_support.cpp)
get_property(every_library GLOBAL PROPERTY ORMO_LAYERED_LIBRARIES)
target_link_libraries(fuzz_support PUBLIC ${every_library} pch)

add_custom_target(fuzz)
foreach(source IN LISTS fuzz_sources)
    get_filename_component(reader ${source} NAME_WE)
    add_executable(fuzz_${reader} ${source})
    # Only the readers of the game's own files wait for the game's library.
    file(STRINGS ${source} game_includes REGEX "^#include \"game/")
    target_link_libraries(fuzz_${reader} PRIVATE fuzz_support $<$<BOOL:${game_includes}>:game> sanitizer_hooks
                                                 -fsanitize=fuzzer)
    add_dependencies(fuzz fuzz_${reader})
endforeach()
