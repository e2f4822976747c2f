# SPDX-License-Identifier: MIT
# The warnings, the strict Qt string flags and the sanitizer option that
# rasterling_lib carries, for a library of its own. PUBLIC, so that the tests
# and the program that link the library are held to the same rules.
function(rasterling_strict_target target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_compile_options(${target} PUBLIC ${RASTERLING_WARNINGS})
    target_compile_definitions(${target} PUBLIC ${RASTERLING_DEFINITIONS})
    if(RASTERLING_SANITIZE)
        target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
endfunction()
