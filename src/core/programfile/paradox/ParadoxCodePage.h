// Text of Paradox alpha fields: bytes in the table's code page on disk, UTF-8 in memory.
// The converters live in core/base/CodePage; this is the Paradox reader's and writer's view
// of them, with the choices that are the format's own: a table that records no code page
// (Paradox 3) is in DOS code page 437, and one that records a code page this system cannot
// convert reads as Windows-1252 (the reader warns).
#pragma once

#include "core/base/CodePage.h"

#include <memory>
#include <string>
#include <string_view>

namespace riveruz::paradox {

// True for the code pages decode() knows.
bool isKnownCodePage(int codePage);

// The code page a table's text is read in, for the code page its header records.
int readingCodePage(int recordedCodePage);

// Decodes bytes of the given code page to UTF-8, as readingCodePage() chooses.
std::string decode(int codePage, std::string_view bytes);

// One table's text decoder: the converter is opened once for all its fields.
class TextDecoder
{
public:
    explicit TextDecoder(int recordedCodePage);
    int codePage() const { return m_codePage; } // the one the text is read in
    std::string decode(std::string_view bytes);

private:
    int m_codePage;
    std::shared_ptr<CodePageCodec> m_codec;
};

// Encodes UTF-8 text as Windows-1252. Characters the code page lacks become "?"; when
// lossless is given it says whether every character was kept.
std::string encodeCp1252(std::string_view utf8, bool* lossless = nullptr);

} // namespace riveruz::paradox
