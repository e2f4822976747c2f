// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"

// "Neu aus Vorlage": the 96 printable ASCII characters from code 32 on, read
// from the source built into the program (charset/template.asm).
namespace SourceFile {

CharacterSet templateSet();

} // namespace SourceFile
