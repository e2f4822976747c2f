# SPDX-License-Identifier: MIT
# Build settings every target of ours shares: C++20, warnings, the strict Qt
# string rules, hardening, and the sanitizers when asked for.
add_library(rasterling_build_settings INTERFACE)
target_compile_features(rasterling_build_settings INTERFACE cxx_std_20)
target_compile_options(rasterling_build_settings INTERFACE -Wall -Wextra -Wpedantic)
set(RASTERLING_DEFINITIONS
    QT_NO_CAST_TO_ASCII QT_RESTRICTED_CAST_FROM_ASCII QT_USE_QSTRINGBUILDER QT_NO_CONTEXTLESS_CONNECT)
target_compile_definitions(rasterling_build_settings INTERFACE ${RASTERLING_DEFINITIONS})
# Hardened as Debian builds its packages (dpkg-buildflags with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all): stack protector, stack-clash and
# control-flow protection, checked string and memory functions, format
# strings that cannot be abused, and the relocations read-only once the
# program has started (full RELRO: every symbol bound at start). The
# compilers' own default makes the program position-independent.
target_compile_options(rasterling_build_settings INTERFACE
    $<$<COMPILE_LANGUAGE:CXX>:-fstack-protector-strong -fstack-clash-protection -fcf-protection
                              -Wformat -Werror=format-security>)
