// The code pages of files written by existing installations, and the UTF-8 helpers that
// convert them at the file boundary. Inside the system every user text is UTF-8.
//
// Program tables declare their code page in their header (1252, 850 and 437 in Western
// Europe; 936 in China, 866 or 1251 in Russia, 852 or 1250 in Poland, ...); settings and
// language files without a byte-order mark are in the code page of their language.
// Conversion is done by the system's converters behind CodePageCodec (SystemCodePage.h): ICU
// on Linux, the Windows API on Windows. Windows-1252, DOS 850 and DOS 437 keep the small
// tables below: they are the code pages of nearly every file, decodeUtf8() needs 1252 without
// a converter, and the tables are checked byte for byte against ICU (tests/core/base).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace riveruz {

// Whether decodeCodePage() and encodeCodePage() know this code page: the tables here and
// every code page the system's converter has (DOS 437 to 869, Windows 874, 932, 936, 949,
// 950, 1250 to 1258, ...).
bool isSupportedCodePage(int codePage);

// Code pages with a table here: 1252 (Western Windows), 850 (Western DOS), 437 (US DOS).
bool hasBuiltInTable(int codePage);

// The Unicode code point of one byte in a code page with a table here (other code pages read
// as 1252). Windows-1252 maps its five
// unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) to U+0081 etc., as Windows does, so every
// byte survives a round trip.
char32_t codePointOf(int codePage, unsigned char byte);

// Decodes bytes of a supported code page into UTF-8; std::nullopt for other code pages.
// A byte sequence the code page does not assign reads as U+FFFD.
std::optional<std::string> decodeCodePage(int codePage, std::string_view bytes);

struct EncodedText
{
    std::string bytes;
    bool lossy = false;     // some character had no byte in the code page and became '?'
    std::u32string missing; // those characters, each once, in the order of the text

    // A character the code page lacks: '?' in its place, and noted once in `missing`.
    void addMissing(char32_t c)
    {
        bytes.push_back('?');
        lossy = true;
        if (missing.find(c) == std::u32string::npos)
            missing.push_back(c);
    }
};

// Encodes UTF-8 text into Windows-1252.
EncodedText encodeCp1252(std::string_view utf8);

// Encodes UTF-8 text into a supported code page without best-fit substitutes (an "Ł" never
// becomes "L"); std::nullopt for other code pages.
std::optional<EncodedText> encodeCodePage(int codePage, std::string_view utf8);

// One code page's converter, opened once for many texts (a table's every field).
class CodePageCodec
{
public:
    virtual ~CodePageCodec() = default;
    virtual std::string decode(std::string_view bytes) = 0;
    virtual EncodedText encode(std::string_view utf8) = 0;
};

// The converter of a supported code page; nullptr for other code pages.
std::unique_ptr<CodePageCodec> openCodePage(int codePage);

// "U+4E2D \"中\"" for messages that name characters a file cannot hold.
std::string describeCharacters(std::u32string_view characters);

// ---- UTF-8 ----

void appendUtf8(std::string& out, char32_t codePoint);

// The code points of a UTF-8 text. A byte that does not start a valid sequence is read as a
// Windows-1252 character, so that text from an older file or a mistyped argument still reads
// as what its author most likely meant instead of replacement marks.
std::u32string decodeUtf8(std::string_view utf8);

std::string encodeUtf8(std::u32string_view codePoints);

// UTF-16 as the system converters speak it. A lone surrogate reads as U+FFFD.
std::string utf8FromUtf16(std::u16string_view units);
std::u16string utf16Of(char32_t codePoint);

} // namespace riveruz
