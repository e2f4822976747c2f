# SPDX-License-Identifier: MIT
# rasterling_version_note(TARGET VERSION): an object library holding the
# version block for a program file, made from the one template.
function(rasterling_version_note target version)
    string(REPLACE "." ";" parts "${version}")
    list(GET parts 0 major)
    list(GET parts 1 minor)
    list(GET parts 2 patch)
    list(GET parts 3 tweak)
    math(EXPR NOTE_FILE_VERSION_MS "(${major} << 16) | ${minor}" OUTPUT_FORMAT HEXADECIMAL)
    math(EXPR NOTE_FILE_VERSION_LS "(${patch} << 16) | ${tweak}" OUTPUT_FORMAT HEXADECIMAL)

    # Package metadata in the form Linux distributions read with readelf -n,
    # with the version block's fixed values and its string table beside it.
    string(CONCAT json
        "{\"type\":\"deb\",\"os\":\"debian\",\"name\":\"rasterling\",\"version\":\"${version}\","
        "\"fileVersion\":\"${version}\",\"productVersion\":\"${version}\","
        "\"fileFlagsMask\":\"0x3F\",\"fileFlags\":\"0x0\",\"fileOS\":\"0x4\",\"fileType\":\"0x1\","
        "\"fileSubtype\":\"0x0\",\"fileDate\":\"0\",\"language\":\"0407\",\"codePage\":\"1252\","
        "\"CompanyName\":\"Rainer Raster, Punktstadt\",\"FileDescription\":\"Rasterling\","
        "\"FileVersion\":\"${version}\",\"InternalName\":\"Rasterling\","
        "\"LegalCopyright\":\"(C) 2001 Rainer Raster. Alle Rechte vorbehalten.\",\"LegalTrademarks\":\"\","
        "\"OriginalFilename\":\"Rasterling.exe\",\"ProductName\":\"Rasterling\",\"ProductVersion\":\"${major}.${minor}\","
        "\"Comments\":\"\"}")
    string(REPLACE "\"" "\\\"" NOTE_PACKAGE_JSON "${json}")

    set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}.S")
    configure_file("${PROJECT_SOURCE_DIR}/src/platform/versionnote.S.in" "${source}" @ONLY)
    add_library(${target} OBJECT "${source}")
endfunction()
