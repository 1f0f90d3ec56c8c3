// Tables written by Paradox and the Borland Database Engine, read by our reader: the values
// they hold, over the header variants, code pages and BLOB layouts installations produce.
#include "ParadoxTestFiles.h"
#include "core/programfile/paradox/GraphicBlob.h"
#include "core/programfile/paradox/ParadoxReader.h"
#include "support/SharedData.h"

#include <gtest/gtest.h>

namespace riveruz::paradox {
namespace {

using test::fileBytes;
using test::optionalFileBytes;

std::filesystem::path samples()
{
    return riveruz::test::sharedDir() / "paradox-samples";
}

Table readSample(const std::string& db, const std::string& mb = {})
{
    const std::string dbBytes = fileBytes(samples() / db);
    std::optional<std::string> mbBytes;
    if (!mb.empty())
        mbBytes = fileBytes(samples() / mb);
    ReadResult r =
        readTable(dbBytes, mbBytes ? std::optional<std::string_view>(*mbBytes) : std::nullopt);
    EXPECT_TRUE(r.ok()) << db << ": " << r.error;
    return r.table;
}

std::string text(const Value& v)
{
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : "<not text>";
}

TEST(ParadoxSamples, LongIntegersWithBlanks)
{
    RIVERUZ_REQUIRE_SHARED("paradox-samples");
    const Table t = readSample("long.db");
    EXPECT_EQ(t.fileVersion, 0x0B);
    EXPECT_EQ(t.codePage, 850);
    ASSERT_EQ(t.fields.size(), 2u);
    EXPECT_EQ(t.fields[0], (Field{"Id", fieldtype::kAutoIncrement, 4}));
    EXPECT_EQ(t.fields[1], (Field{"LONG", fieldtype::kLong, 4}));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0], (Row{std::int32_t{1}, std::int32_t{1}}));
    EXPECT_EQ(t.rows[1], (Row{std::int32_t{2}, std::int32_t{2}}));
    EXPECT_EQ(t.rows[2], (Row{std::int32_t{3}, std::monostate{}}));
    EXPECT_TRUE(t.warnings.empty());

    const Table a = readSample("A.db");
    ASSERT_EQ(a.rows.size(), 3u);
    EXPECT_EQ(a.rows[2], (Row{std::int32_t{3}}));

    const Table empty = readSample("fk3.db");
    EXPECT_EQ(empty.fields.size(), 3u);
    EXPECT_TRUE(empty.rows.empty());
}

TEST(ParadoxSamples, CodePagesOfTheTable)
{
    RIVERUZ_REQUIRE_SHARED("paradox-samples");
    // Level 7, code page 1252, 16 KiB blocks, a chain of four blocks.
    const Table areas = readSample("AREACODES.DB");
    EXPECT_EQ(areas.fileVersion, 0x0C);
    EXPECT_EQ(areas.codePage, 1252);
    EXPECT_EQ(areas.blockSize, 16384);
    ASSERT_EQ(areas.rows.size(), 370u);
    EXPECT_EQ(areas.rows.front(), (Row{std::string("201"), std::string("NJ"),
                                       std::string("Hackensack, Jersey City (201/551 overlay)")}));
    EXPECT_EQ(areas.rows.back(),
              (Row{std::string("989"), std::string("MI"), std::string("Saginaw")}));
    int accented = 0;
    for (const Row& r : areas.rows)
        accented += text(r[2]).find("Montr\xC3\xA9"
                                    "al") != std::string::npos
                        ? 1
                        : 0;
    EXPECT_GE(accented, 2);

    // Level 7, OEM code page 437, three blocks.
    const Table contacts = readSample("CONTACTS.DB");
    EXPECT_EQ(contacts.codePage, 437);
    ASSERT_EQ(contacts.rows.size(), 55u);
    EXPECT_EQ(contacts.rows.front(),
              (Row{std::string("Pan"), std::string("Jerry"), std::string("Kauai Dive Shoppe"),
                   std::string("808-555-0270")}));
    EXPECT_EQ(text(contacts.rows.back()[0]), "Fillman");

    // A table of a Chinese system: code page 936, read in it without a warning.
    const Table general = readSample("GENERAL.DB");
    EXPECT_EQ(general.codePage, 936);
    EXPECT_EQ(general.textCodePage, 936);
    ASSERT_EQ(general.rows.size(), 3u);
    EXPECT_EQ(general.rows[2][0], Value{std::int32_t{333333333}});
    EXPECT_EQ(text(general.rows[2][1]), "Elizabet");
    EXPECT_TRUE(std::holds_alternative<RawValue>(general.rows[2][2])); // money
    EXPECT_TRUE(general.warnings.empty());
}

TEST(ParadoxSamples, OldLevelTableWithoutCodePage)
{
    RIVERUZ_REQUIRE_SHARED("paradox-samples");
    const Table t = readSample("CUSTOMER.DB");
    EXPECT_EQ(t.fileVersion, 3);
    EXPECT_EQ(t.codePage, 0);
    ASSERT_EQ(t.fields.size(), 12u);
    EXPECT_EQ(t.fields[0].name, "Customer #");
    ASSERT_EQ(t.rows.size(), 28u);
    EXPECT_EQ(text(t.rows[0][1]), "Elkins");
    EXPECT_EQ(text(t.rows[27][0]), "9901");
    EXPECT_EQ(t.textCodePage, 437); // Paradox 3 tables were written under DOS
    EXPECT_TRUE(t.warnings.empty());
}

TEST(ParadoxSamples, GraphicBlobsInTheMbFile)
{
    RIVERUZ_REQUIRE_SHARED("paradox-samples");
    // Leader 0: every picture lives in a single-BLOB block of the .MB file.
    const Table t = readSample("graphic.db", "graphic.mb");
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.fields[1], (Field{"Graphic", fieldtype::kGraphic, 10}));
    const std::size_t bmpSizes[] = {0x4E6E, 0x2592, 0x1FA836};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& blob = std::get<Blob>(t.rows[i][1]);
        EXPECT_TRUE(blob.error.empty()) << blob.error;
        EXPECT_EQ(blob.bytes.size(), bmpSizes[i] + 8);
        const std::string_view bmp = graphicImage(blob.bytes);
        EXPECT_EQ(bmp.size(), bmpSizes[i]);
        EXPECT_EQ(bmp.substr(0, 2), "BM");
    }
    EXPECT_EQ(text(t.rows[1][2]), "BMP");

    // Leader 240: the record keeps a copy of the picture's first bytes; the data is the same.
    const Table t240 = readSample("graphic240.db", "graphic240.mb");
    ASSERT_EQ(t240.rows.size(), 1u);
    EXPECT_EQ(t240.fields[1].size, 250);
    const auto& blob = std::get<Blob>(t240.rows[0][1]);
    EXPECT_EQ(blob.bytes, std::get<Blob>(t.rows[0][1]).bytes);

    // Without its .MB file the table still reads; each picture says what is missing.
    const std::string db = fileBytes(samples() / "graphic.db");
    const ReadResult noMb = readTable(db, std::nullopt);
    ASSERT_TRUE(noMb.ok()) << noMb.error;
    EXPECT_NE(std::get<Blob>(noMb.table.rows[0][1]).error.find(".MB"), std::string::npos);
}

TEST(ParadoxSamples, OtherTypesKeptRaw)
{
    RIVERUZ_REQUIRE_SHARED("paradox-samples");
    const Table t = readSample("logical.db");
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(t.rows[0][0], Value{RawValue{"\x81"}});
    EXPECT_EQ(t.rows[1][0], Value{RawValue{"\x80"}});
}

} // namespace
} // namespace riveruz::paradox
