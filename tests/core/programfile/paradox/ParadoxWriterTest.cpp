// Tables we write: they read back with every value, and their bytes follow the layout that
// real installations use (checked against tables Paradox wrote, where those are at hand).
#include "core/programfile/paradox/ParadoxWriter.h"

#include "ParadoxTestFiles.h"
#include "core/programfile/paradox/GraphicBlob.h"
#include "core/programfile/paradox/ParadoxBytes.h"
#include "core/programfile/paradox/ParadoxCodePage.h"
#include "core/programfile/paradox/ParadoxReader.h"
#include "support/SharedData.h"

#include <gtest/gtest.h>

namespace riveruz::paradox {
namespace {

using namespace bytes;

WrittenTable written(const TableContent& content)
{
    WriteResult w = writeTable(content);
    EXPECT_TRUE(w.ok()) << w.error;
    return w.files;
}

Table readBack(const WrittenTable& files)
{
    ReadResult r = readTable(
        files.db, files.mb.empty() ? std::nullopt : std::optional<std::string_view>(files.mb));
    EXPECT_TRUE(r.ok()) << r.error;
    return r.table;
}

// Five wide alpha columns: one record per 2 KiB block, like a program file.
TableContent wideTable(int rows)
{
    TableContent content;
    content.tableName = "wide.db";
    for (int c = 0; c < 5; ++c)
        content.fields.push_back({"c" + std::to_string(c), fieldtype::kAlpha, 250, false});
    for (int r = 0; r < rows; ++r)
        content.rows.push_back(Row(5, std::string("r") + std::to_string(r)));
    return content;
}

TEST(ParadoxWriter, EveryValueReadsBack)
{
    TableContent content = test::smallTable(3);
    content.fields.push_back({"optional", fieldtype::kLong, 4, false});
    for (Row& r : content.rows)
        r.push_back(std::monostate{});
    content.rows[0][0] = std::string("caf\xC3\xA9 \xE2\x82\xAC 12"); // "café € 12", all in cp1252
    content.rows[1][1] = std::int32_t{-2147483647}; // the smallest; one less means blank
    content.rows[2][1] = std::int32_t{2147483647};
    content.rows[2][3] = std::int32_t{0};
    content.rows[2][2] = Blob{wrapGraphic("BM" + std::string(5000, '\x7f')), {}}; // two MB units

    const Table t = readBack(written(content));
    EXPECT_EQ(t.fileVersion, 0x0B);
    EXPECT_EQ(t.codePage, 1252);
    EXPECT_EQ(t.blockSize, 2048);
    EXPECT_TRUE(t.warnings.empty());
    ASSERT_EQ(t.fields.size(), content.fields.size());
    for (std::size_t i = 0; i < content.fields.size(); ++i) {
        EXPECT_EQ(t.fields[i].name, content.fields[i].name);
        EXPECT_EQ(t.fields[i].type, content.fields[i].type);
        EXPECT_EQ(t.fields[i].size, content.fields[i].size);
    }
    EXPECT_EQ(t.rows, content.rows);
}

TEST(ParadoxWriter, RecordAndBlobLayout)
{
    TableContent content = test::smallTable(2);
    content.rows[0][1] = std::int32_t{1};
    content.rows[1][1] = std::int32_t{-7};
    const WrittenTable f = written(content);

    // Header: level 5, 2 KiB blocks, code page 1252 with the international sort order.
    EXPECT_EQ(u16le(f.db, 0x00), 20u + 4u + 10u);
    EXPECT_EQ(u16le(f.db, 0x02), 0x800u);
    EXPECT_EQ(u8(f.db, 0x04), 2);
    EXPECT_EQ(u8(f.db, 0x05), 2);
    EXPECT_EQ(u32le(f.db, 0x06), 2u);
    EXPECT_EQ(u32le(f.db, 0x25), 0xFF00FF00u);
    EXPECT_EQ(u8(f.db, 0x29), 0x62);
    EXPECT_EQ(u8(f.db, 0x39), 0x0B);
    EXPECT_EQ(u16le(f.db, 0x58), 0x010Bu);
    EXPECT_EQ(u16le(f.db, 0x6A), 1252u);
    EXPECT_NE(f.db.find(std::string_view("ANSIINTL\0", 9)), std::string::npos);
    ASSERT_EQ(f.db.size(), 0x800u + 2048u);

    // Both records in block 1: the block header says the last record starts at 34.
    EXPECT_EQ(u16le(f.db, 0x800), 0u);
    EXPECT_EQ(s16le(f.db, 0x804), 34);
    const std::size_t rec0 = 0x806, rec1 = 0x806 + 34;
    EXPECT_EQ(f.db.substr(rec0 + 20, 4), std::string("\x80\x00\x00\x01", 4));
    EXPECT_EQ(f.db.substr(rec1 + 20, 4), std::string("\x7F\xFF\xFF\xF9", 4));

    // BLOB descriptors point at single-BLOB blocks (index 0xFF) of a 4 KiB-unit .MB file.
    EXPECT_EQ(f.mb.size() % 4096, 0u);
    EXPECT_EQ(f.mb.size(), 3u * 4096);
    EXPECT_EQ(u8(f.mb, 0), 0);
    EXPECT_EQ(u8(f.mb, 0x29), 0xA1);
    for (std::size_t rec : {rec0, rec1}) {
        const std::uint32_t pointer = u32le(f.db, rec + 24);
        const std::uint32_t length = u32le(f.db, rec + 28);
        EXPECT_EQ(pointer & 0xFFu, 0xFFu);
        const std::size_t block = pointer & ~0xFFu;
        EXPECT_EQ(block % 4096, 0u);
        EXPECT_EQ(u8(f.mb, block), 2);
        EXPECT_EQ(u16le(f.mb, block + 1), 1u);
        EXPECT_EQ(u32le(f.mb, block + 3), length);
        EXPECT_EQ(u16le(f.mb, block + 7), u16le(f.db, rec + 32));
    }
}

TEST(ParadoxWriter, OneRecordPerBlockFollowsTheChain)
{
    const WrittenTable f = written(wideTable(3));
    ASSERT_EQ(f.db.size(), 0x800u + 3 * 2048u);
    EXPECT_EQ(u16le(f.db, 0x0C), 3u);
    EXPECT_EQ(u16le(f.db, 0x0E), 1u);
    EXPECT_EQ(u16le(f.db, 0x10), 3u);
    // Block n: next, previous, offset of the last record (0: one record).
    const unsigned next[] = {2, 3, 0}, prev[] = {0, 1, 2};
    for (std::size_t b = 0; b < 3; ++b) {
        const std::size_t at = 0x800 + b * 2048;
        EXPECT_EQ(u16le(f.db, at), next[b]);
        EXPECT_EQ(u16le(f.db, at + 2), prev[b]);
        EXPECT_EQ(s16le(f.db, at + 4), 0);
    }

    // Rows come in chain order, not file order: make the chain 3 -> 1 -> 2.
    std::string db = f.db;
    put16le(db, 0x0E, 3);
    put16le(db, 0x800 + 2 * 2048, 1);
    put16le(db, 0x800 + 0 * 2048, 2);
    put16le(db, 0x800 + 1 * 2048, 0);
    const ReadResult r = readTable(db, std::nullopt);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.table.rows.size(), 3u);
    EXPECT_EQ(r.table.rows[0][0], Value{std::string("r2")});
    EXPECT_EQ(r.table.rows[1][0], Value{std::string("r0")});
    EXPECT_EQ(r.table.rows[2][0], Value{std::string("r1")});
}

// Offsets the engine keeps in the header about its own field list: where the field numbers
// start and where the sort-order name starts (both counted from 0x58), and where the list
// ends. Holds for level-5 tables Paradox wrote and must hold for ours.
void expectFieldListOffsets(const std::string& db, const char* what)
{
    const std::size_t n = u16le(db, 0x21);
    std::size_t at = 0x78 + 2 * n + 4 + 4 * n + 79;
    for (std::size_t i = 0; i < n; ++i)
        at = db.find('\0', at) + 1;
    EXPECT_EQ(u16le(db, 0x66), at - 0x58) << what;
    EXPECT_EQ(u16le(db, 0x64), n + 1) << what;
    at += 2 * n;
    EXPECT_EQ(u16le(db, 0x6E), at - 0x58) << what;
    at = db.find('\0', at) + 1;
    EXPECT_EQ(u16le(db, 0x51), at) << what;
}

// Structure of a .VAL file, as far as it is known, checked against its table.
void expectValMatchesTable(const std::string& val, const std::string& db, const char* what)
{
    ASSERT_GT(val.size(), 0x35u) << what;
    EXPECT_EQ(u8(val, 0), u8(db, 0x2E)) << what;
    EXPECT_EQ(u8(val, 1), 0x0B) << what;
    EXPECT_EQ(val.substr(3, 6), db.substr(0x60, 6)) << what;
    const std::size_t footer = u32le(val, 9);
    const std::size_t n = u16le(db, 0x21);
    ASSERT_LE(footer + 6 + 4 * n + 79, val.size()) << what;
    EXPECT_EQ(u16le(val, footer), n) << what;
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(u16le(val, footer + 6 + 2 * i), i + 1) << what;
        EXPECT_EQ(val.substr(footer + 6 + 2 * n + 2 * i, 2), db.substr(0x78 + 2 * i, 2)) << what;
    }
    const std::size_t names = footer + 6 + 4 * n + 79;
    EXPECT_EQ(u16le(val, footer + 4), val.size() - names + 79) << what;
    // Check entries: 28 bytes from 0x35, column index first.
    for (std::size_t c = 0; c < u8(val, 2); ++c)
        EXPECT_LT(u8(val, 0x35 + 28 * c), n) << what;
}

