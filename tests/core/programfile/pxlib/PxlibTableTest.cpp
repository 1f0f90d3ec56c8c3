// Tables from our writer, opened by pxlib: same columns, same values, same BLOB bytes.
#include "PxlibReader.h"
#include "core/programfile/paradox/GraphicBlob.h"
#include "core/programfile/paradox/ParadoxCodePage.h"
#include "core/programfile/paradox/ParadoxWriter.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace riveruz::paradox {
namespace {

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
    for (int i = 0; i < 9; ++i) {
        std::string bmp = "BM";
        for (std::size_t k = 2; k < sizes[i]; ++k)
            bmp.push_back(static_cast<char>((k * 7 + static_cast<std::size_t>(i)) & 0xFF));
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
    EXPECT_TRUE(px.errors.empty()) << px.errors.front();
    ASSERT_EQ(px.names.size(), content.fields.size());
    for (std::size_t f = 0; f < content.fields.size(); ++f) {
        EXPECT_EQ(px.names[f], content.fields[f].name);
        EXPECT_EQ(px.types[f], content.fields[f].type);
        EXPECT_EQ(px.sizes[f], content.fields[f].size);
    }
    ASSERT_EQ(px.rows.size(), content.rows.size());
    for (std::size_t r = 0; r < content.rows.size(); ++r) {
        const auto& row = px.rows[r];
        const Row& want = content.rows[r];
        EXPECT_EQ(std::get<std::string>(row[0].value), std::get<std::string>(want[0]));
        EXPECT_EQ(std::get<std::string>(row[1].value),
                  encodeCp1252(std::get<std::string>(want[1])));
        EXPECT_EQ(std::get<long>(row[2].value), std::get<std::int32_t>(want[2]));
        EXPECT_EQ(row[3].blob, std::get<Blob>(want[3]).bytes) << "row " << r;
        EXPECT_EQ(std::get<std::string>(row[4].value), std::get<std::string>(want[4]));
    }
}

} // namespace
} // namespace riveruz::paradox
