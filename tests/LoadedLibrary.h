// SPDX-License-Identifier: MIT
#pragma once

#include <link.h>

#include <cstring>

// Whether a library whose file name contains name is loaded in this process:
// for the libraries the program loads only when first needed.
inline bool isLoaded(const char *name)
{
    return dl_iterate_phdr(
               [](dl_phdr_info *info, size_t, void *wanted) {
                   return info->dlpi_name && std::strstr(info->dlpi_name, static_cast<const char *>(wanted)) ? 1 : 0;
               },
               const_cast<char *>(name))
           != 0;
}