TEST(ParadoxWriter, HeaderAndValFileAsTheEngineWritesThem)
{
    TableContent content = test::smallTable(1);
    content.updateStamp = 0x5F172E1F;
    const WrittenTable f = written(content);
    expectFieldListOffsets(f.db, "ours");
    expectValMatchesTable(f.val, f.db, "ours");
    // All three columns required: one entry each, flag in byte 2.
    EXPECT_EQ(u8(f.val, 2), 3);
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_EQ(u8(f.val, 0x35 + 28 * c), c);
        EXPECT_EQ(u8(f.val, 0x35 + 28 * c + 2), 1);
    }
    EXPECT_EQ(u32le(f.val, 9), 0x35u + 3 * 28);
    const std::string names("name\0count\0Picture\0", 19);
    EXPECT_EQ(f.val.substr(f.val.size() - names.size()), names);
    EXPECT_EQ(f.val.substr(u32le(f.val, 9) + 6 + 12, 9), std::string("small.db\0", 9));

    RIVERUZ_REQUIRE_SHARED("paradox-samples");
    const auto samples = riveruz::test::sharedDir() / "paradox-samples";
    for (const char* name : {"graphic.db", "long.db", "logical.db", "A.db", "GENERAL.DB"})
        expectFieldListOffsets(test::fileBytes(samples / name), name);
    expectValMatchesTable(test::fileBytes(samples / "logical.val"),
                          test::fileBytes(samples / "logical.db"), "logical.val");
    expectValMatchesTable(test::fileBytes(samples / "A.VAL"), test::fileBytes(samples / "A.db"),
                          "A.VAL");
}

