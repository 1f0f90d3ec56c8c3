// Tables from our writer, opened by pxlib: same columns, same values, same BLOB bytes.
#include "PxlibReader.h"
#include "core/programfile/paradox/GraphicBlob.h"
#include "core/programfile/paradox/ParadoxCodePage.h"
#include "core/programfile/paradox/ParadoxReader.h"
#include "core/programfile/paradox/ParadoxWriter.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace riveruz::paradox {
namespace {

// Binary mode keeps the bytes exactly as given, with no newline translation.
void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(PxlibCrossCheck, OurTablesOpenInPxlib)
{
    TableContent content;
    content.tableName = "cross.db";
    content.fields = {{"index", fieldtype::kAlpha, 2, true},
                      {"text", fieldtype::kAlpha, 200, true},
                      {"number", fieldtype::kLong, 4, true},
                      {"Picture", fieldtype::kGraphic, 10, true},
                      {"wide", fieldtype::kAlpha, 200, true}};
    // 9 rows of 416 bytes: four per block, three blocks; pictures from tiny to several units.
    const std::size_t sizes[] = {1, 58, 500, 2048, 4087, 4088, 9000, 70, 16000};
    // Each picture is "BM" plus filler from (k * 7 + i) & 0xFF, so rows differ; size 1 still gives
    // the two bytes "BM", because the loop starts at 2.
    for (int i = 0; i < 9; ++i) {
        std::string bmp = "BM";
        for (std::size_t k = 2; k < sizes[i]; ++k)
            bmp.push_back(static_cast<char>((k * 7 + static_cast<std::size_t>(i)) & 0xFF));
        // The index counts down from "8" to "0", so a reordering shows; the number runs from -4000
        // for row 0 to 4000 for row 8.
        content.rows.push_back({std::to_string(8 - i),
                                std::string("Caf\xC3\xA9 n\xC2\xB0") + std::to_string(i),
                                std::int32_t{i * 1000 - 4000}, Blob{wrapGraphic(bmp), {}},
                                std::string(200, static_cast<char>('a' + i))});
    }
    const WriteResult w = writeTable(content);
    ASSERT_TRUE(w.ok()) << w.error;

    riveruz::test::TempDir dir;
    writeFile(dir / "cross.db", w.files.db);
    writeFile(dir / "cross.mb", w.files.mb);
    const riveruz::test::PxTable px =
        riveruz::test::readWithPxlib(dir / "cross.db", dir / "cross.mb");
    ASSERT_TRUE(px.opened);
    // The message is streamed only when the expectation fails, and then errors is not empty, so
    // front() has an element.
    EXPECT_TRUE(px.errors.empty()) << px.errors.front();
    ASSERT_EQ(px.names.size(), content.fields.size());
    for (std::size_t f = 0; f < content.fields.size(); ++f) {
        EXPECT_EQ(px.names[f], content.fields[f].name);
        // Types are compared as plain ints, so the writer's field type codes must equal the codes
        // pxlib reports.
        EXPECT_EQ(px.types[f], content.fields[f].type);
        EXPECT_EQ(px.sizes[f], content.fields[f].size);
    }
    ASSERT_EQ(px.rows.size(), content.rows.size());
    for (std::size_t r = 0; r < content.rows.size(); ++r) {
        const auto& row = px.rows[r];
        const Row& want = content.rows[r];
        // The index and wide columns are ASCII, so the raw bytes equal the UTF-8 input.
        EXPECT_EQ(std::get<std::string>(row[0].value), std::get<std::string>(want[0]));
        EXPECT_EQ(std::get<std::string>(row[1].value),
                  encodeCp1252(std::get<std::string>(want[1])));
        EXPECT_EQ(std::get<long>(row[2].value), std::get<std::int32_t>(want[2]));
        // The expected bytes are the wrapGraphic output, so pxlib must return the stored blob
        // including its graphic wrapping.
        EXPECT_EQ(row[3].blob, std::get<Blob>(want[3]).bytes) << "row " << r;
        EXPECT_EQ(std::get<std::string>(row[4].value), std::get<std::string>(want[4]));
    }
}

// A table in every code page the writer uses: pxlib converts its text from the code page the
// header records and finds ours.
TEST(PxlibCrossCheck, TablesInEveryWritableCodePage)
{
    // UTF-8 samples paired with Windows code page numbers; each is written into a table of that
    // code page.
    const std::pair<int, const char*> texts[] = {
        {1252, "Caf\xC3\xA9 \xE2\x82\xAC"},
        {1250, "\xC5\x81\xC3\xB3\x64\xC5\xBA"},
        {1251, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {1253, "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},
        {1254, "\xC4\xB0\xC5\x9F"},
        {1257, "\xC4\x84\xC4\x85"},
        {1255, "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
        {1256, "\xD8\xA7\xD9\x84"},
        {1258, "\xC4\x90\xC4\x91"},
        {874, "\xE0\xB8\x81\xE0\xB8\xB2"},
        {936, "\xE6\xAC\xA2\xE8\xBF\x8E"},
        {950, "\xE4\xB8\xAD\xE6\x96\x87"},
        {932, "\xE3\x81\x82\xE6\x97\xA5"},
        {949, "\xED\x95\x9C\xEA\xB8\x80"},
    };
    for (const auto& [codePage, text] : texts) {
        SCOPED_TRACE("code page " + std::to_string(codePage));
        TableContent content;
        content.tableName = "cp.db";
        content.codePage = codePage;
        content.fields = {{"text", fieldtype::kAlpha, 40, true}};
        // glibc's converters of 1255 and 1258 hold a letter back in case a combining mark
        // follows, and pxlib never asks for it: the text ends in a digit, which flushes it.
        const std::string stored = std::string(text) + " 1";
        content.rows = {{stored}};
        const WriteResult w = writeTable(content);
        ASSERT_TRUE(w.ok()) << w.error;
        riveruz::test::TempDir dir;
        writeFile(dir / "cp.db", w.files.db);
        // With an empty .MB path no blob copy is made; "UTF-8" makes pxlib convert from the code
        // page in the header.
        const riveruz::test::PxTable px = riveruz::test::readWithPxlib(dir / "cp.db", {}, "UTF-8");
        ASSERT_TRUE(px.opened);
        EXPECT_TRUE(px.errors.empty()) << px.errors.front();
        ASSERT_EQ(px.rows.size(), 1u);
        EXPECT_EQ(std::get<std::string>(px.rows[0][0].value), stored);
        // And our reader, of course.
        const ReadResult back = readTable(w.files.db, std::nullopt);
        ASSERT_TRUE(back.ok()) << back.error;
        EXPECT_EQ(back.table.textCodePage, codePage);
        // The reader returns UTF-8, so the stored string must come back unchanged.
        EXPECT_EQ(back.table.rows[0][0], Value{stored});
    }
}

} // namespace
} // namespace riveruz::paradox
