// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// The bytes of the set behind "Neu aus Vorlage", in the assembler form the
// program reads and writes. Only the bytes live here: reading them is the
// source file's business, and that library already depends on this one.
QByteArray templateSourceBytes();