TEST(ParadoxWriter, RefusesWhatItCannotStore)
{
    struct Case
    {
        const char* what;
        void (*change)(TableContent&);
        const char* message;
    };
    const Case cases[] = {
        {"text too long", [](TableContent& s) { s.rows[0][0] = std::string(21, 'a'); },
         "longer than 20"},
        {"NUL in text", [](TableContent& s) { s.rows[0][0] = std::string("a\0b", 3); }, "NUL"},
        {"blank required text", [](TableContent& s) { s.rows[0][0] = std::string(); }, "required"},
        {"blank required number", [](TableContent& s) { s.rows[0][1] = std::monostate{}; },
         "required"},
        {"empty required picture", [](TableContent& s) { s.rows[0][2] = Blob{}; }, "required"},
        {"the number meaning blank",
         [](TableContent& s) { s.rows[0][1] = std::int32_t{-2147483647 - 1}; }, "cannot be stored"},
        {"number in a text column", [](TableContent& s) { s.rows[0][0] = std::int32_t{1}; },
         "text expected"},
        {"short row", [](TableContent& s) { s.rows[0].pop_back(); }, "2 values for 3 columns"},
        {"leader on a graphic column", [](TableContent& s) { s.fields[2].size = 20; },
         "not support"},
        {"long column name", [](TableContent& s) { s.fields[0].name = std::string(26, 'n'); },
         "25"},
        {"record wider than a block",
         [](TableContent& s) {
             for (int i = 0; i < 8; ++i)
                 s.fields.push_back({"w" + std::to_string(i), fieldtype::kAlpha, 255, false});
         },
         "block"},
    };
    for (const Case& c : cases) {
        TableContent content = test::smallTable(1);
        c.change(content);
        const WriteResult w = writeTable(content);
        EXPECT_FALSE(w.ok()) << c.what;
        EXPECT_NE(w.error.find(c.message), std::string::npos) << c.what << ": " << w.error;
    }
}

