# SPDX-License-Identifier: MIT
# cmake -D LIBRARY=NAME -D LINKED=a|b|... -D SOURCES=a|b|... -D STAMP=FILE -P CheckLayers.cmake
#
# A library may include the headers of the libraries it links itself, not of
# those that reach it only through another library's public link: each layer
# names everything it uses. Run at build time, so that a new include is
# checked as soon as it is built.
cmake_minimum_required(VERSION 3.21)
string(REPLACE "|" ";" sources "${SOURCES}")
string(REPLACE "|" ";" linked "${LINKED}")
# The folders of an include ("sourcefile/tables/TableSource.h") name its
# library (rasterling_sourcefile_tables).
set(include_pattern "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+(/[a-z]+)*)/[^/\"]+\"")
set(problems)
foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "${include_pattern}")
    foreach(line IN LISTS includes)
        string(REGEX MATCH "${include_pattern}" found "${line}")
        string(REPLACE "/" "_" layer "${CMAKE_MATCH_1}")
        if(NOT layer STREQUAL LIBRARY AND NOT "rasterling_${layer}" IN_LIST linked)
            list(APPEND problems "${source}: ${line}")
        endif()
    endforeach()
endforeach()
if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "rasterling_${LIBRARY} includes headers of libraries it does not link itself "
                        "(target_link_libraries in its CMakeLists.txt):\n  ${text}")
endif()
file(TOUCH "${STAMP}")
