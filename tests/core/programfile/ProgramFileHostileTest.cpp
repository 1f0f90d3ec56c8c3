// Program files that are damaged, not program files at all, or made to write elsewhere:
// opening them tells what is wrong and changes nothing, and bitmaps never leave the folder.
#include "core/base/FileStore.h"
#include "core/programfile/ProgramFile.h"
#include "core/programfile/paradox/GraphicBlob.h"
#include "core/programfile/paradox/ParadoxReader.h"
#include "support/ProgramSamples.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <set>

namespace riveruz {
namespace {

namespace fs = std::filesystem;
using paradox::Row;
using paradox::TableContent;

// Lists every entry under root by its path relative to root, so that two listings show whether
// anything was added or removed.
std::set<std::string> tree(const fs::path& root)
{
    std::set<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(root))
        paths.insert(fs::relative(e.path(), root).string());
    return paths;
}

class ProgramFileHostileTest : public ::testing::Test
{
public:
    // home holds the file being opened, and away is the program folder that bitmaps are restored
    // into. current is the program open before the attempt, which a failed open must leave
    // unchanged. writeini calls are counted so a test can check none happened.
    void SetUp() override
    {
        fs::create_directories(home);
        fs::create_directories(away);
        source = test::sampleProgram(home);
        current = test::sampleProgram(away); // the program open before the attempt
        current.item(0).caption = "what the user has now";
        hooks.writeini = [this](const std::string&) { ++writeiniCalls; };
    }

    // The sample program's table, for cases to damage before it is written.
    TableContent content()
    {
        // Texte and Text2 items use the bitmap their dirtext names, and every other item gets a 1
        // by 1 bitmap, so there is one picture per item.
        ProgramTableInput input;
        input.Bright = 33;
        for (int i = 0; i < source.count; ++i) {
            const ProgramItem& item = source.item(i);
            input.pictures.push_back(item.itemtype == itemtype::kTexte ||
                                             item.itemtype == itemtype::kText2
                                         ? DiskFileStore().read(item.dirtext).bytes
                                         : test::makeBmp4(1, 1, 0));
        }
        // Gives a valid table for shop.db, which each case damages before writing.
        ProgramTableContentResult r = programTableContent(source, input, "shop.db");
        EXPECT_TRUE(r.ok()) << r.error;
        return r.content;
    }

    // Only the .DB and the .MB are written, both under home.
    void write(const TableContent& s)
    {
        const paradox::WriteResult w = paradox::writeTable(s);
        ASSERT_TRUE(w.ok()) << w.error;
        test::writeBytes(file, w.files.db);
        test::writeBytes(home / "shop.mb", w.files.mb);
    }

    std::size_t column(const TableContent& s, const char* name)
    {
        for (std::size_t c = 0; c < s.fields.size(); ++c)
            if (s.fields[c].name == name)
                return c;
        // A missing column gives fields.size(), one past the last index.
        return s.fields.size();
    }

