// A saved program file, opened by pxlib: all 25 columns of every row hold our values, and the
// Picture column our bitmaps.
#include "PxlibReader.h"
#include "core/base/FileStore.h"
#include "core/model/ItemFields.h"
#include "core/programfile/ProgramFile.h"
#include "core/programfile/PublishedColumns.h"
#include "core/programfile/paradox/GraphicBlob.h"
#include "core/programfile/paradox/ParadoxCodePage.h"
#include "support/ProgramSamples.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

// Saves a sample program with saveProgramFile, opens the written .db and .mb with pxlib through
// readWithPxlib, and checks them against what was saved. The first test compares the name, type
// and size of each of the 25 columns with kPublishedProgramColumns, then compares each row's
// values with the program item it came from. The second test saves texts in Chinese, Russian and
// Polish. It checks the code page and sort order in the header, then reads the file back both with
// readProgramFile and with pxlib converting to UTF-8.
std::string bytesOf(const std::filesystem::path& p)
{
    return DiskFileStore().read(p).bytes;
}

TEST(PxlibCrossCheck, ProgramFilesOpenInPxlib)
{
    test::TempDir dir;
    const SignProgram program = test::sampleProgram(dir.path());
    test::MapSettings settings;
    settings.values = {{"bright/brightauto", 2}, {"bright/bright", 3}};
    const auto file = dir / "prog.db";
    const ProgramFileResult saved = saveProgramFile(file, program, dir.path(), settings);
    ASSERT_TRUE(saved.ok()) << saved.error;

    const test::PxTable px = test::readWithPxlib(file, dir / "prog.mb");
    ASSERT_TRUE(px.opened);
    // The streamed message is built only when the expectation fails, so front() is called only on
    // a non-empty list.
    EXPECT_TRUE(px.errors.empty()) << px.errors.front();
    ASSERT_EQ(px.names.size(), 25u);
    for (std::size_t c = 0; c < 25; ++c) {
        const test::PublishedColumn& want = test::kPublishedProgramColumns[c];
        // Columns are matched by position; the message gives the column number counted from 1.
        EXPECT_EQ(px.names[c], want.name) << "column " << c + 1;
        EXPECT_EQ(px.types[c], want.type) << want.name;
        EXPECT_EQ(px.sizes[c], want.size) << want.name;
    }
    ASSERT_EQ(px.rows.size(), static_cast<std::size_t>(program.count));
    const auto text = [](const test::PxValue& v) { return std::get<std::string>(v.value); };
    const auto number = [](const test::PxValue& v) { return std::get<long>(v.value); };
    for (int r = 0; r < program.count; ++r) {
        // Rows hold the items in descending order: with 8 items, row 0 is item 7 and row 7 is item
        // 0.
        const int i = program.count - 1 - r; // descending item order
        const ProgramItem& item = program.item(i);
        const auto& row = px.rows[static_cast<std::size_t>(r)];
        // Text columns hold cp1252 bytes, so the expected values are the UTF-8 item strings
        // encoded the same way.
        const std::string storedText = paradox::encodeCp1252(item.text);
        EXPECT_EQ(text(row[0]), std::to_string(i));
        EXPECT_EQ(text(row[1]), paradox::encodeCp1252(item.caption));
        EXPECT_EQ(text(row[2]), storedText);
        // An empty dirtext makes this column repeat the stored text; a non-empty one is compared
        // unencoded.
        EXPECT_EQ(text(row[3]), item.dirtext.empty() ? storedText : item.dirtext);
        EXPECT_EQ(number(row[4]), item.inmode);
        EXPECT_EQ(number(row[5]), item.outmode);
        // The static flag shares this column with inspeed as bit 0x80, e.g. inspeed 3 with the
        // flag set gives 0x83.
        EXPECT_EQ(number(row[6]), item.inspeed | (item.staticflag ? 0x80 : 0));
        EXPECT_EQ(number(row[7]), item.stoptime);
        EXPECT_EQ(number(row[8]), item.outspeed);
        // The column is inverted: an active item stores "0".
        EXPECT_EQ(text(row[9]), item.active ? "0" : "1");
        EXPECT_EQ(text(row[10]), std::to_string(item.itemtype));
        EXPECT_EQ(number(row[11]), item.showlab);
        EXPECT_EQ(number(row[12]), item.fontsize);
        EXPECT_EQ(number(row[13]), item.fontbold);
        EXPECT_EQ(number(row[14]), item.fontitalic);
        EXPECT_EQ(number(row[15]), item.fontunderline);
        EXPECT_EQ(number(row[16]), item.Font5x7);
        // Items of type kTexte or kText2 carry the bitmap named by their dirtext; every other item
        // is expected to carry dir/1.bmp.
        const bool ownBitmap =
            item.itemtype == itemtype::kTexte || item.itemtype == itemtype::kText2;
        const std::string bmp =
            bytesOf(ownBitmap ? std::filesystem::path(item.dirtext) : dir / "1.bmp");
        // The BLOB is the bitmap inside the wrapper made by wrapGraphic, not the bare BMP bytes.
        EXPECT_EQ(row[17].blob, paradox::wrapGraphic(bmp)) << "item " << i;
        EXPECT_EQ(text(row[18]), program.TimeSect);
        // Every row holds the same constant 0x23 here, whatever the item.
        EXPECT_EQ(number(row[19]), 0x23);
        EXPECT_EQ(number(row[20]), item.flag);
        EXPECT_EQ(text(row[21]), dateTimeHex(item.date_time));
        // Empty start and end dates are stored as the text "NO".
        EXPECT_EQ(text(row[22]), item.dates.empty() ? "NO" : item.dates);
        EXPECT_EQ(text(row[23]), item.datee.empty() ? "NO" : item.datee);
        EXPECT_EQ(number(row[24]), program.Ctimeflag);
    }
}

