// Program files in every script: a Western program is written byte for byte as before, and
// programs in other scripts are stored in the Windows code page that holds their texts.
#include "core/programfile/ProgramFile.h"

#include "core/base/FileStore.h"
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

} // namespace
} // namespace riveruz
