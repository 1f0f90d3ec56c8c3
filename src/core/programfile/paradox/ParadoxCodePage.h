// Text of Paradox alpha fields: bytes in the table's code page on disk, UTF-8 in memory.
// The tables themselves live in core/model/CodePage; this is the Paradox reader's view of them.
#pragma once

#include <string>
#include <string_view>

namespace riveruz::paradox {

// True for the code pages decode() knows: 1252, 850 and 437.
bool isKnownCodePage(int codePage);

// Decodes bytes of the given code page to UTF-8. An unknown code page reads as 1252
// (callers that care check isKnownCodePage first and tell the user).
std::string decode(int codePage, std::string_view bytes);

// Encodes UTF-8 text as Windows-1252. Characters the code page lacks become "?"; when
// lossless is given it says whether every character was kept.
std::string encodeCp1252(std::string_view utf8, bool* lossless = nullptr);

} // namespace riveruz::paradox
