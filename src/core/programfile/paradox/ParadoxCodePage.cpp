/*
 * Picks the code page a table's text is read in and turns that text into UTF-8. Each TextDecoder
 * opens the shared converter once and reuses it for every field. Encoding to Windows-1252 is
 * handed on to the base converters.
 */
#include "core/programfile/paradox/ParadoxCodePage.h"

#include <algorithm>

namespace riveruz::paradox {
namespace {

constexpr int kNoCodePageRecorded = 437; // Paradox 3 tables, written under DOS
constexpr int kUnknownCodePage = 1252;

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

bool isKnownCodePage(int codePage)
{
    return isSupportedCodePage(codePage);
}

int readingCodePage(int recordedCodePage)
{
    // 0 means the header records no code page, as Paradox 3 headers never do. A recorded page the
    // converters lack falls back to 1252, and the reader then warns about it.
    if (recordedCodePage == 0)
        return kNoCodePageRecorded;
    return isSupportedCodePage(recordedCodePage) ? recordedCodePage : kUnknownCodePage;
}

std::string decode(int codePage, std::string_view bytes)
{
    return TextDecoder(codePage).decode(bytes);
}

TextDecoder::TextDecoder(int recordedCodePage)
    : m_codePage(readingCodePage(recordedCodePage)), m_codec(openCodePage(m_codePage))
{
}

std::string TextDecoder::decode(std::string_view bytes)
{
    // Every code page a table can record keeps ASCII as it is; most fields are ASCII.
    if (isAscii(bytes) || !m_codec)
        return std::string(bytes);
    return m_codec->decode(bytes);
}

std::string encodeCp1252(std::string_view utf8, bool* lossless)
{
    EncodedText encoded = riveruz::encodeCp1252(utf8);
    // lossless may be null, and then only the bytes are returned.
    if (lossless)
        *lossless = !encoded.lossy;
    return std::move(encoded.bytes);
}

} // namespace riveruz::paradox
