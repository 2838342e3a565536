# The layers as the build keeps them. Every library of the trees, of the data generator and of the tests' support
# belongs to one tree, and links only libraries declared before it, of its own tree or of a lower one: a folder that
# names one above it, or a test program that would link a higher tree, fails the configure.

set(ormo_trees platform engine game)

# ormo_require_below(WHO TREE LIBRARY...): fails unless each library is a layered one already declared, of TREE or a
# tree below it. Packages (`X::Y`) are let through.
function(ormo_require_below who tree)
    list(FIND ormo_trees ${tree} own)
    if(own LESS 0)
        message(FATAL_ERROR "${who} belongs to ${tree}, which is not one of the trees: ${ormo_trees}")
    endif()
    get_property(layered GLOBAL PROPERTY ORMO_LAYERED_LIBRARIES)
    foreach(library IN LISTS ARGN)
        if(library MATCHES "::")
            continue()
        endif()
        if(NOT library IN_LIST layered)
            message(FATAL_ERROR "${who} uses ${library}, which is not declared below it")
        endif()
        get_target_property(its ${library} ORMO_TREE)
        list(FIND ormo_trees ${its} rank)
        if(rank GREATER own)
            message(FATAL_ERROR "${who}, of the ${tree}, uses ${library}, of the ${its} above it")
        endif()
    endforeach()
endfunction()

# ormo_layer_library(NAME TREE tree SOURCES file... [USES library...] [PRIVATE library...] [PCH target]): a static
# library of TREE that links USES publicly, for what its headers include, and PRIVATE for what only its sources do.
# It compiles with PCH (by default the libraries' precompiled headers), which it doesn't pass on.
function(ormo_layer_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TREE;PCH" "SOURCES;USES;PRIVATE")
    ormo_require_below(${name} ${arg_TREE} ${arg_USES} ${arg_PRIVATE})
    if(NOT arg_PCH)
        set(arg_PCH pch)
    endif()
    add_library(${name} STATIC ${arg_SOURCES})
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE} ${arg_PCH})
    set_target_properties(${name} PROPERTIES ORMO_TREE ${arg_TREE})
    set_property(GLOBAL APPEND PROPERTY ORMO_LAYERED_LIBRARIES ${name})
    add_dependencies(code ${name})
endfunction()

# ormo_folder(FOLDER [USES library...] [PRIVATE library...]), in a tree's CMakeLists.txt: the library <tree>_<FOLDER> of
# everything under FOLDER but a main.cpp. A folder of the same tree is named bare (`core`), one of a lower tree in full
# (`platform_kit`), a package by its target (`PkgConfig::SDL`). The folders are declared from the bottom up, so each
# can name only those below it.
function(ormo_folder folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;PRIVATE")
    get_filename_component(tree ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    foreach(scope USES PRIVATE)
        set(libraries_${scope})
        foreach(library IN LISTS arg_${scope})
            if(NOT library MATCHES "::|_")
                set(library ${tree}_${library})
            endif()
            list(APPEND libraries_${scope} ${library})
        endforeach()
    endforeach()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    ormo_layer_library(${tree}_${folder} TREE ${tree} SOURCES ${sources} USES ${libraries_USES}
                       PRIVATE ${libraries_PRIVATE})
endfunction()

# ormo_datagen_library(NAME TREE tree SOURCES file... ...): a part of the data generator, as ormo_layer_library; its
# sources, relative to tools/datagen, name it as the library of their headers.
function(ormo_datagen_library name)
    ormo_layer_library(${name} ${ARGN})
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TREE;PCH" "SOURCES;USES;PRIVATE")
    foreach(source IN LISTS arg_SOURCES)
        string(REGEX REPLACE "\\.cpp$" "" stem ${source})
        set_property(GLOBAL PROPERTY ORMO_DATAGEN_${stem} ${name})
    endforeach()
endfunction()

# ormo_included_libraries(OUT TREE [SUPPORT] file...): the libraries whose headers the files include, in quotes or
# angle brackets: a folder's for `"<tree>/<folder>/..."`; for `"tools/datagen/<name>.h"`, the part of the data
# generator that holds <name>.cpp, else TREE's part; with SUPPORT, a tree's test support for
# `"tests/support/<tree>/..."`. Editing a file's includes configures again.
function(ormo_included_libraries out tree)
    cmake_parse_arguments(PARSE_ARGV 2 arg "SUPPORT" "" "")
    set(libraries)
    foreach(file IN LISTS arg_UNPARSED_ARGUMENTS)
        set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
        # As the preprocessor reads a directive: blanks may stand around the `#`.
        file(STRINGS ${file} includes
             REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](platform|engine|game|tools/datagen|tests/support)/")
        foreach(include IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "#include " include "${include}")
            if(include MATCHES "^#include [\"<](platform|engine|game)/([a-z_]+)/")
                list(APPEND libraries ${CMAKE_MATCH_1}_${CMAKE_MATCH_2})
            elseif(include MATCHES "^#include [\"<]tools/datagen/([a-z_/]+)\\.h[\">]")
                get_property(part GLOBAL PROPERTY ORMO_DATAGEN_${CMAKE_MATCH_1})
                if(NOT part)
                    set(part datagen_${tree})
                endif()
                list(APPEND libraries ${part})
            elseif(arg_SUPPORT AND include MATCHES "^#include [\"<]tests/support/([a-z]+)/")
                list(APPEND libraries test_support_${CMAKE_MATCH_1})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES libraries)
    set(${out} ${libraries} PARENT_SCOPE)
endfunction()
