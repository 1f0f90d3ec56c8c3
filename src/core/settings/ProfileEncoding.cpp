/*
 * Converts the bytes of an initialization file to UTF-8 text and back. decodeProfileText picks the
 * encoding by byte-order mark, then by whether non-ASCII bytes form valid UTF-8, then by a legacy
 * code page, and returns it so that encodeProfileText can write the text back in the same
 * encoding. The UTF-16 helpers pair and split surrogates themselves, while UTF-8 and code pages go
 * through the conversions of CodePage.h.
 */
#include "core/settings/ProfileEncoding.h"

#include "core/base/CodePage.h"

namespace riveruz {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

std::string decodeUtf16(std::string_view bytes, bool littleEndian)
{
    std::u32string codePoints;
    // Each UTF-16 unit takes two bytes, so there are at most half as many code points as bytes.
    codePoints.reserve(bytes.size() / 2);
    auto unitAt = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        // Little-endian bytes 0x41 0x00 and big-endian bytes 0x00 0x41 both give unit 0x0041.
        return static_cast<char32_t>(littleEndian ? (a | (b << 8)) : ((a << 8) | b));
    };
    std::size_t i = 0;
    // Stops when fewer than two bytes remain, so an odd trailing byte is never read.
    while (i + 1 < bytes.size()) {
        const char32_t unit = unitAt(i);
        i += 2;
        // A high surrogate pairs only when two more bytes follow and they hold a low surrogate:
        // 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < bytes.size()) {
            const char32_t low = unitAt(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                codePoints.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // An unpaired high surrogate or a lone low one becomes U+FFFD; the unit after an unpaired
        // high surrogate was not consumed, so it is decoded on its own in the next pass.
        codePoints.push_back(unit >= 0xD800 && unit <= 0xDFFF ? char32_t{0xFFFD} : unit);
    }
    return encodeUtf8(codePoints);
}

void appendUnit(std::string& out, char32_t unit, bool littleEndian)
{
    const auto low = static_cast<char>(unit & 0xFF);
    const auto high = static_cast<char>((unit >> 8) & 0xFF);
    out.push_back(littleEndian ? low : high);
    out.push_back(littleEndian ? high : low);
}

std::string encodeUtf16(std::string_view utf8, bool littleEndian)
{
    std::string out;
    // An upper bound: each UTF-8 byte yields at most two output bytes, plus two for the mark.
    out.reserve(utf8.size() * 2 + 2);
    out += littleEndian ? kUtf16LeMark : kUtf16BeMark;
    for (const char32_t c : decodeUtf8(utf8)) {
        // Code points above the 16-bit range become a pair: U+1F600 gives v = 0xF600, then 0xD83D
        // and 0xDE00.
        if (c >= 0x10000) {
            const char32_t v = c - 0x10000;
            appendUnit(out, 0xD800 + (v >> 10), littleEndian);
            appendUnit(out, 0xDC00 + (v & 0x3FF), littleEndian);
        } else {
            appendUnit(out, c, littleEndian);
        }
    }
    return out;
}

bool isAscii(std::string_view bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Whether every byte belongs to a valid UTF-8 sequence (what decodeUtf8 reads without falling
// back to Windows-1252).
bool isValidUtf8(std::string_view bytes)
{
    // A byte read through the fallback re-encodes as a different multi-byte sequence, so the round
    // trip matches the input only when every byte was valid UTF-8.
    return encodeUtf8(decodeUtf8(bytes)) == bytes;
}

} // namespace

DecodedProfileText decodeProfileText(std::string_view bytes)
{
    // Files without a mark or UTF-8 content read as Windows-1252.
    return decodeProfileText(bytes, 1252);
}

DecodedProfileText decodeProfileText(std::string_view bytes, int legacyCodePage)
{
    // The marks are tested first, then the content; the codePage field is 1252 for every Unicode
    // result.
    if (bytes.starts_with(kUtf8Mark)) {
        // Re-encoding normalises invalid sequences (read as Windows-1252) to valid UTF-8.
        return {ProfileEncoding::Utf8Bom, encodeUtf8(decodeUtf8(bytes.substr(kUtf8Mark.size()))),
                1252};
    }
    if (bytes.starts_with(kUtf16LeMark))
        return {ProfileEncoding::Utf16LeBom, decodeUtf16(bytes.substr(2), true), 1252};
    if (bytes.starts_with(kUtf16BeMark))
        return {ProfileEncoding::Utf16BeBom, decodeUtf16(bytes.substr(2), false), 1252};
    // ASCII-only bytes are also valid UTF-8; leaving them out lets such a file count as the legacy
    // encoding, so text added later is written in that code page.
    if (!isAscii(bytes) && isValidUtf8(bytes))
        return {ProfileEncoding::Utf8, std::string(bytes), 1252};
    // A code page other than 1252 is used only when it is supported; an unsupported one falls
    // through to 1252.
    if (legacyCodePage != 1252 && isSupportedCodePage(legacyCodePage))
        return {ProfileEncoding::CodePage, *decodeCodePage(legacyCodePage, bytes), legacyCodePage};
    return {ProfileEncoding::Cp1252, *decodeCodePage(1252, bytes), 1252};
}

int languageCodePage(std::string_view languageName)
{
    std::string name(languageName);
    // Only ASCII capitals are folded, so "Chinese" and "CHINESE" both give 936 and any other name
    // gives 1252.
    for (char& c : name)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    return name == "chinese" ? 936 : 1252;
}

EncodedProfileText encodeProfileText(std::string_view utf8, ProfileEncoding encoding)
{
    return encodeProfileText(utf8, encoding, 1252);
}

EncodedProfileText encodeProfileText(std::string_view utf8, ProfileEncoding encoding, int codePage)
{
    EncodedProfileText encoded;
    switch (encoding) {
    case ProfileEncoding::Utf8Bom:
        // The Unicode encodings return here with their own mark, so the blank-line guard below
        // never applies to them.
        return {std::string(kUtf8Mark) + encodeUtf8(decodeUtf8(utf8)), false};
    case ProfileEncoding::Utf16LeBom:
        return {encodeUtf16(utf8, true), false};
    case ProfileEncoding::Utf16BeBom:
        return {encodeUtf16(utf8, false), false};
    case ProfileEncoding::Utf8:
        encoded.bytes = encodeUtf8(decodeUtf8(utf8));
        break;
    case ProfileEncoding::Cp1252:
    case ProfileEncoding::CodePage: {
        const int target = encoding == ProfileEncoding::Cp1252 ? 1252 : codePage;
        // When encodeCodePage yields nothing for the target, the text is written as Windows-1252.
        EncodedText text = encodeCodePage(target, utf8).value_or(encodeCp1252(utf8));
        encoded = {std::move(text.bytes), text.lossy};
        break;
    }
    }
    // Text whose first bytes spell a byte-order mark ("\xFF\xFE" is "ÿþ" in Windows-1252)
    // would read back as another encoding. A blank line in front keeps it in its own; the
    // reader skips blank lines, so the values stay the same.
    const std::string_view bytes = encoded.bytes;
    // Only Utf8, Cp1252 and CodePage reach this point.
    if (bytes.starts_with(kUtf8Mark) || bytes.starts_with(kUtf16LeMark) ||
        bytes.starts_with(kUtf16BeMark))
        encoded.bytes.insert(0, "\r\n");
    return encoded;
}

} // namespace riveruz
