// Damaged and hostile tables: every variant gives a clear error (or a BLOB that says what is
// wrong with it), never a crash, a hang or a read past the buffer. Run under ASan+UBSan too.
#include "ParadoxTestFiles.h"
#include "core/programfile/paradox/ParadoxBytes.h"
#include "core/programfile/paradox/ParadoxReader.h"
#include "core/programfile/paradox/ParadoxWriter.h"

#include <gtest/gtest.h>
#include <random>

namespace riveruz::paradox {
namespace {

using namespace bytes;

// Three blocks of one record each, with a picture per row.
WrittenTable threeBlockTable()
{
    TableContent content = test::smallTable(3);
    content.fields.push_back({"pad", fieldtype::kAlpha, 250, false});
    content.fields.push_back({"pad2", fieldtype::kAlpha, 250, false});
    content.fields.push_back({"pad3", fieldtype::kAlpha, 250, false});
    content.fields.push_back({"pad4", fieldtype::kAlpha, 250, false});
    for (Row& r : content.rows)
        r.insert(r.end(), 4, std::string("p"));
    WriteResult w = writeTable(content);
    EXPECT_TRUE(w.ok()) << w.error;
    return w.files;
}

constexpr std::size_t kBlock1 = 0x800, kBlock3 = 0x800 + 2 * 2048;

TEST(ParadoxHostile, DamagedTablesAreErrors)
{
    struct Case
    {
        const char* what;
        void (*damage)(std::string& db);
        const char* message;
    };
    const Case cases[] = {
        {"empty file", [](std::string& db) { db.clear(); }, "too short"},
        {"truncated header", [](std::string& db) { db.resize(0x300); }, "cut short"},
        {"truncated data", [](std::string& db) { db.resize(kBlock3 + 100); }, "cut short"},
        {"not a table", [](std::string& db) { put8(db, 0x39, 0); }, "not a Paradox table"},
        {"an index file", [](std::string& db) { put8(db, 0x04, 1); }, "index"},
        {"record size not matching the fields", [](std::string& db) { put16le(db, 0, 800); },
         "columns take"},
        {"record size zero", [](std::string& db) { put16le(db, 0, 0); }, "record size"},
        {"record larger than a block", [](std::string& db) { put16le(db, 0, 4000); },
         "record size"},
        {"block size zero", [](std::string& db) { put8(db, 0x05, 0); }, "block size"},
        {"header size past the file", [](std::string& db) { put16le(db, 0x02, 0xFFFF); },
         "cut short"},
        {"absurd field count", [](std::string& db) { put16le(db, 0x21, 0xFFFF); }, "columns"},
        {"no field count", [](std::string& db) { put16le(db, 0x21, 0); }, "columns"},
        {"names without end",
         [](std::string& db) { db.replace(0xF0, 0x710, std::string(0x710, 'A')); }, "names"},
        {"huge record count", [](std::string& db) { put32le(db, 0x06, 0xFFFFFFFF); }, "claims"},
        {"records but no first block", [](std::string& db) { put16le(db, 0x0E, 0); },
         "first block"},
        {"looped chain", [](std::string& db) { put16le(db, kBlock3, 1); }, "loops"},
        {"chain to itself", [](std::string& db) { put16le(db, kBlock1, 1); }, "loops"},
        {"chain past the file", [](std::string& db) { put16le(db, kBlock1, 999); }, "past the end"},
        {"block claiming many records", [](std::string& db) { put16le(db, kBlock1 + 4, 30000); },
         "more records"},
        {"encrypted", [](std::string& db) { put32le(db, 0x5C, 0x12345678); }, "password"},
        {"long column of the wrong size", [](std::string& db) { put8(db, 0x78 + 3, 5); },
         "impossible size"},
    };
    const WrittenTable good = threeBlockTable();
    ASSERT_TRUE(readTable(good.db, std::string_view(good.mb)).ok());
    for (const Case& c : cases) {
        std::string db = good.db;
        c.damage(db);
        const ReadResult r = readTable(db, std::string_view(good.mb));
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << ": " << r.error;
        EXPECT_TRUE(r.table.rows.empty()) << c.what;
    }
}

// A caller's limits act before rows are decoded: a column check refuses even a table whose
// block chain loops, a row limit refuses the table however its rows are spread, and deferred
// BLOBs are left in the .MB until readBlob is asked for them.
TEST(ParadoxHostile, LimitsActBeforeRowsAreRead)
{
    const WrittenTable good = threeBlockTable();
    std::string looped = good.db;
    put16le(looped, kBlock3, 1);
    int checks = 0;
    ReadLimits refuse;
    refuse.checkFields = [&](const std::vector<Field>& fields) {
        ++checks;
        EXPECT_EQ(fields.size(), 7u);
        return std::string("Not the expected columns.");
    };
    ReadResult r = readTable(looped, std::string_view(good.mb), refuse);
    EXPECT_EQ(r.error, "Not the expected columns.");
    EXPECT_EQ(checks, 1);

    struct Case
    {
        std::size_t maxRows;
        std::string db;
        bool ok;
    };
    std::string headerCountsOne = good.db; // the blocks still hold three rows
    put32le(headerCountsOne, 0x06, 1);
    const Case cases[] = {
        {3, good.db, true}, {2, good.db, false}, {2, headerCountsOne, false}, {0, good.db, false}};
    for (const Case& c : cases) {
        ReadLimits limits;
        limits.maxRows = c.maxRows;
        limits.tooManyRows = "Too many rows.";
        r = readTable(c.db, std::string_view(good.mb), limits);
        EXPECT_EQ(r.ok(), c.ok) << c.maxRows;
        if (!c.ok) {
            EXPECT_EQ(r.error, "Too many rows.");
            EXPECT_TRUE(r.table.rows.empty());
        }
    }

    ReadLimits defer;
    defer.deferBlobs = true;
    r = readTable(good.db, std::string_view(good.mb), defer);
    ASSERT_TRUE(r.ok()) << r.error;
    const auto* field = std::get_if<RawValue>(&r.table.rows[1][2]);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->bytes.size(), 10u); // the descriptor only
    EXPECT_EQ(readBlob(field->bytes, std::string_view(good.mb)), (Blob{std::string(101, 'x'), {}}));
}

TEST(ParadoxHostile, DamagedBlobsSayWhatIsWrong)
{
    struct Case
    {
        const char* what;
        void (*damage)(std::string& mb);
        const char* message;
    };
    // Row 1's picture is the first data block of the .MB file, at 0x1000.
    const Case cases[] = {
        {"mb cut inside the data", [](std::string& mb) { mb.resize(0x1000 + 50); }, "past the end"},
        {"mb cut before the block", [](std::string& mb) { mb.resize(0x800); }, "past the end"},
        {"block of another type", [](std::string& mb) { put8(mb, 0x1000, 4); }, "not a data block"},
        {"length differs from the table", [](std::string& mb) { put32le(mb, 0x1003, 99); },
         "another length"},
        {"block smaller than its data", [](std::string& mb) { put16le(mb, 0x1001, 0); }, "exceeds"},
    };
    const WrittenTable good = threeBlockTable();
    for (const Case& c : cases) {
        std::string mb = good.mb;
        c.damage(mb);
        const ReadResult r = readTable(good.db, std::string_view(mb));
        ASSERT_TRUE(r.ok()) << c.what << ": " << r.error;
        const auto& blob = std::get<Blob>(r.table.rows[0][2]);
        EXPECT_TRUE(blob.bytes.empty()) << c.what;
        EXPECT_NE(blob.error.find(c.message), std::string::npos) << c.what << ": " << blob.error;
    }

    // Descriptors pointing anywhere: past the file, into the header, at a slot past 63.
    std::string db = good.db;
    const std::size_t descriptor = 0x806 + 24;
    const std::uint32_t pointers[] = {0xFFFFFFFF, 0x7FFFFF00, 0x000000FF, 0x00001040, 0x00000040};
    for (std::uint32_t p : pointers) {
        put32le(db, descriptor, p);
        const ReadResult r = readTable(db, std::string_view(good.mb));
        ASSERT_TRUE(r.ok());
        EXPECT_FALSE(std::get<Blob>(r.table.rows[0][2]).error.empty()) << std::hex << p;
    }
    put32le(db, descriptor, 0);
    put32le(db, descriptor + 4, 0xFFFFFFF0); // a length with no data at all
    EXPECT_NE(std::get<Blob>(readTable(db, std::nullopt).table.rows[0][2]).error.find("no data"),
              std::string::npos);
}

// Random damage anywhere in the table and its .MB: any outcome but a crash or a hang.
TEST(ParadoxHostile, RandomDamageNeverCrashes)
{
    const WrittenTable good = threeBlockTable();
    std::mt19937 random(8);
    for (int round = 0; round < 3000; ++round) {
        std::string db = good.db, mb = good.mb;
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < flips; ++i) {
            std::string& target = (random() % 4 == 0) ? mb : db;
            // Mostly the header and block headers, where damage matters most.
            const std::size_t span = (random() % 2 == 0) ? 0x100 : target.size();
            target[random() % span] = static_cast<char>(random());
        }
        if (random() % 10 == 0)
            db.resize(random() % db.size());
        const ReadResult r = readTable(db, std::string_view(mb));
        if (r.ok())
            EXPECT_LE(r.table.rows.size(), 3u * 60u);
        else
            EXPECT_FALSE(r.error.empty());
    }
}

} // namespace
} // namespace riveruz::paradox
