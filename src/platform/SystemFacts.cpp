// SPDX-License-Identifier: MIT
#include "platform/SystemFacts.h"

// Both queries read the system afresh on each call; nothing is cached.
OsVersionInfo TSystemFacts::osVersion() const { return GetVersionEx(); }
MemoryStatus TSystemFacts::memoryStatus() const { return GlobalMemoryStatus(); }
