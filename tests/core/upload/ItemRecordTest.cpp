/*
 * Tests how program items become the byte records sent to a sign: buildItemRecord for a single
 * record, planItemRecords for a whole program (numbering, splitting, skipping), pictureBytes for
 * packing dots, and picturePathFor for choosing a bitmap. The helpers build a date item, a record
 * context and a program, and PictureShelf serves images from memory in place of files.
 */
#include "core/upload/ItemRecord.h"

#include "core/base/Bytes.h"
#include "core/model/ItemFields.h"
#include "core/upload/ItemRecordLayout.h"
#include "core/upload/PictureData.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

const std::string kAddress = "SIGN000001";

ProgramItem dateItem()
{
    ProgramItem it;
    it.itemtype = itemtype::kDate;
    it.inmode = 3;
    it.outmode = 0;
    it.inspeed = 3;
    it.stoptime = 5;
    it.fontcode = 0x30;
    return it;
}

// By default the sign is 3 long, the height flag is 0 and the style height is 12; Ctimeflag is
// always 1.
RecordContext context(int signLength = 3, std::uint8_t heightFlag = 0, int styleHeight = 12)
{
    RecordContext ctx;
    ctx.address = kAddress;
    ctx.heightFlag = heightFlag;
    ctx.geometry = {signLength, styleHeight};
    ctx.Ctimeflag = 1;
    return ctx;
}

// Items fill the slots in order, and count ends at the number of items.
SignProgram programOf(std::initializer_list<ProgramItem> items)
{
    SignProgram p;
    for (const auto& it : items)
        p.slots[static_cast<std::size_t>(p.count++)] = it;
    return p;
}

// Pictures served from memory by path.
struct PictureShelf
{
    std::map<std::string, DotImage> images;
    // The lambda captures this, so the shelf must outlive every plan that uses it. A missing path
    // writes its message through error and gives no image.
    PictureLoader loader()
    {
        return [this](const std::string& path, std::string* error) -> std::optional<DotImage> {
            auto it = images.find(path);
            if (it == images.end()) {
                *error = "cannot read " + path;
                return std::nullopt;
            }
            return it->second;
        };
    }
};

TEST(ItemRecord, DateItemIsTheWorkedExample)
{
    // The sign address appears in ASCII after FF 00, the sequence number 1 follows it, and 33 is
    // sizeAndLength(3, 0x30). The plan for a one-item program must give exactly these bytes.
    const ByteString r = buildItemRecord(context(), 1, dateItem(), 0xF2, 0x01, "\xF2");
    ASSERT_EQ(r.size(), 45u);
    EXPECT_EQ(toSpacedHex(r),
              "FF 00 53 49 47 4E 30 30 30 30 30 31 01 00 00 00 00 00 00 00 00 00 00 00 00 00 "
              "00 00 01 00 00 00 00 00 03 00 03 05 33 F2 01 F2 F2 FF 27");
    const ItemRecordPlan plan = planItemRecords(programOf({dateItem()}), context(), {});
    ASSERT_EQ(plan.records.size(), 1u);
    EXPECT_EQ(plan.records[0].bytes, r);
    EXPECT_EQ(plan.records[0].expectedAnswer, 0xF2);
}

TEST(ItemRecord, SizeAndLengthByte)
{
    struct Case
    {
        int length;
        std::uint8_t fontcode;
        std::uint8_t expected;
    };
    // Each case fixes the byte for a length and font code pair; the values themselves are the
    // test.
    const Case cases[] = {{3, 0x30, 0x33},  {20, 0x30, 0xB4}, {15, 0x90, 0x1F},
                          {16, 0x90, 0x90}, {23, 0x50, 0xD7}, {10, 0x00, 0x0A}};
    for (const auto& c : cases)
        EXPECT_EQ(itemrecord::sizeAndLength(c.length, c.fontcode), c.expected)
            << c.length << " " << int(c.fontcode);
}

TEST(ItemRecord, FieldsOfAnInactiveStaticItemWithValidity)
{
    ProgramItem it = dateItem();
    it.active = false;
    it.staticflag = 1;
    it.inspeed = 3;
    it.flag = 1;
    it.date_time = {0x24, 0x03, 0x01, 0x24, 0x04, 0x15, 0x08, 0x30, 0x18, 0x00, 0, 0, 0, 0};
    // The second argument becomes the sequence byte (7). The 14 validity bytes are copied
    // verbatim; the inactive byte is 1, and the speed byte reads 0x83 for inspeed 3 on this static
    // item.
    const ByteString r = buildItemRecord(context(), 7, it, 0xF2, 0x01, "\xF2");
    using namespace itemrecord;
    EXPECT_EQ(byteAt(r, kSequence), 7);
    EXPECT_EQ(byteAt(r, kValidityFlag), 1);
    EXPECT_EQ(toSpacedHex(r.substr(kValidityRecord, 14)),
              "24 03 01 24 04 15 08 30 18 00 00 00 00 00");
    EXPECT_EQ(byteAt(r, kInactive), 1);
    EXPECT_EQ(byteAt(r, kSpeed), 0x83);
}

