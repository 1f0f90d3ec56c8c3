// The system's code-page converters, one implementation per platform chosen when building:
// ICU on Linux (SystemCodePageIcu.cpp), the Windows API on Windows
// (SystemCodePageWindows.cpp). Both map bytes a code page leaves unassigned as Windows does
// and never encode a character by a best-fit look-alike. Internal to CodePage.cpp.
#pragma once

#include "core/base/CodePage.h"

#include <memory>

namespace riveruz {

bool systemHasCodePage(int codePage);

// nullptr when the system has no converter for the code page.
std::unique_ptr<CodePageCodec> openSystemCodePage(int codePage);

} // namespace riveruz