set(RASTERLING_LINK_OPTIONS -Wl,-z,relro -Wl,-z,now -Wl,-z,pack-relative-relocs)
target_link_options(rasterling_build_settings INTERFACE ${RASTERLING_LINK_OPTIONS})
# The checked functions need the optimiser.
target_compile_definitions(rasterling_build_settings INTERFACE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
# Every function in a section of its own, so that the linker can lay the
# start-up's functions side by side (rasterling_startup_order).
target_compile_options(rasterling_build_settings INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-ffunction-sections>)
# The optimised build with debug information keeps line tables only (-g1): a
# backtrace or a profile needs functions, files and lines, not the places of
# variables the optimiser has mostly moved or dropped anyway, and tracking
# those was a quarter of the compile time. A debugger's view of variables is
# the Debug build's.
target_compile_options(rasterling_build_settings INTERFACE $<$<CONFIG:RelWithDebInfo>:-g1>)
# Under the sanitizers, -O1 as their own documentation advises (the checks
# stay exact, the code fast enough) and line tables only (-g1: a report needs
# files and lines, not variables); together they halve the build of the
# instrumented code against -O2 -g, most of it the variables' tracking.
if(RASTERLING_SANITIZE)
    target_compile_options(rasterling_build_settings INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -O1 -g1)
    target_link_options(rasterling_build_settings INTERFACE -fsanitize=address,undefined)
endif()

# rasterling_library(NAME SOURCES...): the folder's static library. NAME is
# the folder's path below src/ ("charset", "sourcefile/tables"), the target
# rasterling_ with its slashes as underscores (rasterling_sourcefile_tables).
# Its headers are reached as "NAME/Header.h" through a folder of its own in
# the build tree, so a library sees only the headers of the libraries it
# links: an include that reaches into a layer it does not use fails to
# build. A library that another links publicly is seen through it as well,
# and so is a room below a library's folder; so before the library is built,
# its files are checked for includes of libraries it does not link itself
# (cmake/CheckLayers.cmake).
set(RASTERLING_LAYER_CHECK "${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake")
function(rasterling_library name)
    string(REPLACE "/" "_" library "${name}")
    set(target rasterling_${library})
    add_library(${target} STATIC ${ARGN})
    set(headers "${CMAKE_CURRENT_BINARY_DIR}/headers")
    get_filename_component(parent "${headers}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${headers}/${name}" SYMBOLIC)
    target_include_directories(${target} PUBLIC "${headers}")
    target_link_libraries(${target} PUBLIC rasterling_build_settings)

    list(TRANSFORM ARGN PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" OUTPUT_VARIABLE files)
    list(JOIN files "|" joined_files)
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}_layers.stamp")
    add_custom_command(OUTPUT "${stamp}"
        COMMAND "${CMAKE_COMMAND}" -D "LIBRARY=${library}"
                -D "LINKED=$<JOIN:$<TARGET_PROPERTY:${target},LINK_LIBRARIES>,|>"
                -D "SOURCES=${joined_files}" -D "STAMP=${stamp}" -P "${RASTERLING_LAYER_CHECK}"
        DEPENDS ${files} "${RASTERLING_LAYER_CHECK}"
        COMMENT "Checking the layers rasterling_${name} includes"
        VERBATIM)
    add_custom_target(${target}_layers DEPENDS "${stamp}")
    add_dependencies(${target} ${target}_layers)
endfunction()

# rasterling_optional_part(OPTION "what it is" TOOL_VARIABLE...): an option
# that is on by default where every tool was found. Asked for without them,
# configuring stops and names what is missing.
function(rasterling_optional_part option text)
    set(missing)
    foreach(tool IN LISTS ARGN)
        if(NOT ${tool})
            list(APPEND missing ${tool})
        endif()
    endforeach()
    if(missing)
        set(default OFF)
    else()
        set(default ON)
    endif()
    option(${option} "${text}" ${default})
    if(${option} AND missing)
        message(FATAL_ERROR "${option} is on, but these tools were not found: ${missing}")
    endif()
endfunction()

# rasterling_startup_order(TARGET): the functions the program runs up to its
# main window's first paint (cmake/StartupOrder.ld, written by
# scripts/startup-order.sh) side by side at the head of its code. Scattered
# among the rest, they made the start-up read six times as many of the
# program's code pages as it runs. The target links with the linker's own
# script for its options, the list included at the head of .text (a
# section of a name of its own would hide them from valgrind); where the
# linker shows no such script, the target links as usual.
set(RASTERLING_STARTUP_ORDER "${CMAKE_CURRENT_LIST_DIR}/StartupOrder.ld")
function(rasterling_startup_order target)
    set(script "${CMAKE_BINARY_DIR}/startup-order-link.ld")
    get_property(made GLOBAL PROPERTY RASTERLING_STARTUP_LINK_SCRIPT)
    if(NOT made)
        set(source "${CMAKE_BINARY_DIR}/startup-order-link.cpp")
        file(WRITE "${source}" "int main() { return 0; }\n")
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${RASTERLING_LINK_OPTIONS} -Wl,--verbose "${source}"
                                -o "${CMAKE_BINARY_DIR}/startup-order-link"
                        OUTPUT_VARIABLE verbose ERROR_QUIET RESULT_VARIABLE failed)
        set(separator "==================================================")
        string(FIND "${verbose}" "${separator}\n" begin)
        string(FIND "${verbose}" "\n${separator}" end REVERSE)
        set(head "  .text           :\n  {\n")
        set(made NO)
        if(NOT failed AND begin GREATER_EQUAL 0 AND end GREATER begin)
            string(LENGTH "${separator}\n" skip)
            math(EXPR begin "${begin} + ${skip}")
            math(EXPR length "${end} - ${begin}")
            string(SUBSTRING "${verbose}" ${begin} ${length} default)
            string(REPLACE "${head}" "${head}    INCLUDE \"${RASTERLING_STARTUP_ORDER}\"\n" ordered "${default}")
            if(NOT ordered STREQUAL default)
                file(WRITE "${script}" "${ordered}\n")
                set(made YES)
            endif()
        endif()
        if(NOT made)
            message(STATUS "The linker shows no script to order the start-up's functions in; they stay where they are")
        endif()
        set_property(GLOBAL PROPERTY RASTERLING_STARTUP_LINK_SCRIPT ${made})
    endif()
    if(made)
        target_link_options(${target} PRIVATE "LINKER:-T,${script}")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}" "${RASTERLING_STARTUP_ORDER}")
    endif()
endfunction()