TEST(ItemRecord, PlainTextDropsLineBreaks)
{
    ProgramItem it;
    it.itemtype = itemtype::kPlainText;
    // CR and LF are dropped, and the data is followed by 0x83, which is also the answer the plan
    // expects.
    it.text = "AB\r\n";
    const ItemRecordPlan plan = planItemRecords(programOf({it}), context(), {});
    ASSERT_EQ(plan.records.size(), 1u);
    const ByteString& r = plan.records[0].bytes;
    EXPECT_EQ(byteAt(r, itemrecord::kWireType), 0xF1);
    EXPECT_EQ(r.substr(itemrecord::kData, 2), "AB");
    EXPECT_EQ(byteAt(r, itemrecord::kData + 2), 0x83);
    EXPECT_EQ(plan.records[0].expectedAnswer, 0x83);

    // One byte per character, in Windows-1252: "Café" is four bytes, not UTF-8's five.
    it.text = "Caf\xC3\xA9";
    const ByteString cafe = planItemRecords(programOf({it}), context(), {}).records[0].bytes;
    EXPECT_EQ(cafe.size(), r.size() + 2); // two characters more than "AB"
    EXPECT_EQ(cafe.substr(itemrecord::kData, 4), "Caf\xE9");
    // Characters the sign cannot show are refused before, by name.
    EXPECT_EQ(plainTextProblem("Caf\xC3\xA9 \xE2\x82\xAC"), "");
    EXPECT_NE(plainTextProblem("\xE4\xB8\xAD").find("U+4E2D"), std::string::npos);
}

TEST(PictureData, RedThresholdBitOrderAndBands)
{
    DotImage img(48, 32);
    // Red alone decides: 160 is lit and 159 is dark. Each byte holds eight dots of one row, with
    // the leftmost dot in bit 7.
    img.set(0, 0, {160, 0, 0});     // lit: leftmost dot of the first group -> bit 7
    img.set(1, 0, {159, 255, 255}); // dark whatever green and blue say
    img.set(7, 1, {255, 0, 0});     // row 1, bit 0
    img.set(8, 0, {255, 0, 0});     // second group, row 0
    img.set(0, 16, {255, 0, 0});    // second band: not part of a 48-wide picture's one part
    const ByteString bytes = pictureBytes(img);
    // 48x32 gives 2 bands of 16 rows times 6 eight-dot groups, 16 bytes per group, so byte 1 is
    // row 1 and byte 16 starts the second group; only the top band's 96 bytes form part 0.
    ASSERT_EQ(bytes.size(), 2u * 6u * 16u);
    EXPECT_EQ(byteAt(bytes, 0), 0x80);
    EXPECT_EQ(byteAt(bytes, 1), 0x01);
    EXPECT_EQ(byteAt(bytes, 16), 0x80);
    EXPECT_EQ(picturePartCount(img), 1);
    EXPECT_EQ(picturePart(bytes, 0), bytes.substr(0, 96)); // only the top band goes out
}

TEST(ItemRecord, LongPictureSplitsAfterEightPartsUnderTheNextNumber)
{
    ProgramItem texte;
    texte.itemtype = itemtype::kTexte;
    texte.dirtext = "/p/Texte.0.bmp";
    texte.fontsize = 12;
    PictureShelf shelf;
    // 480 wide is 10 parts of 48 columns. Parts 0 to 7 go out under sequence 1 and parts 8 and 9
    // under sequence 2, so the date item becomes sequence 3.
    shelf.images["/p/Texte.0.bmp"] = DotImage(480, 16, kLitDot);
    const ItemRecordPlan plan =
        planItemRecords(programOf({texte, dateItem()}), context(), shelf.loader());
    ASSERT_EQ(plan.records.size(), 11u);
    for (int j = 0; j < 10; ++j) {
        const ByteString& r = plan.records[static_cast<std::size_t>(j)].bytes;
        SCOPED_TRACE(j);
        EXPECT_EQ(byteAt(r, itemrecord::kSequence), j < 8 ? 1 : 2);
        EXPECT_EQ(byteAt(r, itemrecord::kWireType), j < 8 ? 246 : 247);
        // The high nibble holds the part count (10) and the low nibble the part index, as in 0x20,
        // 0x10 and 0xF0 in the edge-shape cases.
        EXPECT_EQ(byteAt(r, itemrecord::kPart), 0xA0 + j);
        EXPECT_EQ(r.size(), itemrecord::kOverhead + 96);
        // The expected answer is the low byte of the data sum: 96 bytes of 0xFF.
        EXPECT_EQ(plan.records[static_cast<std::size_t>(j)].expectedAnswer,
                  static_cast<std::uint8_t>(96 * 0xFF));
    }
    EXPECT_EQ(byteAt(plan.records[10].bytes, itemrecord::kSequence), 3);
}

