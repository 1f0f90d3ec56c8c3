// Characters of a UTF-8 text for the rules that place and cut characters one by one (the
// 720-dot cut of a Texte text, the 5x7 cells of a Text2 line). Characters are counted as the
// program's field widths count them (core/model/Utf8Limit.h): a lead byte with the
// continuation bytes after it is one character, so a damaged text is still cut at the same
// boundaries and never grows.
#pragma once

#include "core/base/Utf8Limit.h"

#include <string>
#include <string_view>

namespace riveruz {

// One code point per character; a character that is not valid UTF-8 becomes U+FFFD.
std::u32string textCharacters(std::string_view text);
std::string charactersToUtf8(std::u32string_view text);

// The text without its last character (empty stays empty).
std::string withoutLastCharacter(std::string_view text);

} // namespace riveruz
