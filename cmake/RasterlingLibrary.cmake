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
