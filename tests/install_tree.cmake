# SPDX-License-Identifier: MIT
# Installs the build into a scratch root and checks that everything a desktop
# needs stands where it looks for it.
file(REMOVE_RECURSE "${ROOT}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${ROOT}/usr"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()
set(expected
    usr/bin/rasterling
    usr/share/applications/${ID}.desktop
    usr/share/metainfo/${ID}.metainfo.xml)
foreach(side 16 32 48 64 128 256)
    list(APPEND expected usr/share/icons/hicolor/${side}x${side}/apps/${ID}.png)
endforeach()
foreach(file IN LISTS expected)
    if(NOT EXISTS "${ROOT}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
message(STATUS "installed: ${expected}")