TEST(ParadoxCodePages, DecodeWithTheTablesCodePage)
{
    // 0xE9 is é in 1252, Ú in 850, Θ in 437; 0x80 is € in 1252 and Ç in 850 and 437.
    EXPECT_EQ(decode(1252, "\xE9\x80"), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(decode(850, "\xE9\x80"), "\xC3\x9A\xC3\x87");
    EXPECT_EQ(decode(437, "\xE9\x80"), "\xCE\x98\xC3\x87");
    EXPECT_EQ(decode(1252, "\x81"), "\xC2\x81"); // undefined in 1252: kept as U+0081
    bool lossless = true;
    EXPECT_EQ(encodeCp1252("\xC3\xA9\xE2\x82\xAC\xC2\x81", &lossless), "\xE9\x80\x81");
    EXPECT_TRUE(lossless);
    // The arrow has no byte; a stray byte of a cut sequence reads as its 1252 character.
    EXPECT_EQ(encodeCp1252("a\xE2\x86\x92z\xC3", &lossless), "a?z\xC3");
    EXPECT_FALSE(lossless);

    // The reader decodes with the code page the header names, whatever wrote the bytes.
    TableContent content = test::smallTable(1);
    content.rows[0][0] = std::string("\xC3\xA9"); // é, stored as 0xE9
    std::string db = written(content).db;
    put16le(db, 0x6A, 850);
    EXPECT_EQ(readTable(db, std::nullopt).table.rows[0][0], Value{std::string("\xC3\x9A")});
    put16le(db, 0x6A, 1251);
    EXPECT_EQ(readTable(db, std::nullopt).table.rows[0][0], Value{std::string("\xD0\xB9")});
    put16le(db, 0x6A, 4711);
    const ReadResult unknown = readTable(db, std::nullopt);
    EXPECT_EQ(unknown.table.rows[0][0], Value{std::string("\xC3\xA9")});
    EXPECT_EQ(unknown.table.textCodePage, 1252);
    ASSERT_EQ(unknown.table.warnings.size(), 1u);
    EXPECT_NE(unknown.table.warnings[0].find("4711"), std::string::npos);
}

TEST(ParadoxBlobs, LeaderAndSubAllocatedBlocks)
{
    // A BLOB small enough for its leader has no .MB data (offset 0).
    std::string field(20 + 10, '\0');
    field.replace(0, 5, "hello");
    put32le(field, 24, 5);
    EXPECT_EQ(readBlob(field, std::nullopt), (Blob{"hello", {}}));

    // A shared 4 KiB block holding a 39-byte BLOB in slot 0x3F: 3 chunks from 0x150,
    // 7 bytes used in the last one.
    std::string mb(2 * 4096, '\0');
    const std::size_t block = 4096;
    put8(mb, block, 3);
    put16le(mb, block + 1, 1);
    const std::size_t slot = block + 12 + 5 * 0x3F;
    put8(mb, slot, 0x150 / 16);
    put8(mb, slot + 1, 3);
    put16le(mb, slot + 2, 1);
    put8(mb, slot + 4, 7);
    std::string data;
    for (int i = 0; i < 39; ++i)
        data.push_back(static_cast<char>('a' + i % 26));
    mb.replace(block + 0x150, 39, data);
    std::string desc(10, '\0');
    put32le(desc, 0, 0x1000 | 0x3F);
    put32le(desc, 4, 39);
    EXPECT_EQ(readBlob(desc, std::string_view(mb)), (Blob{data, {}}));

    put8(mb, slot + 4, 0); // a deleted slot
    EXPECT_NE(readBlob(desc, std::string_view(mb)).error.find("empty"), std::string::npos);
}

} // namespace
} // namespace riveruz::paradox
