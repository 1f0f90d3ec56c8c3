/*
 * Checks the UTF-8 helpers on one mixed string: a stray byte and a cut-off tail each count as one
 * U+FFFD, and length, cutting and re-encoding agree.
 */
#include "core/render/TextCharacters.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

TEST(TextCharacters, DecodesAndCutsCharacterByCharacterAsTheFieldWidthsCount)
{
    const std::string e = "\xC3\xA9";        // é
    const std::string euro = "\xE2\x82\xAC"; // €
    const std::string bad = "\xFF";          // not UTF-8: one character of its own
    const std::string text = "a" + e + euro + bad + "\xE2\x82"; // ends in a cut-off sequence
    const std::u32string decoded = textCharacters(text);
    EXPECT_EQ(decoded, (std::u32string{U'a', 0xE9, 0x20AC, 0xFFFD, 0xFFFD}));
    EXPECT_EQ(decoded.size(), utf8Length(text));
    // The cut-off tail counts as one character, so removing it drops both of its bytes.
    EXPECT_EQ(withoutLastCharacter(text), "a" + e + euro + bad);
    EXPECT_EQ(withoutLastCharacter("a" + e), "a");
    EXPECT_EQ(withoutLastCharacter(""), "");
    EXPECT_EQ(charactersToUtf8(U"a\u00E9\u20AC\U0001F600"), "a" + e + euro + "\xF0\x9F\x98\x80");
}

} // namespace
} // namespace riveruz
