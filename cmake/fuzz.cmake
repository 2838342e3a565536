# One libFuzzer program for each file tests/fuzz/<reader>.cpp, built by the target "fuzz". scripts/fuzz.sh runs them.
# Each links the libraries that it includes, so that only the readers of the game's own files wait for the game.

file(GLOB fuzz_sources CONFIGURE_DEPENDS tests/fuzz/*.cpp)
list(FILTER fuzz_sources EXCLUDE REGEX "/fuzz_support\\.cpp$")
add_library(fuzz_support STATIC tests/fuzz/fuzz_support.cpp)
ormo_included_libraries(support_libraries game tests/fuzz/fuzz_support.cpp tests/fuzz/fuzz_support.h)
target_link_libraries(fuzz_support PUBLIC ${support_libraries} pch)

add_custom_target(fuzz)
foreach(source IN LISTS fuzz_sources)
    get_filename_component(reader ${source} NAME_WE)
    add_executable(fuzz_${reader} ${source})
    ormo_included_libraries(libraries game ${source})
    target_link_libraries(fuzz_${reader} PRIVATE fuzz_support ${libraries} sanitizer_hooks -fsanitize=fuzzer)
    add_dependencies(fuzz fuzz_${reader})
endforeach()
