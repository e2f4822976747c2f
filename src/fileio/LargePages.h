// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

// Megabytes of memory in 2 MiB pages instead of 4 KiB ones. Every small page
// the program first touches costs a page fault; for a file of megabytes read
// into memory and cut into lines, those faults cost more than the reading.
// Only advice: where the system gives no large pages, small ones are used.
namespace LargePages {

// The part of [data, data + size) that whole 2 MiB pages fit in. A large
// page is taken as a whole once any byte of it is touched, so only memory
// that is written up to its end, or whose last large page may stay partly
// unused, should be given.
void prefer(void *data, std::size_t size);

} // namespace LargePages