    test::TempDir dir;
    fs::path home = dir.path() / "here";
    fs::path away = dir.path() / "elsewhere";
    fs::path file = home / "shop.db";
    SignProgram source, current;
    test::MapSettings settings;
    ProgramFileHooks hooks;
    int writeiniCalls = 0;
};

TEST_F(ProgramFileHostileTest, BadFilesChangeNothing)
{
    // Rows run from the last item (row 0, item 8) to item 1 (row 7, a Texte item).
    struct Case
    {
        const char* what;
        // damage gets the fixture and a fresh table, and it either writes the files itself or
        // edits the table and calls write.
        std::function<void(ProgramFileHostileTest&, TableContent&)> damage;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"not a table",
         [](auto& t, TableContent&) { test::writeBytes(t.file, "index;caption\n0;x\n"); },
         "Paradox table"},
        {"no file", [](auto& t, TableContent&) { fs::remove(t.file); }, "Cannot read"},
        {"missing column",
         [](auto& t, TableContent& s) {
             const std::size_t c = t.column(s, "fontsize");
             s.fields.erase(s.fields.begin() + static_cast<long>(c));
             for (Row& r : s.rows)
                 r.erase(r.begin() + static_cast<long>(c));
             // The column is removed from every row as well, so each row still matches the field
             // list.
             t.write(s);
         },
         "column \"fontsize\" is missing"},
        {"text where numbers belong",
         [](auto& t, TableContent& s) {
             const std::size_t c = t.column(s, "inmode");
             // The column becomes a 4-byte alpha field holding "1", so the reader finds text where
             // a number belongs.
             s.fields[c] = {"inmode", paradox::fieldtype::kAlpha, 4, true};
             for (Row& r : s.rows)
                 r[c] = std::string("1");
             t.write(s);
         },
         "\"inmode\" holds another kind"},
        {"index not a number",
         [](auto& t, TableContent& s) {
             s.rows[0][t.column(s, "index")] = std::string("x7");
             t.write(s);
         },
         "index \"x7\""},
        {"type not a number",
         [](auto& t, TableContent& s) {
             // Row 3 is item 5 because the rows run backwards.
             s.rows[3][t.column(s, "name")] = std::string("T");
             t.write(s);
         },
         "Item 5: its type \"T\""},
        {"more items than rows",
         [](auto& t, TableContent& s) {
             // The first row's index gives the item count, and 9 claims more items than the 8 rows
             // hold.
             s.rows[0][t.column(s, "index")] = std::string("9");
             t.write(s);
         },
         "holds only 8 rows"},
        // The columns must be those of a program file before any row is read, so that a
        // widened column cannot carry more than the file's values.
        {"index widened to hold any number",
         [](auto& t, TableContent& s) {
             const std::size_t c = t.column(s, "index");
             s.fields[c].size = 20;
             // This is the largest signed 64-bit value. The column width is refused before any row
             // is read, so the value is never taken in.
             s.rows[0][c] = std::string("9223372036854775807");
             t.write(s);
         },
         "column \"index\" is 20 bytes wide instead of 2"},
        {"text column narrowed",
         [](auto& t, TableContent& s) {
             s.fields[t.column(s, "time")].size = 2;
             t.write(s);
         },
         "column \"time\" is 2 bytes wide instead of 1"},
        {"more rows than a program has items",
         [](auto& t, TableContent& s) {
             // Copies of row 1 pad the table to 41 rows, while index 39 stays in range, so only
             // the row count fails.
             while (s.rows.size() < 41)
                 s.rows.push_back(s.rows[1]);
             s.rows[0][t.column(s, "index")] = std::string("39");
             t.write(s);
         },
         "more than 40 rows"},
        {"more than 40 items",
         [](auto& t, TableContent& s) {
             s.rows[0][t.column(s, "index")] = std::string("45");
             t.write(s);
         },
         "1 to 40 items"},
        {"negative index",
         [](auto& t, TableContent& s) {
             s.rows[0][t.column(s, "index")] = std::string("-9");
             t.write(s);
         },
         "index \"-9\" of its first row is out of range"},
        {"no rows",
         [](auto& t, TableContent& s) {
             s.rows.clear();
             t.write(s);
         },
         "no items"},
        {"validity record not hex",
         [](auto& t, TableContent& s) {
             // 28 characters is the hex width of a date-time record, but Z is not a hex digit.
             s.rows[7][t.column(s, "date_time")] = std::string(28, 'Z');
             t.write(s);
         },
         "Item 1: its validity record"},
        {"picture not a bitmap",
         [](auto& t, TableContent& s) {
             s.rows[7][t.column(s, "Picture")] =
                 paradox::Blob{paradox::wrapGraphic("GIF89a and more bytes of it"), {}};
             t.write(s);
         },
         "Item 1: its picture is not a BMP"},
        {"picture past the end of the .MB",
         [](auto& t, TableContent& s) {
             t.write(s);
             // Cuts the .MB short, so the picture the row points to runs past its end.
             fs::resize_file(t.home / "shop.mb", 4096 + 20);
         },
         "its picture cannot be read"},
        {"no .MB file",
         [](auto& t, TableContent& s) {
             t.write(s);
             fs::remove(t.home / "shop.mb");
         },
         ".MB) is missing"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh table and a fresh copy of current, so one case's damage
        // cannot reach the next.
        TableContent s = content();
        c.damage(*this, s);
        const std::set<std::string> before = tree(away);
        SignProgram program = current;
        const ProgramFileResult r = openProgramFile(file, away, program, settings, hooks);
        EXPECT_FALSE(r.ok()) << c.what;
        // Every error names the fault and the file. The program, the settings, the writeini hook
        // and the program folder are all left as they were.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << ": " << r.error;
        EXPECT_NE(r.error.find("shop.db"), std::string::npos) << c.what;
        EXPECT_EQ(program.count, current.count) << c.what;
        for (int i = 0; i < current.count; ++i)
            EXPECT_EQ(program.item(i), current.item(i)) << c.what;
        EXPECT_EQ(settings.writes, 0) << c.what;
        EXPECT_EQ(writeiniCalls, 0) << c.what;
        EXPECT_EQ(tree(away), before) << c.what;
    }
}

// Rows that all point at one BLOB of the .MB (a file no table engine writes) would cost a
// copy of it per item; they are refused, while the same table with a picture of its own per
// row reads each picture from where its row points.
TEST_F(ProgramFileHostileTest, RowsSharingOnePictureAreRefused)
{
    SignProgram program;
    program.TimeSect = test::sampleTimeSect();
    ProgramTableInput input;
    for (int i = 0; i < 5; ++i) {
        ProgramItem& item = program.item(i);
        item.itemtype = itemtype::kTexte;
        item.caption = std::to_string(i + 1) + ":x";
        item.text = "x";
        // Item 3 gets a 4000 by 16 bitmap, far larger than the others, so having every row share
        // it would cost one copy per row.
        input.pictures.push_back(i == 2 ? test::makeBmp4(4000, 16, 3) : test::makeBmp4(1, 1, 0));
    }
    program.count = 5;
    const ProgramTableContentResult content = programTableContent(program, input, "shop.db");
    ASSERT_TRUE(content.ok()) << content.error;
    const paradox::WriteResult w = paradox::writeTable(content.content);
    ASSERT_TRUE(w.ok()) << w.error;
    paradox::ReadLimits limits;
    // The read defers BLOBs, and programFromTable is then given the .MB bytes to read each row's
    // picture from.
    limits.deferBlobs = true;
    paradox::ReadResult read = paradox::readTable(w.files.db, std::string_view(w.files.mb), limits);
    ASSERT_TRUE(read.ok()) << read.error;

    const LoadedProgramResult own = programFromTable(read.table, std::string_view(w.files.mb));
    ASSERT_TRUE(own.ok()) << own.error;
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(own.program.bitmaps[i], input.pictures[i]) << "item " << i + 1;

    const std::size_t picture = static_cast<std::size_t>(read.table.fieldIndex("Picture"));
    // Row 2 is item 3 because the rows run backwards. Copying its value into every row makes all
    // rows point at the one large picture.
    const paradox::Value big = read.table.rows[2][picture]; // item 3, rows run backwards
    for (paradox::Row& row : read.table.rows)
        row[picture] = big;
    const LoadedProgramResult shared = programFromTable(read.table, std::string_view(w.files.mb));
    EXPECT_NE(shared.error.find("rows share one picture"), std::string::npos) << shared.error;
}

TEST_F(ProgramFileHostileTest, BitmapsStayInTheProgramFolder)
{
    const fs::path outside = dir.path() / "outside";
    fs::create_directories(outside);
    struct Case
    {
        std::string dirtext;
        std::string restoredAs;
    };
    // Any directory part is dropped, whether the path uses slashes, backslashes, a drive or a
    // share, and only the final name is kept. Names that are not plain .bmp file names are
    // restored as Texte.0.bmp. These include a drive-relative name, a bare number, another
    // extension, "..", a name of dots and a control character.
    const std::vector<Case> cases = {
        {"../../x.bmp", "x.bmp"},
        {"..\\..\\win.bmp", "win.bmp"},
        {(outside / "evil.bmp").string(), "evil.bmp"},
        {"C:\\Users\\bob\\Texte.3.bmp", "Texte.3.bmp"},
        {"\\\\server\\share\\n.BMP", "n.BMP"},
        {"sub/../../a.bmp", "a.bmp"},
        {"C:evil.bmp", "Texte.0.bmp"},
        {"1.bmp", "Texte.0.bmp"},
        {"../ziviroda.ini", "Texte.0.bmp"},
        {"evil.exe", "Texte.0.bmp"},
        {"..", "Texte.0.bmp"},
        {"/tmp/..bmp", "Texte.0.bmp"},
        {std::string("a\x01.bmp"), "Texte.0.bmp"},
    };
    for (const Case& c : cases) {
        TableContent s = content();
        // Row 7 is item 1, the first Texte item.
        s.rows[7][column(s, "dirtext")] = c.dirtext; // item 1, a Texte item
        write(s);
        fs::remove_all(away);
        fs::create_directories(away);
        // The whole temporary tree is listed before opening, so anything written outside the
        // program folder shows up afterwards.
        const std::set<std::string> outsideBefore = tree(dir.path());
        SignProgram program;
        const ProgramFileResult r = openProgramFile(file, away, program, settings, hooks);
        ASSERT_TRUE(r.ok()) << c.dirtext << ": " << r.error;
        EXPECT_EQ(program.item(0).dirtext, (away / c.restoredAs).string()) << c.dirtext;
        EXPECT_TRUE(fs::exists(away / c.restoredAs)) << c.dirtext;
        std::set<std::string> added;
        for (const std::string& p : tree(dir.path()))
            if (!outsideBefore.count(p) && fs::path(p).parent_path() != "elsewhere")
                added.insert(p);
        EXPECT_TRUE(added.empty()) << c.dirtext << " wrote " << *added.begin();
        EXPECT_FALSE(fs::exists(outside / "evil.bmp"));
    }

    // Two items naming the same file get one file each.
    TableContent s = content();
    s.rows[7][column(s, "dirtext")] = std::string("C:\\a\\same.bmp");
    // Row 0 is item 8. Both names end in same.bmp, so the second one restored gets the -2 suffix
    // rather than overwriting the first.
    s.rows[0][column(s, "dirtext")] = std::string("D:\\b\\same.bmp");
    write(s);
    SignProgram program;
    ASSERT_TRUE(openProgramFile(file, away, program, settings, hooks).ok());
    EXPECT_EQ(program.item(0).dirtext, (away / "same.bmp").string());
    EXPECT_EQ(program.item(7).dirtext, (away / "same-2.bmp").string());
}

TEST_F(ProgramFileHostileTest, UnwritableProgramFolderChangesNothing)
{
    write(content());
    SignProgram program = current;
    const ProgramFileResult r =
        openProgramFile(file, dir.path() / "no such folder", program, settings, hooks);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("bitmap"), std::string::npos) << r.error;
    EXPECT_EQ(program.item(0), current.item(0));
    EXPECT_EQ(settings.writes, 0);
    EXPECT_EQ(writeiniCalls, 0);
}

} // namespace
} // namespace riveruz