TEST(ItemRecord, PictureEdgeShapes)
{
    struct Case
    {
        const char* name;
        int width, height;
        std::size_t records;
        std::uint8_t firstPartByte;
        std::size_t dataBytes;
    };
    // All dots are dark, so every expected answer is 0; a picture narrower than 48 yields no
    // record.
    const Case cases[] = {
        {"96x12 has no band: two empty parts", 96, 12, 2, 0x20, 0},
        {"48x32 sends the top band only", 48, 32, 1, 0x10, 96},
        {"720x16 is 15 parts", 720, 16, 15, 0xF0, 96},
        {"47 wide has no part", 47, 16, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramItem pic;
        pic.itemtype = itemtype::kPicture;
        pic.dirtext = "/pics/x.bmp";
        PictureShelf shelf;
        shelf.images[pic.dirtext] = DotImage(c.width, c.height);
        const ItemRecordPlan plan = planItemRecords(programOf({pic}), context(), shelf.loader());
        ASSERT_EQ(plan.records.size(), c.records);
        if (c.records == 0)
            continue;
        const ByteString& r = plan.records[0].bytes;
        EXPECT_EQ(byteAt(r, itemrecord::kPart), c.firstPartByte);
        EXPECT_EQ(r.size(), itemrecord::kOverhead + c.dataBytes);
        EXPECT_EQ(plan.records[0].expectedAnswer, 0);
    }
}

TEST(ItemRecord, Text2SkippedOnTwelveRowSignKeepsItsNumber)
{
    ProgramItem text2;
    text2.itemtype = itemtype::kText2;
    text2.Font5x7 = 1;
    text2.dirtext = "/p/Text2.0.bmp";
    PictureShelf shelf;
    shelf.images[text2.dirtext] = DotImage(48, 16);
    const SignProgram p = programOf({text2, dateItem()});
    // On the 12-row sign the Text2 item is dropped, but the date item keeps sequence 2 and the
    // same bytes as on the tall sign.
    const ItemRecordPlan tall = planItemRecords(p, context(3, 0), shelf.loader());
    const ItemRecordPlan small = planItemRecords(p, context(3, 1), shelf.loader());
    ASSERT_EQ(tall.records.size(), 2u);
    ASSERT_EQ(small.records.size(), 1u);
    EXPECT_EQ(byteAt(small.records[0].bytes, itemrecord::kSequence), 2);
    EXPECT_EQ(small.records[0].bytes, tall.records[1].bytes);
}

TEST(ItemRecord, CompanionBitmapForSize16OnTwelveRowModel)
{
    ProgramItem t;
    t.itemtype = itemtype::kTexte;
    t.dirtext = "/p/Texte.3.bmp";
    t.fontsize = 16;
    // Only a Texte item of size 16 on a 12-row model takes the "_12" companion bitmap.
    EXPECT_EQ(picturePathFor(t, 12), "/p/Texte.3_12.bmp");
    EXPECT_EQ(picturePathFor(t, 16), "/p/Texte.3.bmp");
    t.fontsize = 12;
    EXPECT_EQ(picturePathFor(t, 12), "/p/Texte.3.bmp");
    t.fontsize = 16;
    t.itemtype = itemtype::kPicture;
    EXPECT_EQ(picturePathFor(t, 12), "/p/Texte.3.bmp");
}

TEST(ItemRecord, UnreadablePictureIsSkippedAndReported)
{
    ProgramItem pic;
    pic.itemtype = itemtype::kPicture;
    pic.dirtext = "/gone.bmp";
    PictureShelf shelf;
    // The missing picture yields no record, and the date item keeps its number 2. The skip notes
    // the item index, how many records came before it, and the loader's message naming the path.
    const ItemRecordPlan plan =
        planItemRecords(programOf({pic, dateItem()}), context(), shelf.loader());
    ASSERT_EQ(plan.records.size(), 1u);
    EXPECT_EQ(byteAt(plan.records[0].bytes, itemrecord::kSequence), 2);
    ASSERT_EQ(plan.skipped.size(), 1u);
    EXPECT_EQ(plan.skipped[0].itemIndex, 0);
    EXPECT_EQ(plan.skipped[0].beforeRecord, 0u);
    EXPECT_NE(plan.skipped[0].reason.find("/gone.bmp"), std::string::npos);
}

} // namespace
} // namespace riveruz
