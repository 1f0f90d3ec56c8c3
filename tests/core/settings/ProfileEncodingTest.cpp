#include "core/base/CodePage.h"
#include "core/settings/ProfileDocument.h"

#include <gtest/gtest.h>

#if __has_include(<iconv.h>)
#include <iconv.h>
#define RIVERUZ_HAVE_ICONV 1
#endif

namespace riveruz {
namespace {

using namespace std::string_literals;

const std::string kArrivee = "Arriv\xC3\xA9"
                             "e"; // "Arrivée" in UTF-8
const std::string kDegrees = "25\xC2\xB0"
                             "C";                    // "25°C"
const std::string kOe = "\xC5\x93uvre \xE2\x82\xAC"; // "œuvre €", both in Windows-1252
const std::string kOdblac = "\xC5\x90";              // "Ő": not in Windows-1252
const std::string kEmoji = "\xF0\x9F\x98\x80";       // beyond the 16-bit range

struct RoundTrip
{
    const char* what;
    std::string initial; // file bytes
    ProfileEncoding encoding;
    std::string readValue; // value of [s] k, UTF-8
    std::string written;   // written to [s] j
    ProfileEncoding savedAs;
    std::string expectedFile;
};

TEST(ProfileEncoding, ReadsAndRewritesEachEncoding)
{
    const RoundTrip cases[] = {
        {"Windows-1252 stays Windows-1252",
         "[s]\r\nk=Arriv\xE9"
         "e\r\n",
         ProfileEncoding::Cp1252, kArrivee, kOe + " " + kDegrees, ProfileEncoding::Cp1252,
         "[s]\r\nk=Arriv\xE9"
         "e\r\nj=\x9Cuvre \x80 25\xB0"
         "C\r\n"},
        {"UTF-8 with its mark stays UTF-8", "\xEF\xBB\xBF[s]\r\nk=" + kArrivee + "\r\n",
         ProfileEncoding::Utf8Bom, kArrivee, kOdblac + kEmoji, ProfileEncoding::Utf8Bom,
         "\xEF\xBB\xBF[s]\r\nk=" + kArrivee + "\r\nj=" + kOdblac + kEmoji + "\r\n"},
        {"UTF-16LE stays UTF-16LE, with surrogate pairs",
         "\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\xE9\0\r\0\n\0"s, ProfileEncoding::Utf16LeBom, "\xC3\xA9",
         kEmoji, ProfileEncoding::Utf16LeBom,
         "\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\xE9\0\r\0\n\0j\0=\0\x3D\xD8\x00\xDE\r\0\n\0"s},
        {"UTF-16BE is read and kept", "\xFE\xFF\0[\0s\0]\0\n\0k\0=\0A"s,
         ProfileEncoding::Utf16BeBom, "A", "B", ProfileEncoding::Utf16BeBom,
         "\xFE\xFF\0[\0s\0]\0\r\0\n\0k\0=\0A\0\r\0\n\0j\0=\0B\0\r\0\n"s},
        // A character Windows-1252 lacks would become '?': the file turns into UTF-16LE
        // instead, which Windows' own profile functions read as well.
        {"a character outside Windows-1252 turns the file into UTF-16LE", "[s]\r\nk=\xE9\r\n",
         ProfileEncoding::Cp1252, "\xC3\xA9", kOdblac, ProfileEncoding::Utf16LeBom,
         "\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\xE9\0\r\0\n\0j\0=\0\x50\x01\r\0\n\0"s},
        {"invalid UTF-8 after the mark reads as Windows-1252 and is written as valid UTF-8",
         "\xEF\xBB\xBF[s]\r\nk=Arriv\xE9"
         "e\r\n",
         ProfileEncoding::Utf8Bom, kArrivee, "x", ProfileEncoding::Utf8Bom,
         "\xEF\xBB\xBF[s]\r\nk=" + kArrivee + "\r\nj=x\r\n"},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileDocument doc = ProfileDocument::fromBytes(c.initial);
        EXPECT_EQ(doc.encoding(), c.encoding);
        EXPECT_EQ(doc.getString("s", "k", "missing"), c.readValue);
        EXPECT_TRUE(doc.set("s", "j", c.written));
        EXPECT_EQ(doc.encodingForSave(), c.savedAs);
        EXPECT_EQ(doc.toBytes(), c.expectedFile);
        // And the rewritten file reads back what was written.
        EXPECT_EQ(ProfileDocument::fromBytes(doc.toBytes()).getString("s", "j", ""), c.written);
    }
}

// A file without a mark whose first line (after blank lines or blanks) starts with the bytes
// of a byte-order mark must still read in its own encoding after any rewrite, with every value
// (Windows-1252; UTF-8 for the UTF-8 mark, which is valid UTF-8 itself).
TEST(ProfileEncoding, RewriteNeverStartsWithAByteOrderMarkItDidNotHave)
{
    const std::string rest = "=1\r\n[system]\r\nlength=5\r\nheight=16\r\n";
    const std::string cases[] = {
        "\r\n\xFF\xFEkey" + rest,
        "\r\n\r\n\xEF\xBB\xBFkey" + rest,
        "\n\xFE\xFFkey" + rest,
        "  \xFF\xFE" + rest, // a key made of the mark only
        "\r\n\t \xFF\xFE\xFF\xFEkey" + rest,
    };
    for (const std::string& initial : cases) {
        SCOPED_TRACE(::testing::PrintToString(initial));
        ProfileDocument doc = ProfileDocument::fromBytes(initial);
        const ProfileEncoding encoding = initial.find('\xEF') != std::string::npos
                                             ? ProfileEncoding::Utf8
                                             : ProfileEncoding::Cp1252;
        ASSERT_EQ(doc.encoding(), encoding);
        const std::vector<ProfileEntry> leading = doc.entries("");
        ASSERT_EQ(leading.size(), 1u);
        EXPECT_TRUE(doc.set("system", "length", "7"));

        const std::string saved = doc.toBytes();
        const ProfileDocument again = ProfileDocument::fromBytes(saved);
        EXPECT_EQ(again.encoding(), encoding);
        EXPECT_EQ(again.getString("system", "length", "?"), "7");
        EXPECT_EQ(again.getString("system", "height", "?"), "16");
        ASSERT_EQ(again.entries("").size(), 1u);
        EXPECT_EQ(again.entries("")[0].key, leading[0].key);
        EXPECT_EQ(again.entries("")[0].value, leading[0].value);
        // And the next rewrite is the same file.
        EXPECT_EQ(again.toBytes(), saved);
    }
}

TEST(CodePage, EveryByteOfWindows1252SurvivesARoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const EncodedText back = encodeCp1252(*decodeCodePage(1252, all));
    EXPECT_FALSE(back.lossy);
    EXPECT_EQ(back.bytes, all);
    const EncodedText lost = encodeCp1252(kOdblac);
    EXPECT_TRUE(lost.lossy);
    EXPECT_EQ(lost.bytes, "?");
    EXPECT_FALSE(decodeCodePage(4711, "x").has_value());
}

#ifdef RIVERUZ_HAVE_ICONV
// The hand-written tables against the C library's converter.
TEST(CodePage, TablesAgreeWithIconv)
{
    for (const auto& [codePage, name] :
         {std::pair{1252, "CP1252"}, std::pair{850, "CP850"}, std::pair{437, "CP437"}}) {
        iconv_t cd = iconv_open("UTF-32LE", name);
        ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << name;
        for (int b = 0x80; b < 0x100; ++b) {
            char in = static_cast<char>(b);
            char out[4] = {};
            char* inPtr = &in;
            char* outPtr = out;
            std::size_t inLeft = 1;
            std::size_t outLeft = 4;
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
                continue; // unassigned in the library's table (1252: 0x81, 0x8D, ...)
            const auto expected = static_cast<char32_t>(static_cast<unsigned char>(out[0]) |
                                                        static_cast<unsigned char>(out[1]) << 8 |
                                                        static_cast<unsigned char>(out[2]) << 16);
            EXPECT_EQ(codePointOf(codePage, static_cast<unsigned char>(b)), expected)
                << name << " byte " << b;
        }
        iconv_close(cd);
    }
}
#endif

} // namespace
} // namespace riveruz

