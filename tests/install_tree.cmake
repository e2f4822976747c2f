# SPDX-License-Identifier: MIT
# Installs the build into a scratch root and checks that everything a desktop
# needs stands where it looks for it, and that neither the built nor the
# installed program looks for libraries where a user could put one.
file(REMOVE_RECURSE "${ROOT}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${ROOT}/usr"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()
set(expected
    usr/bin/rasterling
    usr/share/applications/${ID}.desktop
    usr/share/metainfo/${ID}.metainfo.xml
    usr/share/man/man1/rasterling.1.gz)
foreach(side 16 32 48 64 128 256)
    list(APPEND expected usr/share/icons/hicolor/${side}x${side}/apps/${ID}.png)
endforeach()
foreach(file IN LISTS expected)
    if(NOT EXISTS "${ROOT}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
message(STATUS "installed: ${expected}")

# The loader reads an empty run-path entry as the working directory; the
# installed program needs no run path at all.
function(dynamic_section program out)
    execute_process(COMMAND "${READELF}" -dW "${program}" OUTPUT_VARIABLE section RESULT_VARIABLE read)
    if(NOT read EQUAL 0)
        message(FATAL_ERROR "readelf could not read ${program}")
    endif()
    set(${out} "${section}" PARENT_SCOPE)
endfunction()
dynamic_section("${PROGRAM}" built)
string(REGEX MATCHALL "R(UN)?PATH\\) +Library r(un)?path: \\[[^]\n]*\\]" paths "${built}")
foreach(path IN LISTS paths)
    string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" entries "${path}")
    if(entries STREQUAL "" OR entries MATCHES "^:|::|:$")
        message(FATAL_ERROR "the built program's run path has an empty entry: ${path}")
    endif()
endforeach()
dynamic_section("${ROOT}/usr/bin/rasterling" installed)
if(installed MATCHES "\\((RPATH|RUNPATH)\\)")
    message(FATAL_ERROR "the installed program carries a run path:\n${installed}")
endif()
message(STATUS "no run path with an empty entry in the built program, none in the installed one")
