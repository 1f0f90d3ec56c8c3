/*
 * Converts between UTF-8 and single-byte code pages, and between UTF-8, UTF-16 and code points.
 * Three code pages are handled by TableCodec, using tables of their upper 128 bytes. Every other
 * code page goes to the system's converter through openCodePage. decodeCodePage and encodeCodePage
 * open a converter on each call and return nothing when there is none. The UTF-8 helpers at the
 * end are shared by all of these; decodeUtf8 reads each invalid byte as Windows-1252, so no byte
 * is dropped.
 */
#include "core/base/CodePage.h"

#include "core/base/SystemCodePage.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace riveruz {
namespace {

using HighHalf = std::array<char16_t, 128>; // code points of the bytes 0x80..0xFF

// One entry for each byte from 0x80 to 0x9F, indexed by byte - 0x80; outside that range, a
// Windows-1252 byte's code point equals its value.
constexpr std::array<char16_t, 32> kCp1252Specials = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

// Entry i is the code point of byte 0x80 + i; bytes below 0x80 are not listed, because codePointOf
// returns them unchanged before indexing.
constexpr HighHalf kCp437 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr HighHalf kCp850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

char32_t cp1252CodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kCp1252Specials[static_cast<std::size_t>(byte - 0x80)];
    return byte; // ASCII and the Latin-1 half coincide with Unicode
}