// Programs in other scripts are saved in the Windows code page of their script, with its
// language driver, and read back with the same text by us and by pxlib.
TEST(PxlibCrossCheck, ProgramsInOtherScriptsKeepTheirText)
{
    // Each case gives the UTF-8 texts to save, and the code page, sort-order byte and sort-order
    // name the header must then hold.
    struct Case
    {
        const char* language;
        const char* text;
        const char* caption;
        int codePage;
        int sortOrder;
        const char* sortOrderName;
    };
    const Case cases[] = {
        {"Chinese", "\xE6\xAC\xA2\xE8\xBF\x8E\xE5\x85\x89\xE4\xB8\xB4", // 欢迎光临
         "\xE4\xB8\xAD\xE6\x96\x87", 936, 0x03, "china"},
        {"Russian",
         "\xD0\x94\xD0\xBE\xD0\xB1\xD1\x80\xD0\xBE "
         "\xD0\xBF\xD0\xBE\xD0\xB6\xD0\xB0\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xB0\xD1\x82\xD1\x8C", // Добро
                                                                                             // пожаловать
         "\xD0\xA2\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82", 1251, 0x8F, "ancyrr"},
        {"Polish",
         "Zapraszamy! \xC5\x81\xC3\xB3\x64\xC5\xBA \xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", // Łódź żółć
         "Napis \xC4\x85\xC4\x99", 1250, 0x5E, "anpolish"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        test::TempDir dir;
        SignProgram program = test::sampleProgram(dir.path());
        program.item(0).text = c.text;
        program.item(0).caption = c.caption;
        program.item(6).caption = c.text; // the plain-text item: its text stays Western
        test::MapSettings settings;
        const auto file = dir / "prog.db";
        const ProgramFileResult saved = saveProgramFile(file, program, dir.path(), settings);
        ASSERT_TRUE(saved.ok()) << saved.error;

        const std::string db = bytesOf(file);
        // The code page is a little-endian 16-bit value at 0x6A: bytes 0xA8 0x03 give 936.
        EXPECT_EQ(static_cast<unsigned char>(db[0x6A]) | static_cast<unsigned char>(db[0x6B]) << 8,
                  c.codePage);
        EXPECT_EQ(static_cast<unsigned char>(db[0x29]), c.sortOrder);
        // The language driver's name is searched for with its terminating NUL, so a longer name
        // that merely starts with it does not match.
        EXPECT_NE(db.find(std::string(c.sortOrderName) + '\0'), std::string::npos);

        const LoadedProgramResult read = readProgramFile(file);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.program.codePage, c.codePage);
        EXPECT_TRUE(read.program.warnings.empty());
        EXPECT_EQ(read.program.items[0].text, c.text);
        EXPECT_EQ(read.program.items[0].caption, c.caption);
        EXPECT_EQ(read.program.items[6].caption, c.text);

        // Passing "UTF-8" makes pxlib convert the stored text, so it can be compared with the
        // UTF-8 literals directly.
        const test::PxTable px = test::readWithPxlib(file, dir / "prog.mb", "UTF-8");
        ASSERT_TRUE(px.opened);
        EXPECT_TRUE(px.errors.empty()) << px.errors.front();
        ASSERT_EQ(px.rows.size(), static_cast<std::size_t>(program.count));
        const auto& last = px.rows.back(); // item 0: rows hold the items last first
        EXPECT_EQ(std::get<std::string>(last[1].value), c.caption);
        EXPECT_EQ(std::get<std::string>(last[2].value), c.text);
        // With rows in descending order, row 1 holds item count - 2, which is item 6 for this
        // 8-item program.
        EXPECT_EQ(std::get<std::string>(px.rows[1][1].value), c.text); // item 6
    }
}

} // namespace
} // namespace riveruz
