// The single-byte code pages that files written by existing installations use, and the
// UTF-8 helpers that convert them at the file boundary.
//
// Settings and language files are in Windows-1252 unless they carry a byte-order mark;
// program tables declare 1252, 850 or 437 in their header. Inside the system every user text
// is UTF-8. The tables are written out here (a few hundred bytes) because the standard
// library has no code-page conversion and iconv is not available on every system we build on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace riveruz {

// Code pages with a table here: 1252 (Western Windows), 850 (Western DOS), 437 (US DOS).
bool isSupportedCodePage(int codePage);

// The Unicode code point of one byte in a supported code page. Windows-1252 maps its five
// unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) to U+0081 etc., as Windows does, so every
// byte survives a round trip.
char32_t codePointOf(int codePage, unsigned char byte);

// Decodes bytes of a supported code page into UTF-8; std::nullopt for other code pages.
std::optional<std::string> decodeCodePage(int codePage, std::string_view bytes);

struct EncodedText
{
    std::string bytes;
    bool lossy = false; // some character had no byte in the code page and became '?'
};

// Encodes UTF-8 text into Windows-1252.
EncodedText encodeCp1252(std::string_view utf8);

// ---- UTF-8 ----

void appendUtf8(std::string& out, char32_t codePoint);

// The code points of a UTF-8 text. A byte that does not start a valid sequence is read as a
// Windows-1252 character, so that text from an older file or a mistyped argument still reads
// as what its author most likely meant instead of replacement marks.
std::u32string decodeUtf8(std::string_view utf8);

std::string encodeUtf8(std::u32string_view codePoints);

} // namespace riveruz
