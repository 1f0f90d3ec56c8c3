// Characters of a UTF-8 text, for the rules that count, cut and place characters (the
// 720-dot cut of a Texte text, the 8-character Text2 lines). A character is one Unicode code
// point; a byte that is not part of a valid UTF-8 sequence counts as one character of its
// own, so a damaged text is still cut at character boundaries and never grows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace riveruz {

// The code points of the text; an invalid byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

std::size_t characterCount(std::string_view text);

// The text without its last character (empty stays empty).
std::string withoutLastCharacter(std::string_view text);

// The first n characters of the text.
std::string firstCharacters(std::string_view text, std::size_t n);

} // namespace riveruz
