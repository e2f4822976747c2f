// SPDX-License-Identifier: MIT
#pragma once

#include "platform/SystemFacts.h"

// System facts for the information dialog that a test sets, and may change
// between showings.
class FakeFacts : public TSystemFacts
{
public:
    OsVersionInfo version{kPlatformWin32NT, 4, 0, 1381, {}};
    MemoryStatus memory{66506752, 512, 1536, 0};

    OsVersionInfo osVersion() const override { return version; }
    MemoryStatus memoryStatus() const override { return memory; }
};
