/*
 * Checks the UTF-8 helpers that count, cut and truncate text by whole characters, where a stray
 * byte or each byte of a cut-off sequence counts as one character, and that decode to and encode
 * from UTF-32.
 */
#include "core/upload/TextCharacters.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

TEST(TextCharacters, CountsAndCutsWholeCharacters)
{
    const std::string e = "\xC3\xA9";        // é
    const std::string euro = "\xE2\x82\xAC"; // €
    const std::string bad = "\xFF";          // not UTF-8: one character of its own
    const std::string text = "a" + e + euro + bad + "\xE2\x82"; // ends in a cut-off sequence
    EXPECT_EQ(characterCount(text), 6u);
    // The cut-off tail counts as two characters, so only its last byte is dropped.
    EXPECT_EQ(withoutLastCharacter(text), "a" + e + euro + bad + "\xE2");
    EXPECT_EQ(withoutLastCharacter("a" + e), "a");
    EXPECT_EQ(withoutLastCharacter(""), "");
    EXPECT_EQ(firstCharacters(text, 3), "a" + e + euro);
    EXPECT_EQ(firstCharacters("ab", 5), "ab");
    // The lone byte and both bytes of the cut-off sequence each decode to U+FFFD.
    EXPECT_EQ(decodeUtf8(text), (std::u32string{U'a', 0xE9, 0x20AC, 0xFFFD, 0xFFFD, 0xFFFD}));
    EXPECT_EQ(encodeUtf8(U"a\u00E9\u20AC\U0001F600"), "a" + e + euro + "\xF0\x9F\x98\x80");
}

} // namespace
} // namespace riveruz
