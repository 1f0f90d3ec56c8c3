/*
 * Tests how the ProgramItem setters keep derived fields consistent. These are the Tanswer string
 * that joins the validity flag and the date-time bytes, the font code and showlab class that
 * follow the font size, and text and caption widths counted in characters. The last block checks
 * the hex form of a date-time record in both directions.
 */
#include "core/model/ItemFields.h"

#include "core/base/Utf8Limit.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

// Builds the expected Tanswer: the flag as one character, followed by every byte of the date-time
// record.
std::string expectedTanswer(std::uint8_t flag, const DateTimeBytes& dt)
{
    std::string s(1, static_cast<char>(flag));
    for (auto b : dt)
        s.push_back(static_cast<char>(b));
    return s;
}

TEST(Tanswer, FollowsEveryChangeOfFlagAndDateTime)
{
    const DateTimeBytes period{0x24, 0x03, 0x01, 0x24, 0x04, 0x15, 0x08, 0x30, 0x23, 0x59};
    const DateTimeBytes other{0x25, 0x12, 0x31, 0x26, 0x01, 0x01};
    ProgramItem item;
    ASSERT_EQ(item.Tanswer, std::string(15, '\0'));

    // Each setter rewrites the whole string, so the flag and the bytes stay in step whichever one
    // changed last.
    setDateTime(item, period); // no period yet: flag character 0, then the bytes
    EXPECT_EQ(item.Tanswer, expectedTanswer(0, period));
    setValidityFlag(item, true);
    EXPECT_EQ(item.Tanswer, expectedTanswer(1, period));
    setDateTime(item, other);
    EXPECT_EQ(item.Tanswer, expectedTanswer(1, other));
    setValidityFlag(item, false);
    EXPECT_EQ(item.Tanswer, expectedTanswer(0, other));
    EXPECT_EQ(item.Tanswer.size(), kTanswerWidth);
}

