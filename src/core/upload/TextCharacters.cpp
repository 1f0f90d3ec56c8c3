/*
 * Decodes UTF-8 bytes into code points, encodes code points back, and counts and cuts text at
 * character boundaries. The decoding, counting and cutting functions all go through
 * forEachCharacter, which walks the text with sequenceLength. A byte that does not start a valid
 * sequence becomes a one-byte U+FFFD, so every byte belongs to exactly one character and the walk
 * always moves forward. encodeUtf8 turns out-of-range and surrogate values into U+FFFD before
 * writing them.
 */
#include "core/upload/TextCharacters.h"

#include <cstdint>

namespace riveruz {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length in bytes of the valid UTF-8 sequence starting at text[i], or 0 when it is invalid.
std::size_t sequenceLength(std::string_view text, std::size_t i, char32_t* cp)
{
    // Reads bytes as unsigned so that comparisons such as b0 < 0x80 are not done on a possibly
    // signed char.
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        *cp = b0;
        return 1;
    }
    std::size_t len = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // A lead byte of the form 110xxxxx starts a 2-byte sequence and keeps 5 payload bits. Each
    // minimum is the smallest value that needs that length, so overlong forms fail: C0 80 decodes
    // to 0, which is below 0x80.
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        value = b0 & 0x1Fu;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        value = b0 & 0x0Fu;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        value = b0 & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is invalid, not read past the end.
    if (i + len > text.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds 6 bits. For E2 82 AC the value goes 0x2, then 0x82, then
        // 0x20AC; that is at least 0x800, so the result is 3 bytes, U+20AC.
        value = (value << 6) | (byte(i + k) & 0x3Fu);
    }
    // Overlong values, values beyond U+10FFFF and UTF-16 surrogate values are all rejected.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *cp = value;
    return len;
}

// Byte offsets where each character starts, plus the text's size at the end.
template <typename Visit> void forEachCharacter(std::string_view text, Visit visit)
{
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp = kReplacement;
        std::size_t len = sequenceLength(text, i, &cp);
        // Only one byte is skipped, so the next byte is tried again as a sequence start. A lone
        // 0x80 becomes one U+FFFD, and a valid character after a bad byte is still found.
        if (len == 0) {
            len = 1;
            cp = kReplacement;
        }
        visit(i, len, cp);
        i += len;
    }
}

} // namespace

std::u32string decodeUtf8(std::string_view text)
{
    std::u32string out;
    forEachCharacter(text, [&](std::size_t, std::size_t, char32_t cp) { out.push_back(cp); });
    return out;
}

std::string encodeUtf8(std::u32string_view text)
{
    std::string out;
    for (char32_t cp : text) {
        // Values that UTF-8 cannot carry are written as U+FFFD, so the output is always valid
        // UTF-8.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            // cp is at most 0x10FFFF here, so cp >> 18 is at most 4 and fits in the lead byte's 3
            // payload bits.
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::size_t characterCount(std::string_view text)
{
    std::size_t n = 0;
    forEachCharacter(text, [&](std::size_t, std::size_t, char32_t) { ++n; });
    return n;
}

std::string withoutLastCharacter(std::string_view text)
{
    std::size_t lastStart = 0;
    // lastStart ends as the start offset of the last character. For empty text the lambda never
    // runs, so the result is empty.
    forEachCharacter(text, [&](std::size_t start, std::size_t, char32_t) { lastStart = start; });
    return std::string(text.substr(0, lastStart));
}

std::string firstCharacters(std::string_view text, std::size_t n)
{
    std::size_t end = 0;
    std::size_t seen = 0;
    forEachCharacter(text, [&](std::size_t start, std::size_t len, char32_t) {
        // end stops growing after the n-th character, but the walk still runs to the end of the
        // text. n = 0 gives an empty string, and an n larger than the count gives the whole text.
        if (seen < n)
            end = start + len;
        ++seen;
    });
    return std::string(text.substr(0, end));
}

} // namespace riveruz
