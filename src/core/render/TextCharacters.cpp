/*
 * Splits UTF-8 into characters by byte pattern: a byte that is not a continuation byte starts a
 * character, and the continuation bytes after it belong to it. Each group is decoded, or replaced
 * by U+FFFD when invalid. withoutLastCharacter uses the same boundaries, so its cut agrees with
 * the count from textCharacters.
 */
#include "core/render/TextCharacters.h"

#include <cstdint>

namespace riveruz {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(char c)
{
    return (static_cast<std::uint8_t>(c) & 0xC0u) == 0x80u;
}

// The code point of one character's bytes, or U+FFFD when they are not valid UTF-8.
char32_t decodeCharacter(std::string_view bytes)
{
    const auto b0 = static_cast<std::uint8_t>(bytes[0]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (b0 < 0x80) {
        // An ASCII byte must stand alone. "A\x80" forms one group and yields U+FFFD.
        return bytes.size() == 1 ? b0 : kReplacement;
    } else if ((b0 & 0xE0u) == 0xC0u) {
        length = 2, value = b0 & 0x1Fu, minimum = 0x80;
    } else if ((b0 & 0xF0u) == 0xE0u) {
        length = 3, value = b0 & 0x0Fu, minimum = 0x800;
    } else if ((b0 & 0xF8u) == 0xF0u) {
        length = 4, value = b0 & 0x07u, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    // A group shorter or longer than its lead byte declares still counts as one character,
    // replaced as a whole.
    if (bytes.size() != length)
        return kReplacement;
    for (std::size_t k = 1; k < length; ++k)
        value = (value << 6) | (static_cast<std::uint8_t>(bytes[k]) & 0x3Fu);
    // Overlong forms fail the minimum check: C0 80 decodes to 0, below 0x80, and is replaced.
    // Values above 0x10FFFF and surrogate values are also replaced.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return kReplacement;
    return value;
}

} // namespace

std::u32string textCharacters(std::string_view text)
{
    std::u32string out;
    std::size_t start = 0;
    // A group ends before each non-continuation byte or at the end of the text. Leading
    // continuation bytes form a first group whose lead is invalid, giving U+FFFD. Empty text
    // yields nothing.
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (i == text.size() || !isContinuation(text[i])) {
            out.push_back(decodeCharacter(text.substr(start, i - start)));
            start = i;
        }
    }
    return out;
}

std::string charactersToUtf8(std::u32string_view text)
{
    std::string out;
    const auto put = [&](char32_t v) { out.push_back(static_cast<char>(v)); };
    for (char32_t cp : text) {
        // Values that cannot be encoded are written as U+FFFD instead.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = kReplacement;
        if (cp < 0x80) {
            put(cp);
        } else if (cp < 0x800) {
            put(0xC0 | (cp >> 6));
            put(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            put(0xE0 | (cp >> 12));
            put(0x80 | ((cp >> 6) & 0x3F));
            put(0x80 | (cp & 0x3F));
        } else {
            // For example, U+1F600 becomes F0 9F 98 80.
            put(0xF0 | (cp >> 18));
            put(0x80 | ((cp >> 12) & 0x3F));
            put(0x80 | ((cp >> 6) & 0x3F));
            put(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::string withoutLastCharacter(std::string_view text)
{
    std::size_t lastStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i == 0 || !isContinuation(text[i]))
            lastStart = i;
    return std::string(text.substr(0, lastStart));
}

} // namespace riveruz
