# Compiler, linker and cache settings that every target shares.

option(ORMO_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(ORMO_TSAN "Build with the thread sanitizer, which can't be combined with ORMO_SANITIZE" OFF)
option(ORMO_FUZZ "Build the fuzz targets of tests/fuzz with clang's libFuzzer, and nothing else of the tests" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# No contraction: a recorded run must compute the same floats on every build.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 reports these falsely inside std::string and std::vector once it has inlined them.
    add_compile_options(-Wno-restrict -Wno-stringop-overread -Wno-array-bounds -Wno-stringop-overflow)
else()
    # Pragmas that silence those g++ warnings name groups that clang doesn't have.
    add_compile_options(-Wno-unknown-warning-option)
endif()

if(ORMO_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # The flow analysis behind this warning is unreliable on instrumented code; the release build keeps it.
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
    add_link_options(${sanitizers})
endif()
if(ORMO_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # As for the other sanitizers.
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
    add_link_options(-fsanitize=thread)
endif()
if(ORMO_FUZZ)
    # Every library is instrumented for coverage; only the fuzz targets link the fuzzer's own main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let several checkouts share one cache; the sloppiness is what precompiled headers need.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Thin archives: changing one file doesn't copy every object of its layer.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# ormo_precompile(NAME HEADER) defines the interface target NAME, whose users compile with HEADER precompiled.
# CMake's own support writes the checkout's absolute path into the header, which defeats a shared cache.
function(ormo_precompile name header)
    set(copy ${CMAKE_BINARY_DIR}/pch/${name}.h)
    configure_file(${header} ${copy} COPYONLY)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
    get_directory_property(options COMPILE_OPTIONS)
    add_custom_command(
        OUTPUT ${copy}.gch
        COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${CMAKE_CXX_COMPILER} ${flags} ${options} -std=c++20
                -I${CMAKE_SOURCE_DIR} -MD -MF pch/${name}.d -x c++-header -c pch/${name}.h -o pch/${name}.h.gch
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        DEPENDS ${copy} ${CMAKE_SOURCE_DIR}/cmake/pch.h
        COMMENT "Precompiling ${name}.h"
        VERBATIM)
    add_library(${name} INTERFACE)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # Clang reads the header as it is: its own precompiled form would need other flags.
        target_compile_options(${name} INTERFACE "SHELL:-include ${copy}")
        return()
    endif()
    add_custom_target(${name}_gch DEPENDS ${copy}.gch)
    add_dependencies(${name} ${name}_gch)
    target_compile_options(${name} INTERFACE "SHELL:-include pch/${name}.h" -fpch-preprocess)
endfunction()
