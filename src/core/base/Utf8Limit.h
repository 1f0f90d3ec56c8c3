// Field widths of the program count characters, not bytes. Texts are UTF-8, so a width is
// enforced by cutting at a character boundary: a stored field never ends in half a
// character, and a French accent counts as one character like any other letter.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace riveruz {

// Number of characters (code points) of a UTF-8 text. A stray continuation byte counts
// with the character before it; a stray lead byte counts as one character.
std::size_t utf8Length(std::string_view text) noexcept;

// The text cut after its first maxChars characters.
std::string utf8Truncated(std::string_view text, std::size_t maxChars);

} // namespace riveruz