namespace riveruz {
namespace {

// Language files without a byte-order mark: written on a Chinese system in GBK, or saved
// as UTF-8 by a modern editor. Both read as the text they hold, and a rewrite keeps the
// file's encoding.
TEST(ProfileEncoding, LanguageFilesWithoutAMarkReadInTheirLanguagesEncoding)
{
    const std::string welcome = "\xE6\xAC\xA2\xE8\xBF\x8E"; // 欢迎 in UTF-8
    const std::string open = "\xE6\x89\x93\xE5\xBC\x80";    // 打开
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* language;
        ProfileEncoding encoding;
    };
    const Case cases[] = {
        {"GBK, named Chinese", "[Ttpform]\r\nCaption=\xBB\xB6\xD3\xAD\r\n", "Chinese",
         ProfileEncoding::CodePage},
        {"UTF-8 without a mark", "[Ttpform]\r\nCaption=" + welcome + "\r\n", "Chinese",
         ProfileEncoding::Utf8},
        {"UTF-8 without a mark, another language", "[Ttpform]\r\nCaption=" + welcome + "\r\n",
         "English", ProfileEncoding::Utf8},
    };
    EXPECT_EQ(languageCodePage("Chinese"), 936);
    EXPECT_EQ(languageCodePage("chinese"), 936);
    EXPECT_EQ(languageCodePage("English"), 1252);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileDocument doc = ProfileDocument::fromBytes(c.bytes, languageCodePage(c.language));
        EXPECT_EQ(doc.encoding(), c.encoding);
        EXPECT_EQ(doc.getString("Ttpform", "Caption", ""), welcome);
        EXPECT_TRUE(doc.set("Ttpform", "open", open));
        EXPECT_EQ(doc.encodingForSave(), c.encoding);
        const std::string saved = doc.toBytes();
        const ProfileDocument again =
            ProfileDocument::fromBytes(saved, languageCodePage(c.language));
        EXPECT_EQ(again.encoding(), c.encoding);
        EXPECT_EQ(again.getString("Ttpform", "Caption", ""), welcome);
        EXPECT_EQ(again.getString("Ttpform", "open", ""), open);
    }

