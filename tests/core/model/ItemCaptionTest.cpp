/*
 * Tests the caption helpers. A caption may start with a validity prefix ending in two blanks,
 * followed by a position number, a colon and the label. Splitting, renumbering, and replacing or
 * removing the prefix must each leave the other parts untouched.
 */
#include "core/model/ItemCaption.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

TEST(Caption, SplitsPrefixPositionAndLabel)
{
    struct Case
    {
        const char* caption;
        const char* prefix;
        const char* label;
    };
    const Case cases[] = {
        {"3:Texte.2", "", "Texte.2"},
        {"1/3 To 15/4  3:Texte.2", "1/3 To 15/4  ", "Texte.2"},
        {"31/12 To 1/1  40:Animination 7", "31/12 To 1/1  ", "Animination 7"},
        {"12:12:30", "", "12:30"},                  // only the first position is the number
        {"Hello", "", "Hello"},                     // hand-written caption: all label
        {"1/3 To 15/4 3:x", "", "1/3 To 15/4 3:x"}, // one blank: not a prefix
        {"7:", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitCaption(c.caption), (CaptionParts{c.prefix, c.label})) << c.caption;
}

TEST(Caption, RenumberKeepsPrefixAndLabel)
{
    EXPECT_EQ(renumberedCaption("1/3 To 15/4  9:Heure", 10), "1/3 To 15/4  10:Heure");
    EXPECT_EQ(renumberedCaption("10:Texte.9", 9), "9:Texte.9");
    EXPECT_EQ(renumberedCaption("Hello", 4), "4:Hello");
    // Cut to 50 characters at a character boundary.
    std::string label;
    for (int i = 0; i < 49; ++i)
        label += "\xC3\xA9";
    const std::string renumbered = renumberedCaption("9:" + label, 10);
    // "10:" plus 47 two-byte characters makes 50 characters, so two of the 49 are dropped whole
    // rather than cut between their bytes.
    EXPECT_EQ(renumbered, "10:" + label.substr(0, 47 * 2));
}

TEST(Caption, ValidityPrefixReplacedAndRemoved)
{
    EXPECT_EQ(validityPrefix(1, 3, 15, 4), "1/3 To 15/4  ");
    const std::string withPeriod = withValidityPrefix("3:Texte.2", validityPrefix(1, 3, 15, 4));
    EXPECT_EQ(withPeriod, "1/3 To 15/4  3:Texte.2");
    EXPECT_EQ(withValidityPrefix(withPeriod, validityPrefix(2, 5, 2, 5)), "2/5 To 2/5  3:Texte.2");
    EXPECT_EQ(withoutValidityPrefix("1/3 To 15/4  12:Heure"), "12:Heure");
    EXPECT_EQ(withoutValidityPrefix("12:Heure"), "12:Heure");
}

} // namespace
} // namespace riveruz