TEST(Fontcode, FromFontsizeWhenLoading)
{
    using namespace itemtype;
    struct Case
    {
        std::uint8_t type;
        int fontsize;
        std::uint8_t previous;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {kTexte, 16, 0, 0x90},    {kDate, 16, 0, 0x40},
        {kTexte, 8, 0, 0x50},     {kTexte, 9, 0, 0x60},
        {kText2, 10, 0, 0x70},    {kTexte, 12, 0, 0x80},
        {kHeure, 9, 0x40, 0x20},  {kTemperature, 12, 0, 0x30},
        {kTexte, 0, 0x60, 0x00},  {kDate, 0, 0x30, 0x00},
        {7, 9, 0, 0x20},                                    // an animation follows the classes
        {kDate, 8, 0x30, 0x30},   {kHeure, 10, 0x20, 0x20}, // no class size: unchanged
        {kTexte, 11, 0x70, 0x70}, {kPicture, 16, 0, 0x40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fontcodeFromFontsize(c.type, c.fontsize, c.previous), c.expected)
            << "type " << int(c.type) << " size " << c.fontsize;
}

TEST(Fontcode, SizeListPositions)
{
    struct Case
    {
        int position;
        int fontsize;
        std::uint8_t fontcode;
    };
    // Size 8 (0x50) has no place in the list, so position -1 maps to it, but its code maps back to
    // no position.
    const Case cases[] = {{-1, 8, 0x50}, {0, 9, 0x60}, {1, 10, 0x70}, {2, 12, 0x80}, {3, 16, 0x90}};
    for (const Case& c : cases) {
        EXPECT_EQ(textSizeAtListPosition(c.position), (TextSize{c.fontsize, c.fontcode}));
        const auto back = sizeListPositionOf(c.fontcode);
        if (c.position < 0)
            EXPECT_FALSE(back.has_value());
        else
            EXPECT_EQ(back, c.position);
    }
    EXPECT_FALSE(textSizeAtListPosition(4).has_value());
    EXPECT_FALSE(textSizeAtListPosition(-2).has_value());
    for (std::uint8_t code : {0x00, 0x30, 0x40, 0x65, 0xA0})
        EXPECT_FALSE(sizeListPositionOf(code).has_value()) << int(code);
}

TEST(Fontcode, SetFontSizeKeepsCodeAndClassTogether)
{
    using namespace itemtype;
    struct Case
    {
        std::uint8_t type;
        int fontsize;
        bool accepted;
        std::uint8_t fontcode;
        std::uint8_t showlab; // starting from showlab 0x31, fontsize 12, fontcode 0x30
    };
    const Case cases[] = {
        {kTexte, 16, true, 0x90, 0x31}, {kTexte, 8, true, 0x50, 0x31},
        {kText2, 10, true, 0x70, 0x31}, {kDate, 16, true, 0x40, 0x41},
        {kHeure, 9, true, 0x20, 0x21},  {kTemperature, 12, true, 0x30, 0x31},
        {kDate, 10, false, 0x30, 0x31}, {kTexte, 11, false, 0x30, 0x31},
        {5, 9, false, 0x30, 0x31},      {kPicture, 12, false, 0x30, 0x31},
    };
    for (const Case& c : cases) {
        ProgramItem item;
        item.itemtype = c.type;
        item.showlab = 0x31;
        item.fontsize = 12;
        item.fontcode = 0x30;
        EXPECT_EQ(setFontSize(item, c.fontsize), c.accepted) << int(c.type) << "/" << c.fontsize;
        EXPECT_EQ(item.fontsize, c.accepted ? c.fontsize : 12);
        EXPECT_EQ(item.fontcode, c.fontcode) << int(c.type) << "/" << c.fontsize;
        EXPECT_EQ(item.showlab, c.showlab) << int(c.type) << "/" << c.fontsize;
    }
}

TEST(Fontcode, CrossOptionKeepsSizeClass)
{
    ProgramItem item;
    item.showlab = 0x41;
    // The cross option is showlab's lowest bit: 0x41 clears to 0x40 and sets back again, leaving
    // the class nibble alone.
    setCrossOption(item, false);
    EXPECT_EQ(item.showlab, 0x40);
    setCrossOption(item, true);
    EXPECT_EQ(item.showlab, 0x41);
}

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST(FieldWidth, CountsCharactersNotBytes)
{
    const std::string e = "\xC3\xA9"; // é
    struct Case
    {
        std::string text;
        std::size_t max;
        std::string expected;
    };
    const Case cases[] = {
        {"abcdef", 3, "abc"},
        {"a" + e + "b", 2, "a" + e},
        {"a" + e + "b", 1, "a"},
        {e + e, 5, e + e},
        {"", 0, ""},
        {"abc", 0, ""},
        {"25\xC2\xB0"
         "C ",
         3, "25\xC2\xB0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8Truncated(c.text, c.max), c.expected) << c.text;

    ProgramItem item;
    setItemText(item, repeat(e, 250));
    // 250 two-byte characters are cut to 200, which is 400 bytes. Captions stop at 50 characters.
    EXPECT_EQ(item.text, repeat(e, 200)); // 400 bytes, 200 characters
    EXPECT_EQ(utf8Length(item.text), kTextWidth);
    setItemCaption(item, repeat("x", 60));
    EXPECT_EQ(item.caption, repeat("x", 50));
}

} // namespace
} // namespace riveruz

namespace riveruz {
namespace {

TEST(DateTimeHex, BothWays)
{
    const DateTimeBytes bytes{0x24, 0x12, 0x01, 0x25, 0x01, 0x31, 0x08,
                              0x30, 0x18, 0x45, 0,    0,    0,    0xAB};
    EXPECT_EQ(dateTimeHex(bytes), "24120125013108301845000000AB");
    EXPECT_EQ(dateTimeFromHex(dateTimeHex(bytes)), bytes);
    EXPECT_EQ(dateTimeFromHex("24120125013108301845000000ab"), bytes) << "lower case";
    // Hex is written in upper case and read in either case, and trailing blanks from a wider file
    // field are ignored. Empty, short, non-hex or signed text is refused.
    EXPECT_EQ(dateTimeFromHex("24120125013108301845000000AB  "), bytes) << "a file's wider field";
    for (const char* bad :
         {"", "2412", "2412012501310830184500000G", "-4120125013108301845000000A"})
        EXPECT_FALSE(dateTimeFromHex(bad)) << bad;
}

} // namespace
} // namespace riveruz
