/*
 * Counts and cuts UTF-8 text by code points: the first byte, and every later byte that is not a
 * continuation byte (10xxxxxx), starts a new character.
 */
#include "core/base/Utf8Limit.h"

namespace riveruz {
namespace {

bool isContinuationByte(char c) noexcept
{
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

} // namespace

std::size_t utf8Length(std::string_view text) noexcept
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 0 || !isContinuationByte(text[i]))
            ++chars;
    }
    return chars;
}

std::string utf8Truncated(std::string_view text, std::size_t maxChars)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 0 || !isContinuationByte(text[i])) {
            // The cut falls where character maxChars + 1 would begin: "éa" (C3 A9 61) with
            // maxChars 1 stops at byte 2 and gives "é"; maxChars 0 gives an empty string for any
            // non-empty text.
            if (chars == maxChars)
                return std::string(text.substr(0, i));
            ++chars;
        }
    }
    return std::string(text);
}

} // namespace riveruz