    // The GBK file is written back in GBK, byte for byte where nothing changed.
    ProfileDocument gbk =
        ProfileDocument::fromBytes("[Ttpform]\r\nCaption=\xBB\xB6\xD3\xAD\r\n", 936);
    EXPECT_EQ(gbk.codePage(), 936);
    gbk.set("Ttpform", "open", open);
    EXPECT_EQ(gbk.toBytes(), "[Ttpform]\r\nCaption=\xBB\xB6\xD3\xAD\r\nopen=\xB4\xF2\xBF\xAA\r\n");
    // A character GBK lacks (Thai) makes it UTF-16 with its mark rather than a "?".
    gbk.set("Ttpform", "thai", "\xE0\xB8\x81");
    EXPECT_EQ(gbk.encodingForSave(), ProfileEncoding::Utf16LeBom);
    EXPECT_EQ(ProfileDocument::fromBytes(gbk.toBytes(), 936).getString("Ttpform", "thai", ""),
              "\xE0\xB8\x81");

    // Not UTF-8 and not a Chinese file: Windows-1252 as always.
    const ProfileDocument western = ProfileDocument::fromBytes("[s]\r\nk=Arriv\xE9\r\n", 1252);
    EXPECT_EQ(western.encoding(), ProfileEncoding::Cp1252);
    EXPECT_EQ(western.getString("s", "k", ""), "Arriv\xC3\xA9");
}

} // namespace
} // namespace riveruz
