/*
 * Checks how Texte and Text2 items become sign bitmaps, using two fakes: FakeTextRasterizer gives
 * fixed advances (by default the point size), and FakePictureIo keeps the written files, their
 * order and the paths it refuses. The layout helpers give the bitmap width, top row, companion
 * path and font. RenderTextItem cuts text that is too wide or too long and forces effect 2 when
 * the text is wider than the sign. For a Texte item it writes the four-bit main bitmap and a "_12"
 * companion. RePainImage repeats this for every item but writes companions only for size 16.
 */
#include "core/editor/TextItemRendering.h"
#include "core/render/TexteLayout.h"
#include "support/FakeText.h"

#include <gtest/gtest.h>
#include <string>

namespace riveruz {
namespace {

using test::FakePictureIo;
using test::FakeTextRasterizer;

// Both effects start at 1 so the tests can see the renderer switch them to 2.
ProgramItem texteItem(std::string text, int size = 9, std::string path = "/p/Texte.0.bmp")
{
    ProgramItem item;
    item.itemtype = itemtype::kTexte;
    item.text = std::move(text);
    item.fontsize = size;
    item.inmode = item.outmode = 1;
    item.dirtext = std::move(path);
    return item;
}

SignProgram programOf(std::initializer_list<ProgramItem> items)
{
    SignProgram p;
    for (const ProgramItem& item : items)
        p.item(p.count++) = item;
    return p;
}

int litColumns(const DotImage& image, int row)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += image.at(x, row) == kLitDot ? 1 : 0;
    return n;
}

TEST(TexteLayout, BitmapWidthIsOneBlockMoreThanTheWholeBlocksUpTo720)
{
    // The width is one 48-dot block more than w's whole blocks, capped at 720: 47 gives 0 + 1
    // blocks = 48, and 672 gives 14 + 1 = 15 blocks = 720.
    const std::pair<int, int> cases[] = {{0, 48},    {47, 48},   {48, 96},   {96, 144},
                                         {671, 672}, {672, 720}, {700, 720}, {720, 720}};
    for (auto [w, expected] : cases)
        EXPECT_EQ(texteBitmapWidth(w), expected) << "w = " << w;
}

TEST(TexteLayout, TopTruncatesTowardZeroForTallFonts)
{
    // The top is (16 - h) / 2 truncated toward zero: 13 gives 1, 17 gives 0 rather than -1, and 23
    // gives -3.
    const std::pair<int, int> cases[] = {{12, 2}, {13, 1}, {16, 0}, {17, 0}, {18, -1}, {23, -3}};
    for (auto [h, expected] : cases)
        EXPECT_EQ(texteTop(h), expected) << "h = " << h;
}

TEST(TexteLayout, CompanionPathAndFont)
{
    EXPECT_EQ(companionPath("/p/Texte.3.bmp"), "/p/Texte.3_12.bmp");
    EXPECT_EQ(companionPath("bmp"), "");
    FontSpec f;
    f.pointSize = 16;
    f.bold = true;
    // Only size 16 shrinks to 12, keeping the style; size 10 comes back unchanged.
    EXPECT_EQ(companionFont(f).pointSize, 12);
    EXPECT_TRUE(companionFont(f).bold);
    f.pointSize = 10;
    EXPECT_EQ(companionFont(f), f);
}

TEST(RenderTextItem, FitCheckAtExactlyTheSignWidthAndOneDotMore)
{
    // Length 10: 120 dots wide at StyleHeight 12, 160 at 16. 'a' is 10 dots, 'b' 1 dot.
    struct Case
    {
        int styleHeight;
        std::string text;
        bool fits;
    };
    // 12 × 10 = 120 dots exactly fills a 10 × 12 sign and leaves the effect choice open. One more
    // 1-dot b overflows it, and both modes become 2 while the text stays untouched.
    const Case cases[] = {{12, std::string(12, 'a'), true},
                          {12, std::string(12, 'a') + "b", false},
                          {16, std::string(16, 'a'), true},
                          {16, std::string(16, 'a') + "b", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at height " + std::to_string(c.styleHeight));
        FakeTextRasterizer r;
        r.advances = {{U'a', 10}, {U'b', 1}};
        FakePictureIo io;
        SignProgram p = programOf({texteItem(c.text)});
        const TextRenderResult res = RenderTextItem(p, 0, {10, c.styleHeight}, r, io);
        EXPECT_TRUE(res.drawn);
        EXPECT_EQ(res.effectChoiceEnabled, c.fits);
        EXPECT_EQ(p.item(0).inmode, c.fits ? 1 : 2);
        EXPECT_EQ(p.item(0).outmode, c.fits ? 1 : 2);
        EXPECT_EQ(p.item(0).text, c.text);
        EXPECT_FALSE(res.textChanged);
    }
}

TEST(RenderTextItem, TextWiderThan720LosesItsLastCharactersUntilItFits)
{
    FakeTextRasterizer r;
    r.advances = {{U'a', 10}, {U'b', 1}, {U'\u00E9', 10}};
    FakePictureIo io;
    // 72 × 10 = 720 dots is the widest bitmap, so this text stands as it is.
    const std::string s720(72, 'a');
    SignProgram p = programOf({texteItem(s720), texteItem(s720 + "b"),
                               texteItem(s720 + "\xC3\xA9\xC3\xA9"
                                                "b",
                                         9, "/p/Texte.2.bmp")});

    TextRenderResult res = RenderTextItem(p, 0, {23, 16}, r, io);
    EXPECT_EQ(p.item(0).text, s720);
    EXPECT_FALSE(res.editorMaxLength.has_value());
    EXPECT_EQ(io.files.at("/p/Texte.0.bmp").image.width(), 720);

    // 720 + 1 dots is too wide: the b goes, and the editor is limited to 72 characters.
    res = RenderTextItem(p, 1, {23, 16}, r, io);
    EXPECT_EQ(p.item(1).text, s720);
    EXPECT_TRUE(res.textChanged);
    EXPECT_EQ(res.editorMaxLength, 72u);

    // Cut by characters, not bytes: the two-byte "é" goes whole.
    res = RenderTextItem(p, 2, {23, 16}, r, io);
    // Dropping the b and both é takes 741 dots back to 720.
    EXPECT_EQ(p.item(2).text, s720);
    EXPECT_EQ(res.editorMaxLength, 72u);
}

TEST(RenderTextItem, TextKeepsToTheTwoHundredCharacterField)
{
    FakeTextRasterizer r;
    r.advances = {{U'i', 2}};
    FakePictureIo io;
    SignProgram p = programOf({texteItem(std::string(250, 'i'))});
    // 250 × 2 = 500 dots would fit, but the field holds 200 characters, so the text is cut there.
    const TextRenderResult res = RenderTextItem(p, 0, {23, 16}, r, io);
    EXPECT_EQ(p.item(0).text, std::string(200, 'i'));
    EXPECT_EQ(res.editorMaxLength, 200u);
}

TEST(RenderTextItem, WritesTheFourBitBitmapAndTheCompanionDrawnAtTwelveForSizeSixteen)
{
    FakeTextRasterizer r; // advance = point size; height = size + 2
    FakePictureIo io;
    SignProgram p = programOf({texteItem("abc", 16)});
    p.item(0).fontbold = 1;
    const TextRenderResult res = RenderTextItem(p, 0, {10, 12}, r, io);
    ASSERT_TRUE(res.ok());
    EXPECT_TRUE(res.hasContent);
    // The companion is written before the main bitmap.
    EXPECT_EQ(io.order, (std::vector<std::string>{"/p/Texte.0_12.bmp", "/p/Texte.0.bmp"}));

    const auto& main = io.files.at("/p/Texte.0.bmp");
    EXPECT_EQ(main.depth, BmpDepth::FourBit);
    EXPECT_EQ(main.image.width(), 96); // w = 48
    EXPECT_EQ(main.image.height(), 16);
    // Height 18: y = -1, so rows 0..15 all carry the bars at columns 0, 16, 32.
    EXPECT_EQ(litColumns(main.image, 0), 3);
    EXPECT_EQ(main.image.at(16, 15), kLitDot);

    const auto& companion = io.files.at("/p/Texte.0_12.bmp");
    EXPECT_EQ(companion.depth, BmpDepth::TwentyFourBit);
    EXPECT_EQ(companion.image.width(), 48); // w = 36
    // Height 14: y = 1, so row 0 and row 15 stay dark; bars at 0, 12, 24.
    EXPECT_EQ(litColumns(companion.image, 0), 0);
    EXPECT_EQ(litColumns(companion.image, 1), 3);
    EXPECT_EQ(companion.image.at(24, 14), kLitDot);
    EXPECT_EQ(litColumns(companion.image, 15), 0);
}

TEST(RenderTextItem, CompanionOfOtherSizesHasTheSameContent)
{
    FakeTextRasterizer r;
    FakePictureIo io;
    SignProgram p = programOf({texteItem("Hello", 9)});
    ASSERT_TRUE(RenderTextItem(p, 0, {10, 12}, r, io).ok());
    // Below size 16 the companion font is unchanged, so both files hold the same image.
    EXPECT_EQ(io.files.at("/p/Texte.0_12.bmp").image, io.files.at("/p/Texte.0.bmp").image);
}

TEST(RenderTextItem, EmptyTextGivesOneBlackBlockAndNoContent)
{
    FakeTextRasterizer r;
    FakePictureIo io;
    SignProgram p = programOf({texteItem("")});
    const TextRenderResult res = RenderTextItem(p, 0, {10, 12}, r, io);
    EXPECT_TRUE(res.drawn);
    EXPECT_FALSE(res.hasContent);
    // Empty text still writes one blank 48×16 block but reports no content.
    EXPECT_EQ(io.files.at("/p/Texte.0.bmp").image, DotImage(48, 16));
}

TEST(RenderTextItem, AFileThatCannotBeWrittenIsReportedAndTheOtherIsStillWritten)
{
    FakeTextRasterizer r;
    FakePictureIo io;
    SignProgram p = programOf({texteItem("abc")});
    io.files["/p/Texte.0.bmp"] = {DotImage(48, 16, kLitDot), BmpDepth::FourBit};
    io.refused.insert("/p/Texte.0.bmp");
    const TextRenderResult res = RenderTextItem(p, 0, {10, 12}, r, io);
    // Only the refused main file fails. Its error names item 1 and read-only, the old file is left
    // as it was, and the companion is still written.
    ASSERT_EQ(res.errors.size(), 1u);
    EXPECT_NE(res.errors[0].find("item 1"), std::string::npos);
    EXPECT_NE(res.errors[0].find("read-only"), std::string::npos);
    EXPECT_EQ(io.files.at("/p/Texte.0.bmp").image, DotImage(48, 16, kLitDot));
    EXPECT_EQ(io.files.count("/p/Texte.0_12.bmp"), 1u);

    p.item(0).dirtext.clear();
    // An item with no path cannot be written at all.
    EXPECT_FALSE(RenderTextItem(p, 0, {10, 12}, r, io).ok());
}

TEST(RenderTextItem, ItemsWithoutDrawnTextAreLeftAlone)
{
    FakeTextRasterizer r;
    FakePictureIo io;
    // None of these types is drawn: each item stays equal to its copy, even with text far too wide
    // for a sign 3 long, and no file is written.
    for (std::uint8_t type : {itemtype::kDate, itemtype::kHeure, itemtype::kTemperature,
                              itemtype::kPicture, std::uint8_t{5}}) {
        ProgramItem item = texteItem(std::string(100, 'a'));
        item.itemtype = type;
        SignProgram p = programOf({item});
        const TextRenderResult res = RenderTextItem(p, 0, {3, 12}, r, io);
        EXPECT_FALSE(res.drawn);
        EXPECT_EQ(p.item(0), item);
    }
    SignProgram empty;
    // An empty program has no item 0 to draw.
    EXPECT_FALSE(RenderTextItem(empty, 0, {3, 12}, r, io).drawn);
    EXPECT_TRUE(io.files.empty());
}

TEST(RenderTextItem, Text2KeepsTwoLinesAndWritesTwentyFourBit)
{
    FakeTextRasterizer r;
    FakePictureIo io;
    ProgramItem item;
    item.itemtype = itemtype::kText2;
    item.Font5x7 = 1;
    item.text = "AB\nCD\nEF";
    item.dirtext = "/p/Text2.0.bmp";
    SignProgram p = programOf({item});
    // Text2 with Font5x7 keeps only two lines, rejoined with "\r\n", and draws them without
    // measuring any width.
    const TextRenderResult res = RenderTextItem(p, 0, {3, 12}, r, io);
    EXPECT_TRUE(res.textChanged);
    EXPECT_EQ(p.item(0).text, "AB\r\nCD");
    const auto& saved = io.files.at("/p/Text2.0.bmp");
    EXPECT_EQ(saved.depth, BmpDepth::TwentyFourBit);
    EXPECT_EQ(saved.image.width(), 48);
    EXPECT_EQ(saved.image.height(), 16);
    EXPECT_EQ(saved.image.at(18, 3), kLitDot);  // A of line 1 ("AB": 3 spaces)
    EXPECT_EQ(saved.image.at(18, 11), kLitDot); // C of line 2
    EXPECT_EQ(r.widthCalls, 0);
}

TEST(RePainImage, RedrawsEveryTexteItemCuttingTooWideTextsAndCheckingTheNewWidth)
{
    FakeTextRasterizer r;
    r.advances = {{U'a', 10}, {U'b', 1}};
    FakePictureIo io;
    ProgramItem date;
    date.itemtype = itemtype::kDate;
    date.dirtext = "/p/date.bmp";
    SignProgram p = programOf({texteItem(std::string(5, 'a'), 16, "/p/T0.bmp"), date,
                               texteItem(std::string(72, 'a') + "bb", 9, "/p/T2.bmp"),
                               texteItem(std::string(13, 'a'), 10, "/p/T3.bmp")});
    // Item 1 is a Date and is skipped, so three items are drawn.
    const RepaintResult res = RePainImage(p, {10, 12}, r, io);
    ASSERT_TRUE(res.ok());
    EXPECT_EQ(res.drawnCount, 3);
    EXPECT_EQ(res.shortenedItems, std::vector<int>{2});
    // 720 + 2 dots is too wide, so both b characters go.
    EXPECT_EQ(p.item(2).text, std::string(72, 'a'));
    // 720 and 130 dots are wider than the 120-dot sign: effect 2.
    EXPECT_EQ(res.forcedScrollItems, (std::vector<int>{2, 3}));
    EXPECT_EQ(p.item(3).inmode, 2);
    // Item 0 is 5 × 10 = 50 dots wide and keeps effect 1.
    EXPECT_EQ(p.item(0).inmode, 1);
    // Companion only for size 16; the pass goes on after the cut item.
    EXPECT_EQ(io.order,
              (std::vector<std::string>{"/p/T0_12.bmp", "/p/T0.bmp", "/p/T2.bmp", "/p/T3.bmp"}));
    EXPECT_EQ(io.files.at("/p/T2.bmp").image.width(), 720);
}

TEST(WriteTexteCompanion, DrawsTheItemTextAtTwelve)
{
    FakeTextRasterizer r;
    FakePictureIo io;
    SignProgram p = programOf({texteItem("abcd", 16)});
    EXPECT_EQ(writeTexteCompanion(p, 0, r, io), "");
    // Row 5 of the size-12 drawing has one lit column per character.
    EXPECT_EQ(litColumns(io.files.at("/p/Texte.0_12.bmp").image, 5), 4);
    io.refused.insert("/p/Texte.0_12.bmp");
    // A refused companion path gives a non-empty error message instead of "".
    EXPECT_NE(writeTexteCompanion(p, 0, r, io), "");
}

TEST(StoreTexteEditorState, WritesTextSizeAndStyle)
{
    ProgramItem item = texteItem("old");
    // The fields are text, size, bold, italic and underline; the flags are stored as 1 and 0.
    storeTexteEditorState(item, {"new", 12, true, false, true});
    EXPECT_EQ(item.text, "new");
    EXPECT_EQ(item.fontsize, 12);
    EXPECT_EQ(item.fontbold, 1);
    EXPECT_EQ(item.fontitalic, 0);
    EXPECT_EQ(item.fontunderline, 1);
}

} // namespace
} // namespace riveruz
