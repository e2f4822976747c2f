// SPDX-License-Identifier: MIT
#include "sourcefile/ownform/TemplateSet.h"

#include "charset/TemplateSource.h"
#include "sourcefile/ownform/AssemblerSource.h"

namespace SourceFile {

CharacterSet templateSet()
{
    const auto result = AssemblerSource::read(templateSourceBytes());
    // The template is part of the program; the tests read it the same way.
    Q_ASSERT(result.source);
    return result.source ? result.source->characters() : CharacterSet{};
}

} // namespace SourceFile
