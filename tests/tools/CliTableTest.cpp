// riveruz-cli table against pxlib, an independent reader of the format: every real table of
// the reference data gives the same columns and the same value in every cell, text decoded in
// the table's own code page.
#include "../core/programfile/pxlib/PxlibReader.h"
#include "core/programfile/paradox/ParadoxCells.h"
#include "support/SharedData.h"

#include <QProcess>
#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace riveruz {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json tableJson(const fs::path& db, std::string* err)
{
    QProcess p;
    p.start(RIVERUZ_CLI_EXE, {"table", QString::fromStdString(db.string())});
    p.waitForFinished(60000);
    *err = p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << *err;
    return json::parse(p.readAllStandardOutput().toStdString());
}

// The .mb beside a table, whatever the letter case of its extension.
fs::path blobFileOf(const fs::path& db)
{
    for (const char* ext : {".mb", ".MB"}) {
        fs::path mb = db;
        mb.replace_extension(ext);
        if (fs::exists(mb))
            return mb;
    }
    return {};
}

void expectSameCell(const json& cli, const test::PxValue& px, int type, const std::string& where)
{
    SCOPED_TRACE(where);
    switch (type) {
    case 0x01: // alpha: pxlib gives blank text as no value
        if (const auto* text = std::get_if<std::string>(&px.value); text && !text->empty())
            EXPECT_EQ(cli, json(*text));
        else
            EXPECT_TRUE(cli.is_null());
        break;
    case 0x03:
    case 0x04:
    case 0x16: // short, long, autoincrement
        if (cli.is_null()) {
            // pxlib reads 8 bytes of a 4-byte blank, so its blanks are not to be trusted.
            EXPECT_TRUE(type == 0x04 || std::holds_alternative<std::monostate>(px.value));
        } else {
            ASSERT_TRUE(std::holds_alternative<long>(px.value));
            EXPECT_EQ(cli.get<long>(), std::get<long>(px.value));
        }
        break;
    case 0x02: // date: days
        if (cli.is_null())
            EXPECT_TRUE(std::holds_alternative<std::monostate>(px.value));
        else
            EXPECT_EQ(cli.get<std::string>(), paradox::isoDate(std::get<long>(px.value)));
        break;
    case 0x09: // logical
        if (cli.is_null())
            EXPECT_TRUE(std::holds_alternative<std::monostate>(px.value));
        else
            EXPECT_EQ(cli.get<bool>(), std::get<long>(px.value) != 0);
        break;
    case 0x05:
    case 0x06: // money, number
        if (cli.is_null()) {
            EXPECT_TRUE(std::holds_alternative<std::monostate>(px.value));
        } else {
            ASSERT_TRUE(std::holds_alternative<double>(px.value));
            EXPECT_DOUBLE_EQ(cli.get<double>(), std::get<double>(px.value));
        }
        break;
    case 0x0D:
    case 0x10: // BLOB, graphic: their size
        if (cli.is_null())
            EXPECT_TRUE(px.blob.empty());
        else
            EXPECT_EQ(cli.at("bytes").get<std::size_t>(), px.blob.size());
        break;
    default:
        ADD_FAILURE() << "no comparison for column type " << type;
    }
}

TEST(CliTable, EveryReferenceTableAgreesWithPxlib)
{
    RIVERUZ_REQUIRE_SHARED("paradox-samples");
    int tables = 0;
    for (const auto& entry : fs::directory_iterator(test::sharedDir() / "paradox-samples")) {
        const fs::path db = entry.path();
        const std::string ext = db.extension().string();
        if (ext != ".db" && ext != ".DB")
            continue;
        SCOPED_TRACE(db.filename().string());
        ++tables;
        std::string err;
        const json cli = tableJson(db, &err);
        // pxlib converts text from the code page the header records; a Paradox 3 table records
        // none and is in DOS 437.
        const test::PxTable px = test::readWithPxlib(db, blobFileOf(db), "UTF-8");
        ASSERT_TRUE(px.opened);
        const json& columns = cli.at("columns");
        ASSERT_EQ(columns.size(), px.names.size());
        for (std::size_t c = 0; c < px.names.size(); ++c) {
            EXPECT_EQ(columns[c].at("name"), px.names[c]);
            EXPECT_EQ(columns[c].at("type"),
                      paradox::fieldTypeLetter(static_cast<std::uint8_t>(px.types[c])));
            EXPECT_EQ(columns[c].at("size"), px.sizes[c]);
        }
        const json& rows = cli.at("rows");
        ASSERT_EQ(rows.size(), px.rows.size());
        for (std::size_t r = 0; r < px.rows.size(); ++r) {
            ASSERT_EQ(rows[r].size(), px.names.size());
            for (std::size_t c = 0; c < px.names.size(); ++c)
                expectSameCell(rows[r][c], px.rows[r][c], px.types[c],
                               "row " + std::to_string(r + 1) + ", column " + px.names[c]);
        }
    }
    EXPECT_GE(tables, 10);
}

} // namespace
} // namespace riveruz
