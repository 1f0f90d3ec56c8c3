// Program files in every script: a Western program is written byte for byte as before, and
// programs in other scripts are stored in the Windows code page that holds their texts.
#include "core/base/FileStore.h"
#include "core/programfile/ProgramFile.h"
#include "core/programfile/ProgramFileTable.h"
#include "core/programfile/paradox/ParadoxReader.h"
#include "core/programfile/paradox/ParadoxWriter.h"
#include "support/ProgramSamples.h"
#include "support/SharedData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

namespace fs = std::filesystem;

// The sample program with fixed bitmap paths and pictures, so that its table is the same on
// every machine.
ProgramTableContentResult fixedContent(SignProgram program, const std::string& tableName)
{
    ProgramTableInput input;
    input.Bright = 0x21;
    for (int i = 0; i < program.count; ++i) {
        ProgramItem& item = program.item(i);
        if (item.itemtype == itemtype::kTexte || item.itemtype == itemtype::kText2)
            item.dirtext = "C:\\Riveruz\\" + std::to_string(i) + ".bmp";
        input.pictures.push_back(test::makeBmp4(48, 16, static_cast<unsigned>(i)));
    }
    ProgramTableContentResult mapped = programTableContent(program, input, tableName);
    mapped.content.updateStamp = 0x5F5E1000u;
    return mapped;
}

std::string fixture(const std::string& name)
{
    return DiskFileStore().read(test::testDataDir() / "programfile" / name).bytes;
}

TEST(ProgramFileCodePage, WesternProgramIsWrittenByteForByteAsBefore)
{
    test::TempDir dir;
    const ProgramTableContentResult mapped =
        fixedContent(test::sampleProgram(dir.path()), "WESTERN.db");
    ASSERT_TRUE(mapped.ok()) << mapped.error;
    const paradox::WriteResult written = paradox::writeTable(mapped.content);
    ASSERT_TRUE(written.ok()) << written.error;
    // Written by the writer as it was before it learnt other code pages.
    EXPECT_EQ(written.files.db, fixture("western.db"));
    EXPECT_EQ(written.files.mb, fixture("western.mb"));
    EXPECT_EQ(written.files.val, fixture("western.val"));
}

// The code page a program is written in: 1252 whenever its texts fit, else the program's
// own code page when it holds them, else the one its script suggests, else the first that
// holds every text.
TEST(ProgramFileCodePage, TheTableTakesTheFirstCodePageThatHoldsEveryText)
{
    struct Case
    {
        const char* what;
        const char* text;
        int programCodePage;
        int expected;
    };
    const Case cases[] = {
        {"Western text of a program read from a Chinese file", "Caf\xC3\xA9", 936, 1252},
        {"Chinese", "\xE4\xB8\xAD\xE6\x96\x87", 0, 936},
        {"the same read from a Big5 file stays Big5", "\xE4\xB8\xAD\xE6\x96\x87", 950, 950},
        {"Japanese kana", "\xE3\x81\x82\xE6\x97\xA5", 0, 932},
        {"Korean", "\xED\x95\x9C\xEA\xB8\x80", 0, 949},
        {"Greek", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", 0, 1253},
        {"Czech",
         "\xC5\x99\xC3\xA1"
         "d",
         0, 1250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        SignProgram program = test::sampleProgram(dir.path());
        program.item(0).text = c.text;
        program.codePage = c.programCodePage;
        const ProgramTableContentResult mapped = fixedContent(program, "X.db");
        ASSERT_TRUE(mapped.ok()) << mapped.error;
        EXPECT_EQ(mapped.content.codePage, c.expected);
    }

    // Thai and Chinese share no code page: refused, naming the characters.
    test::TempDir dir;
    SignProgram program = test::sampleProgram(dir.path());
    program.item(0).text = "\xE0\xB8\x81";             // Thai ko kai
    program.item(2).text = "\xE4\xB8\xAD\xE6\x96\x87"; // Chinese
    const ProgramTableContentResult mixed = fixedContent(program, "X.db");
    EXPECT_NE(mixed.error.find("U+"), std::string::npos) << mixed.error;
    // A Chinese caption that is too long for its 50 bytes is named in bytes.
    program = test::sampleProgram(dir.path());
    program.item(1).caption = std::string(20 * 3, 'x');
    for (int i = 0; i < 20; ++i)
        program.item(1).caption.replace(static_cast<std::size_t>(i) * 3, 3, "\xE4\xB8\xAD");
    program.item(1).caption +=
        "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD";
    const ProgramTableContentResult tooLong = fixedContent(program, "X.db");
    EXPECT_NE(tooLong.error.find("Item 2: its caption is too long"), std::string::npos)
        << tooLong.error;
}

} // namespace
} // namespace riveruz
