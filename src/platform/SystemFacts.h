// SPDX-License-Identifier: MIT
#pragma once

#include "platform/MemoryStatus.h"
#include "platform/OsVersion.h"

// Where the information dialog takes its facts from: the system, or a
// stand-in in tests.
class TSystemFacts
{
public:
    virtual ~TSystemFacts() = default;
    virtual OsVersionInfo osVersion() const;
    virtual MemoryStatus memoryStatus() const;
};
