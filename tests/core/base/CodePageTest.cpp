// Code pages of program tables and language files: each one decodes and encodes known texts,
// every character it has survives a round trip, and characters it lacks are named, never
// silently replaced. The same tests run against ICU (Linux) and the Windows converters.
#include "core/base/CodePage.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unicode/ucnv.h>
#endif

namespace riveruz {
namespace {

struct KnownText
{
    int codePage;
    const char* bytes;
    const char* utf8;
};

// One word (or a few letters) of the script of each code page.
const KnownText kKnownTexts[] = {
    {437, "\x82t\x82", "\xC3\xA9t\xC3\xA9"},                   // été
    {850, "\x9D\x9B", "\xC3\x98\xC3\xB8"},                     // Øø
    {852, "\x9D\xA2\x64\xAB", "\xC5\x81\xC3\xB3\x64\xC5\xBA"}, // Łódź
    {865, "\x9B\x9D\x86", "\xC3\xB8\xC3\x98\xC3\xA5"},         // øØå
    {866, "\x8F\xE0\xA8\xA2\xA5\xE2", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"}, // Привет
    {874, "\xA1\xD2", "\xE0\xB8\x81\xE0\xB8\xB2"},                                         // กา
    {932, "\x82\xA0\x93\xFA", "\xE3\x81\x82\xE6\x97\xA5"},                                 // あ日
    {936, "\xBB\xB6\xD3\xAD", "\xE6\xAC\xA2\xE8\xBF\x8E"},                                 // 欢迎
    {949, "\xC7\xD1\xB1\xDB", "\xED\x95\x9C\xEA\xB8\x80"},                                 // 한글
    {950, "\xA4\xA4\xA4\xE5", "\xE4\xB8\xAD\xE6\x96\x87"},                                 // 中文
    {1250, "\xA3\xF3\x64\x9F", "\xC5\x81\xC3\xB3\x64\xC5\xBA"}, // Łódź
    {1251, "\xCF\xF0\xE8\xE2\xE5\xF2", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
    {1252, "Caf\xE9 \x80", "Caf\xC3\xA9 \xE2\x82\xAC"},                         // Café €
    {1253, "\xC1\xE8\xDE\xED\xE1", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"}, // Αθήνα
    {1254, "\xDD\xFE", "\xC4\xB0\xC5\x9F"},                                     // İş
    {1255, "\xF9\xEC\xE5\xED", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},             // שלום
    {1256, "\xC7\xE1", "\xD8\xA7\xD9\x84"},                                     // ال
    {1257, "\xC0\xE0", "\xC4\x84\xC4\x85"},                                     // Ąą
    {1258, "\xD0\xF0", "\xC4\x90\xC4\x91"},                                     // Đđ
};

TEST(CodePage, KnownTextsOfEveryScript)
{
    for (const KnownText& k : kKnownTexts) {
        SCOPED_TRACE("code page " + std::to_string(k.codePage));
        ASSERT_TRUE(isSupportedCodePage(k.codePage));
        EXPECT_EQ(decodeCodePage(k.codePage, k.bytes), std::string(k.utf8));
        const std::optional<EncodedText> encoded = encodeCodePage(k.codePage, k.utf8);
        ASSERT_TRUE(encoded.has_value());
        EXPECT_FALSE(encoded->lossy);
        EXPECT_EQ(encoded->bytes, std::string(k.bytes));
    }
}

// Every byte (single-byte code pages) or byte pair (double-byte ones) that the code page
// assigns reads back as the same text once encoded again.
TEST(CodePage, EveryCharacterSurvivesARoundTrip)
{
    for (const KnownText& k : kKnownTexts) {
        SCOPED_TRACE("code page " + std::to_string(k.codePage));
        const std::unique_ptr<CodePageCodec> codec = openCodePage(k.codePage);
        ASSERT_TRUE(codec);
        const bool doubleByte = k.codePage >= 932 && k.codePage <= 950;
        int checked = 0;
        for (int lead = 0x20; lead < 0x100; ++lead) {
            for (int trail = doubleByte ? 0x40 : 0; trail < (doubleByte ? 0x100 : 1); ++trail) {
                std::string bytes(1, static_cast<char>(lead));
                if (doubleByte && lead >= 0x81)
                    bytes.push_back(static_cast<char>(trail));
                else if (doubleByte && trail != 0x40)
                    continue; // a single byte: once
                const std::string text = codec->decode(bytes);
                if (text.find("\xEF\xBF\xBD") != std::string::npos || text.size() > 4)
                    continue; // not assigned
                const EncodedText again = codec->encode(text);
                ASSERT_FALSE(again.lossy) << "bytes " << std::hex << lead << " " << trail;
                EXPECT_EQ(codec->decode(again.bytes), text) << std::hex << lead << " " << trail;
                ++checked;
            }
        }
        EXPECT_GT(checked, doubleByte ? 8000 : 150);
    }
}

TEST(CodePage, MissingCharactersAreNamedNotReplacedByLookAlikes)
{
    // "Ł" has no byte in Windows-1252 and must not become "L".
    const std::optional<EncodedText> polish = encodeCodePage(1252, "\xC5\x81\xC3\xB3\x64\xC5\xBA");
    ASSERT_TRUE(polish.has_value());
    EXPECT_TRUE(polish->lossy);
    EXPECT_EQ(polish->bytes, "?\xF3\x64?");
    EXPECT_EQ(polish->missing, U"\u0141\u017A");
    // Chinese in a Cyrillic code page, twice the same character: named once.
    const std::optional<EncodedText> mixed =
        encodeCodePage(1251, "\xD0\x9F \xE4\xB8\xAD\xE4\xB8\xAD");
    ASSERT_TRUE(mixed.has_value());
    EXPECT_EQ(mixed->missing, U"\u4E2D");
    EXPECT_EQ(describeCharacters(mixed->missing), "U+4E2D \"\xE4\xB8\xAD\"");

    EXPECT_FALSE(isSupportedCodePage(4711));
    EXPECT_FALSE(decodeCodePage(4711, "x").has_value());
    EXPECT_FALSE(encodeCodePage(65001, "x").has_value());
    EXPECT_EQ(openCodePage(0), nullptr);
}

#ifndef _WIN32
// The built-in tables of 1252, 850 and 437 against ICU's converters, byte for byte and back.
TEST(CodePage, BuiltInTablesAgreeWithIcu)
{
    for (const int codePage : {1252, 850, 437}) {
        const std::string name =
            (codePage == 1252 ? "windows-" : "ibm-") + std::to_string(codePage);
        UErrorCode status = U_ZERO_ERROR;
        UConverter* icu = ucnv_open(name.c_str(), &status);
        ASSERT_TRUE(U_SUCCESS(status)) << name;
        for (int b = 0x80; b < 0x100; ++b) {
            // DOS 437's 0xE6 is the micro sign for Windows (and us), Greek mu for IBM's table.
            if (codePage == 437 && b == 0xE6)
                continue;
            const char in = static_cast<char>(b);
            UChar out[4] = {};
            status = U_ZERO_ERROR;
            ucnv_resetToUnicode(icu);
            const int32_t n = ucnv_toUChars(icu, out, 4, &in, 1, &status);
            ASSERT_TRUE(U_SUCCESS(status) && n == 1) << name << " byte " << b;
            EXPECT_EQ(codePointOf(codePage, static_cast<unsigned char>(b)), char32_t{out[0]})
                << name << " byte " << b;
            const std::string utf8 = utf8FromUtf16(std::u16string(1, out[0]));
            EXPECT_EQ(encodeCodePage(codePage, utf8)->bytes, std::string(1, in))
                << name << " byte " << b;
        }
        ucnv_close(icu);
    }
}
#endif

} // namespace
} // namespace riveruz