std::optional<unsigned char> cp1252Byte(char32_t c)
{
    // Code points below 0x80 and from 0xA0 to 0xFF are their own byte; any other is looked up
    // among the 32 specials, and its position gives the byte, so a match at index 3 gives 0x83.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kCp1252Specials.size(); ++i) {
        if (kCp1252Specials[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

// Length of the UTF-8 sequence that starts at s[i] and decodes to *out; 0 when invalid
// (bad lead byte, missing continuation, overlong form, surrogate or beyond U+10FFFF).
std::size_t utf8Sequence(std::string_view s, std::size_t i, char32_t* out)
{
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        *out = lead;
        return 1;
    }
    // The lead byte's high bits give the length and its low bits start the value: for C3 A9, C3
    // gives 0x03 and A9 gives 0x29, so (0x03 << 6) | 0x29 = U+00E9.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, so decodeUtf8 reads its lead byte
    // alone.
    if (i + length > s.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (next & 0x3Fu);
    }
    // An overlong form fails the minimum: C0 80 decodes to 0, which is below the 0x80 a two-byte
    // sequence must reach.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    *out = c;
    return length;
}

} // namespace

bool hasBuiltInTable(int codePage)
{
    return codePage == 1252 || codePage == 850 || codePage == 437;
}

bool isSupportedCodePage(int codePage)
{
    return hasBuiltInTable(codePage) || systemHasCodePage(codePage);
}

char32_t codePointOf(int codePage, unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    const auto index = static_cast<std::size_t>(byte - 0x80);
    switch (codePage) {
    case 850:
        return kCp850[index];
    case 437:
        return kCp437[index];
    // Every code page other than 850 and 437 reads through the 1252 mapping, including code pages
    // that have no table.
    default:
        return cp1252CodePoint(byte);
    }
}

namespace {

// The code pages with a table here, without a converter of the system.
class TableCodec : public CodePageCodec
{
public:
    explicit TableCodec(int codePage) : m_codePage(codePage) {}

    std::string decode(std::string_view bytes) override
    {
        std::string out;
        out.reserve(bytes.size());
        // Each byte yields exactly one code point, so decoding with a table never fails or drops a
        // byte.
        for (const char b : bytes)
            appendUtf8(out, codePointOf(m_codePage, static_cast<unsigned char>(b)));
        return out;
    }

    EncodedText encode(std::string_view utf8) override
    {
        EncodedText result;
        result.bytes.reserve(utf8.size());
        // The input passes through decodeUtf8, so an invalid byte such as a lone 0xE9 arrives as
        // U+00E9 and is then encoded like any other character.
        for (const char32_t c : decodeUtf8(utf8)) {
            if (const auto byte = byteOf(c)) {
                result.bytes.push_back(static_cast<char>(*byte));
                continue;
            }
            // Encoding continues after a missing character, so the output always holds one byte
            // per input code point.
            result.addMissing(c);
        }
        return result;
    }

private:
    std::optional<unsigned char> byteOf(char32_t c) const
    {
        // Windows-1252 uses cp1252Byte instead of a table search.
        if (m_codePage == 1252)
            return cp1252Byte(c);
        if (c < 0x80)
            return static_cast<unsigned char>(c);
        const HighHalf& table = m_codePage == 850 ? kCp850 : kCp437;
        // A linear search of the 128 entries for each non-ASCII character; the position of the
        // first match gives the byte.
        const auto at = std::find(table.begin(), table.end(), c);
        if (at == table.end())
            return std::nullopt;
        return static_cast<unsigned char>(0x80 + (at - table.begin()));
    }

    int m_codePage;
};

} // namespace

std::unique_ptr<CodePageCodec> openCodePage(int codePage)
{
    // These three code pages always use the tables, even when a system converter exists, so their
    // results do not depend on the host.
    if (hasBuiltInTable(codePage))
        return std::make_unique<TableCodec>(codePage);
    return openSystemCodePage(codePage);
}

std::optional<std::string> decodeCodePage(int codePage, std::string_view bytes)
{
    const std::unique_ptr<CodePageCodec> codec = openCodePage(codePage);
    if (!codec)
        return std::nullopt;
    return codec->decode(bytes);
}

EncodedText encodeCp1252(std::string_view utf8)
{
    // Built directly rather than through openCodePage, so this path never needs a converter and
    // always returns a result.
    return TableCodec(1252).encode(utf8);
}

std::optional<EncodedText> encodeCodePage(int codePage, std::string_view utf8)
{
    const std::unique_ptr<CodePageCodec> codec = openCodePage(codePage);
    if (!codec)
        return std::nullopt;
    return codec->encode(utf8);
}

std::string describeCharacters(std::u32string_view characters)
{
    std::string out;
    for (const char32_t c : characters) {
        if (!out.empty())
            out += ", ";
        char code[16];
        // At least four hex digits are printed: U+41 prints as U+0041, and U+1F600 as U+1F600.
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        out += code;
        // Control characters (below 0x20, 0x7F, and 0x80 to 0x9F) are named by number only,
        // without the quoted character.
        if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) {
            out += " \"";
            appendUtf8(out, c);
            out += "\"";
        }
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c)
{
    // Values beyond U+10FFFF and surrogates cannot be written as UTF-8, so they become U+FFFD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+4E2D takes three bytes: 0xE0 | 0x4 = E4, 0x80 | 0x38 = B8, and 0x80 | 0x2D = AD.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::u32string decodeUtf8(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t c = 0;
        const std::size_t length = utf8Sequence(s, i, &c);
        // An invalid position consumes exactly one byte, read as Windows-1252, and decoding
        // resumes at the next byte.
        if (length == 0) {
            out.push_back(cp1252CodePoint(static_cast<unsigned char>(s[i])));
            ++i;
        } else {
            out.push_back(c);
            i += length;
        }
    }
    return out;
}

std::string encodeUtf8(std::u32string_view codePoints)
{
    std::string out;
    out.reserve(codePoints.size());
    for (const char32_t c : codePoints)
        appendUtf8(out, c);
    return out;
}

std::string utf8FromUtf16(std::u16string_view units)
{
    std::string out;
    out.reserve(units.size() * 3);
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        // A high surrogate followed by a low one joins into one code point: D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t{units[i + 1]} - 0xDC00);
            ++i;
        }
        appendUtf8(out, c); // a lone surrogate becomes U+FFFD
    }
    return out;
}

std::u16string utf16Of(char32_t c)
{
    if (c < 0x10000)
        return std::u16string(1, static_cast<char16_t>(c));
    // Above U+FFFF, the value less 0x10000 splits into a high and a low 10 bits: U+1F600 gives v =
    // 0xF600, hence D83D and DE00.
    const char32_t v = c - 0x10000;
    return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

} // namespace riveruz
