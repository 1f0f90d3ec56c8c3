// Saving and opening programs: every field of every item type survives, the rows are what
// existing installations read, and opening hands brightness, working hours and bitmaps on.
#include "core/programfile/ProgramFile.h"

#include "core/base/FileStore.h"
#include "core/programfile/PublishedColumns.h"
#include "core/programfile/paradox/GraphicBlob.h"
#include "core/programfile/paradox/ParadoxReader.h"
#include "support/ProgramSamples.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace riveruz {
namespace {

namespace fs = std::filesystem;
using test::MapSettings;

// Reads a file's bytes through DiskFileStore; on failure it returns the error wrapped in angle
// brackets, so a comparison with real bytes fails and the failure message shows why.
std::string bytesOf(const fs::path& p)
{
    const FileReadResult read = DiskFileStore().read(p);
    return read.status == FileReadResult::Status::Ok ? read.bytes : "<" + read.error + ">";
}

// Two program folders: home holds the sample's bitmaps and the Data folder with the table, and
// away stands for the program folder of another computer that opens the file.
class ProgramFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(home);
        fs::create_directories(away);
        fs::create_directories(home / "Data");
        // The table stores these two settings as brightauto * 16 + bright, so 2 and 1 give 2 * 16
        // + 1 = 33.
        settings.values = {{"bright/brightauto", 2}, {"bright/bright", 1}}; // Bright 33
    }

    // Saves, opens from another program folder, applies to an empty program.
    SignProgram roundTrip(const SignProgram& program, ProgramFileResult* applied = nullptr)
    {
        // Each step uses EXPECT rather than ASSERT, so the opened program is still returned after
        // a failed step and the caller's own checks report the differences.
        const ProgramFileResult saved = saveProgramFile(file, program, home, settings);
        EXPECT_TRUE(saved.ok()) << saved.error;
        const LoadedProgramResult read = readProgramFile(file);
        EXPECT_TRUE(read.ok()) << read.error;
        SignProgram opened;
        const ProgramFileResult result =
            applyLoadedProgram(read.program, away, opened, settings, hooks);
        EXPECT_TRUE(result.ok()) << result.error;
        // The result of applying is copied out only when the caller asks for its warnings.
        if (applied)
            *applied = result;
        return opened;
    }

    // dir must stay declared before home, away and file, because members are initialised in
    // declaration order and those three are built from dir.path().
    test::TempDir dir;
    fs::path home = dir.path() / "here";
    fs::path away = dir.path() / "elsewhere";
    fs::path file = home / "Data" / "shop.db";
    MapSettings settings;
    ProgramFileHooks hooks;
};

TEST_F(ProgramFileTest, EveryFieldOfEveryItemTypeSurvives)
{
    const SignProgram program = test::sampleProgram(home);
    std::string writeini;
    std::vector<std::string> redrawn;
    // Records the working-hours text that opening passes to the writeini hook.
    hooks.writeini = [&](const std::string& t) { writeini = t; };
    // Records the path of every companion bitmap that opening asks to have redrawn, and reports
    // success.
    hooks.regenerateCompanion = [&](const ProgramItem& item, std::string*) {
        redrawn.push_back(item.dirtext);
        return true;
    };
    const SignProgram opened = roundTrip(program);

    // ASSERT rather than EXPECT, because the loop below indexes both programs up to program.count.
    ASSERT_EQ(opened.count, program.count);
    for (int i = 0; i < program.count; ++i) {
        // A copy, so the expected values can be adjusted to what the file stores without touching
        // the source program.
        ProgramItem want = program.item(i);
        if (want.itemtype == itemtype::kTexte || want.itemtype == itemtype::kText2) {
            // Restored into this computer's program folder under its own name.
            want.dirtext = (away / fs::path(want.dirtext).filename()).string();
            // The restored bitmap must hold the same bytes as the one saved from home.
            EXPECT_EQ(bytesOf(want.dirtext), bytesOf(program.item(i).dirtext));
        }
        if (want.dirtext.empty()) // the file needs a value: the text stands in
            want.dirtext = want.text;
        // Empty validity dates are stored as "NO" and come back as "NO".
        if (want.dates.empty())
            want.dates = "NO";
        if (want.datee.empty())
            want.datee = "NO";
        EXPECT_EQ(opened.item(i), want) << "item " << i;
    }
    EXPECT_EQ(opened.TimeSect, program.TimeSect);
    EXPECT_EQ(opened.Bright, 33);
    EXPECT_EQ(opened.Ctimeflag, 0);
    // Opening leaves the last item selected.
    EXPECT_EQ(opened.CurrentItem, program.count - 1);
    EXPECT_EQ(writeini, program.TimeSect);
    EXPECT_EQ(redrawn, std::vector<std::string>{(away / "Texte.0.bmp").string()}); // size 16 only
    // Opening writes the brightness settings back unchanged when they already match the file.
    EXPECT_EQ(settings.values["bright/brightauto"], 2);
    EXPECT_EQ(settings.values["bright/bright"], 1);
}

// Program folders and program files under names beyond ASCII (wide-character paths on
// Windows): the bitmaps are read from one folder and restored into the other.
TEST_F(ProgramFileTest, NamesBeyondAsciiInFoldersAndFiles)
{
    // Accented Latin, Greek, Cyrillic and CJK characters in both folder names and in the file
    // name.
    home = dir.path() / fs::path(u8"Donn\u00e9es \u03a9mega \u7a0b\u5e8f");
    away = dir.path() / fs::path(u8"Dossier \u00d1and\u00fa \u0416\u0443\u043a");
    file = home / fs::path(u8"Programme d'\u00e9t\u00e9 \u65e5\u672c.db");
    fs::create_directories(home);
    fs::create_directories(away);
    const SignProgram program = test::sampleProgram(home);
    const SignProgram opened = roundTrip(program);
    // The BLOB companion is expected beside the table under the same stem with the .mb extension;
    // replace_extension works on a copy of file.
    ASSERT_TRUE(fs::exists(fs::path(file).replace_extension(".mb")));
    ASSERT_EQ(opened.count, program.count);
    for (int i = 0; i < program.count; ++i) {
        const ProgramItem& item = opened.item(i);
        if (item.itemtype != itemtype::kTexte && item.itemtype != itemtype::kText2)
            continue;
        // dirtext is a UTF-8 string; converting it back to a path lets it be compared with away on
        // systems whose paths are wide.
        const fs::path restored = pathFromUtf8(item.dirtext);
        EXPECT_EQ(restored.parent_path(), away) << item.dirtext;
        EXPECT_EQ(bytesOf(restored), bytesOf(pathFromUtf8(program.item(i).dirtext)));
    }
}

TEST_F(ProgramFileTest, RowsAsExistingInstallationsReadThem)
{
    SignProgram program = test::sampleProgram(home);
    program.count = 3;               // Texte, animation 7, Date
    program.item(1).text.clear();    // stored as "Texte"
    program.item(2).dirtext.clear(); // stored as the text
    ASSERT_TRUE(saveProgramFile(file, program, home, settings).ok());

    // readTable needs the .db for the rows and the .mb for the picture BLOBs.
    const std::string db = bytesOf(file), mb = bytesOf(home / "Data" / "shop.mb");
    const paradox::ReadResult r = paradox::readTable(db, std::string_view(mb));
    ASSERT_TRUE(r.ok()) << r.error;
    const paradox::Table& t = r.table;
    // The layout is checked against the hand-written published list, column by column, so a change
    // in the writer's own list cannot hide a difference.
    ASSERT_EQ(t.fields.size(), 25u);
    for (std::size_t c = 0; c < 25; ++c) {
        const test::PublishedColumn& want = test::kPublishedProgramColumns[c];
        EXPECT_EQ(t.fields[c].name, want.name) << "column " << c + 1;
        EXPECT_EQ(t.fields[c].type, want.type) << want.name;
        EXPECT_EQ(t.fields[c].size, want.size) << want.name;
    }
    ASSERT_EQ(t.rows.size(), 3u);
    // Looks a cell up by column name, so the checks do not depend on column order.
    const auto cell = [&](std::size_t row, const char* column) {
        return t.rows[row][static_cast<std::size_t>(t.fieldIndex(column))];
    };
    using V = paradox::Value;
    // Descending index order: the last item first.
    EXPECT_EQ(cell(0, "index"), V{std::string("2")});
    EXPECT_EQ(cell(1, "index"), V{std::string("1")});
    EXPECT_EQ(cell(2, "index"), V{std::string("0")});
    // Item 0: static inspeed 3 stored as 131, its validity period as 28 digits.
    EXPECT_EQ(cell(2, "inspeed"), V{std::int32_t{131}});
    // The validity period is stored as a fixed 28-digit string; an item without one gets 28 zeros
    // (see item 1).
    EXPECT_EQ(cell(2, "date_time"), V{std::string("2403012404150830180000000000")});
    EXPECT_EQ(cell(2, "flag"), V{std::int32_t{1}});
    EXPECT_EQ(cell(2, "name"), V{std::string("41")});
    EXPECT_EQ(cell(2, "time"), V{std::string("0")});
    EXPECT_EQ(cell(2, "text"), V{std::string("Caf\xC3\xA9 ouvert \xE2\x82\xAC 2")});
    // graphicImage takes the bitmap out of the graphic BLOB, and it must equal the Texte bitmap
    // file saved with item 0.
    EXPECT_EQ(paradox::graphicImage(std::get<paradox::Blob>(cell(2, "Picture")).bytes),
              bytesOf(program.item(0).dirtext));
    // Item 1: animation 7 without text, without validity period, with the placeholder.
    EXPECT_EQ(cell(1, "name"), V{std::string("7")});
    EXPECT_EQ(cell(1, "text"), V{std::string("Texte")});
    // The cleared text is stored as "Texte", and dirtext, which takes the text's value here, is
    // "Texte" as well.
    EXPECT_EQ(cell(1, "dirtext"), V{std::string("Texte")});
    EXPECT_EQ(cell(1, "flag"), V{std::int32_t{0}});
    EXPECT_EQ(cell(1, "dates"), V{std::string("NO")});
    EXPECT_EQ(cell(1, "datee"), V{std::string("NO")});
    EXPECT_EQ(cell(1, "date_time"), V{std::string(28, '0')});
    EXPECT_EQ(paradox::graphicImage(std::get<paradox::Blob>(cell(1, "Picture")).bytes),
              bytesOf(home / "1.bmp"));
    // Row 0 is item 2, whose cleared dirtext was replaced by its text.
    EXPECT_EQ(cell(0, "dirtext"), V{std::string("15/08/2009")});
    // Program-wide values in every row.
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(cell(row, "Bright"), V{std::int32_t{33}});
        EXPECT_EQ(cell(row, "TimeSect"), V{program.TimeSect});
        EXPECT_EQ(cell(row, "Ctimeflag"), V{std::int32_t{0}});
    }
    // The validity file declares all 25 columns required.
    const std::string val = bytesOf(home / "Data" / "shop.val");
    // The file must be longer than a 0x35-byte start plus 28 bytes for each of the 25 columns.
    ASSERT_GT(val.size(), 0x35u + 25 * 28);
    // Byte 2 holds the number of columns declared required.
    EXPECT_EQ(static_cast<unsigned char>(val[2]), 25);
    // Its first byte must equal byte 0x2E of the .db written by the same save.
    EXPECT_EQ(val[0], db[0x2E]);
}

// fontcode is not stored: opening derives it from fontsize and the row's own item type.
// Every size of the Texte size list and of the size classes, for each type, in one program;
// a size outside the rule leaves the code of a fresh slot (0).
TEST_F(ProgramFileTest, OpeningDerivesThePublishedFontcodeForEverySize)
{
    // One program slot per case: the item type, the font size saved, and the fontcode expected
    // after opening.
    struct Case
    {
        std::uint8_t itemtype;
        int fontsize;
        std::uint8_t fontcode;
    };
    const std::uint8_t texte = itemtype::kTexte, text2 = itemtype::kText2, date = itemtype::kDate,
                       heure = itemtype::kHeure, temperature = itemtype::kTemperature,
                       picture = itemtype::kPicture, animation = 7, plain = 37;
    // For example, Texte at size 11 and Date at size 8 lie outside their lists and come back as
    // 0x00, while Date at 9 gives 0x20 and Texte at 8 gives 0x50.
    const Case cases[] = {
        {texte, 8, 0x50},        {texte, 9, 0x60},        {texte, 10, 0x70},
        {texte, 12, 0x80},       {texte, 16, 0x90},       {texte, 0, 0x00},
        {texte, 11, 0x00},       {text2, 8, 0x50},        {text2, 9, 0x60},
        {text2, 10, 0x70},       {text2, 12, 0x80},       {text2, 16, 0x90},
        {text2, 0, 0x00},        {text2, 14, 0x00},       {date, 9, 0x20},
        {date, 12, 0x30},        {date, 16, 0x40},        {date, 0, 0x00},
        {date, 8, 0x00},         {date, 10, 0x00},        {heure, 9, 0x20},
        {heure, 12, 0x30},       {heure, 16, 0x40},       {heure, 8, 0x00},
        {temperature, 9, 0x20},  {temperature, 12, 0x30}, {temperature, 16, 0x40},
        {temperature, 10, 0x00}, {animation, 9, 0x20},    {animation, 16, 0x40},
        {animation, 8, 0x00},    {plain, 12, 0x30},       {picture, 12, 0x30},
        {picture, 10, 0x00},
    };
    // Every case must fit into one program, because all of them are saved in a single table.
    static_assert(std::size(cases) <= kMaxItems);
    SignProgram program;
    program.TimeSect = test::sampleTimeSect();
    for (const Case& c : cases) {
        // Fills the next free slot; count is raised only after the slot is complete.
        ProgramItem& item = program.item(program.count);
        item.itemtype = c.itemtype;
        item.caption = std::to_string(program.count + 1) + ":x";
        item.text = "x";
        item.fontsize = c.fontsize;
        item.fontcode = 0xEE; // never stored; must not survive
        // Texte and Text2 items need an existing bitmap file, or the save fails as in the test of
        // failed saves below.
        if (c.itemtype == texte || c.itemtype == text2) {
            item.dirtext = (home / ("T" + std::to_string(program.count) + ".bmp")).string();
            test::writeBytes(item.dirtext, test::makeBmp4(48, 16, 1));
        }
        ++program.count;
    }
    ASSERT_TRUE(saveProgramFile(file, program, home, settings).ok());
    const LoadedProgramResult read = readProgramFile(file);
    ASSERT_TRUE(read.ok()) << read.error;
    // The codes are checked on what readProgramFile returns, before any apply step, so the
    // derivation happens while the file is read.
    ASSERT_EQ(read.program.items.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(int(read.program.items[i].fontcode), int(c.fontcode))
            << "type " << int(c.itemtype) << ", size " << c.fontsize;
    }
}

TEST_F(ProgramFileTest, OpeningHandsBrightnessAndWorkingHoursOn)
{
    SignProgram program = test::sampleProgram(home);
    std::vector<std::string> problems;
    // Every redraw fails with a message, which should become a warning rather than an error.
    hooks.regenerateCompanion = [&](const ProgramItem&, std::string* error) {
        *error = "text too wide";
        return false;
    };
    ProgramFileResult applied;
    const SignProgram opened = roundTrip(program, &applied);
    // A companion that cannot be redrawn skips that bitmap only; the program still opens.
    EXPECT_EQ(opened.count, program.count);
    // The sample program has exactly one companion that needs redrawing (see the size-16 item
    // above), so there is one warning.
    ASSERT_EQ(applied.warnings.size(), 1u);
    EXPECT_NE(applied.warnings[0].find("text too wide"), std::string::npos);

    struct Case
    {
        int brightauto, bright, wantAuto, wantBright;
    };
    // Pairs of saved settings and the settings expected after opening; here the expected values
    // equal the saved ones.
    for (const Case c : {Case{2, 1, 2, 1}, Case{1, 3, 1, 3}, Case{2, 3, 2, 3}}) {
        settings.values = {{"bright/brightauto", c.brightauto}, {"bright/bright", c.bright}};
        ASSERT_TRUE(saveProgramFile(file, program, home, settings).ok());
        // Cleared before opening, so the values checked afterwards can only come from the file.
        settings.values.clear();
        SignProgram again;
        ASSERT_TRUE(
            applyLoadedProgram(readProgramFile(file).program, away, again, settings, {}).ok());
        // For example, Case{1, 3} gives 1 * 16 + 3 = 19.
        EXPECT_EQ(again.Bright, c.brightauto * 16 + c.bright);
        EXPECT_EQ(settings.values["bright/brightauto"], c.wantAuto);
        EXPECT_EQ(settings.values["bright/bright"], c.wantBright);
    }
    // Without a settings file both default to 1: Bright 17.
    settings.values.clear();
    ASSERT_TRUE(saveProgramFile(file, program, home, settings).ok());
    EXPECT_EQ(readProgramFile(file).program.Bright, 17);
}

TEST_F(ProgramFileTest, SavingReplacesTheWholeTableAndItsCompanions)
{
    const fs::path data = home / "Data";
    // Stale files: those with the table's stem and a Paradox companion extension in any letter
    // case should go, while other extensions (xls, txt) and other stems (other, shopping) must
    // stay.
    for (const char* name : {"shop.PX", "shop.X02", "shop.Y02", "shop.XG0", "shop.VAL", "shop.MB",
                             "shop.xls", "shop.txt", "other.PX", "shopping.X02"})
        test::writeBytes(data / name, "old");
    SignProgram program = test::sampleProgram(home);
    ASSERT_TRUE(saveProgramFile(file, program, home, settings).ok());

    std::set<std::string> names;
    // Collects what is left in Data after the save.
    for (const auto& e : fs::directory_iterator(data)) {
        std::string name = e.path().filename().string();
#ifdef _WIN32
        // The file system ignores letter case: a replaced "shop.MB" may keep its spelling.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
#endif
        names.insert(name);
    }
#ifdef _WIN32
    EXPECT_EQ(names, (std::set<std::string>{"shop.db", "shop.mb", "shop.val", "shop.xls",
                                            "shop.txt", "other.px", "shopping.x02"}));
#else
    EXPECT_EQ(names, (std::set<std::string>{"shop.db", "shop.mb", "shop.val", "shop.xls",
                                            "shop.txt", "other.PX", "shopping.X02"}));
#endif

    // A table named relative to the current folder keeps its freshly written companions.
    const fs::path before = fs::current_path();
    // The save below then gets a bare file name, resolved against this folder.
    fs::current_path(data);
    ASSERT_TRUE(saveProgramFile("relative.db", program, home, settings).ok());
    fs::current_path(before);
    EXPECT_TRUE(fs::exists(data / "relative.mb"));
    EXPECT_TRUE(fs::exists(data / "relative.val"));
    EXPECT_TRUE(readProgramFile(data / "relative.db").ok());
    // Removed so that they do not remain in Data for the checks that follow.
    for (const char* name : {"relative.db", "relative.mb", "relative.val"})
        fs::remove(data / name);

    // An upper-case table name gets upper-case companions.
    ASSERT_TRUE(saveProgramFile(data / "BIG.DB", program, home, settings).ok());
    EXPECT_TRUE(fs::exists(data / "BIG.MB"));
    EXPECT_TRUE(fs::exists(data / "BIG.VAL"));

    // A save that fails (a Texte bitmap gone) leaves the previous files exactly as they were.
    const std::string db = bytesOf(file), mb = bytesOf(data / "shop.mb"),
                      val = bytesOf(data / "shop.val");
    program.item(0).text = "changed";
    // Item 7 is the Text2 item whose bitmap is Text2.7.bmp; the error counts items from 1, hence
    // "item 8".
    fs::remove(program.item(7).dirtext);
    const ProgramFileResult failed = saveProgramFile(file, program, home, settings);
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.error.find("item 8"), std::string::npos) << failed.error;
    EXPECT_NE(failed.error.find("Text2.7.bmp"), std::string::npos) << failed.error;
    EXPECT_EQ(bytesOf(file), db);
    EXPECT_EQ(bytesOf(data / "shop.mb"), mb);
    EXPECT_EQ(bytesOf(data / "shop.val"), val);
    // The failed save must leave no temporary ".saving" file behind.
    for (const auto& e : fs::directory_iterator(data))
        EXPECT_EQ(e.path().string().find(".saving"), std::string::npos) << e.path();
}

TEST_F(ProgramFileTest, SavingRefusesValuesTheFileCannotHold)
{
    SignProgram program = test::sampleProgram(home);
    // One character more than the 50-character caption column; the message counts items from 1.
    program.item(2).caption = std::string(51, 'c');
    ProgramFileResult r = saveProgramFile(file, program, home, settings);
    EXPECT_NE(r.error.find("Item 3: its caption is longer than 50"), std::string::npos) << r.error;

    program = test::sampleProgram(home);
    // A program without a working-hours text is refused.
    program.TimeSect.clear();
    r = saveProgramFile(file, program, home, settings);
    EXPECT_NE(r.error.find("working-hours"), std::string::npos) << r.error;
    // Nothing was saved earlier in this test and both saves failed, so no table may exist.
    EXPECT_FALSE(fs::exists(file));

    // Characters Windows-1252 lacks move the table to a code page that holds every text.
    program = test::sampleProgram(home);
    // The literal is split because 'c' is a hex digit and would otherwise extend the \xA8 escape.
    program.item(1).text = "fl\xC3\xA8"
                           "che \xE2\x86\x92";
    r = saveProgramFile(file, program, home, settings);
    ASSERT_TRUE(r.ok()) << r.error;
    // The text comes back unchanged, so the chosen code page held every character.
    EXPECT_EQ(readProgramFile(file).program.items[1].text, program.item(1).text);

    // Texts that no code page holds together are refused, naming the characters.
    program = test::sampleProgram(home);
    program.item(1).text = "\xE0\xB8\x81\xE4\xB8\xAD"; // Thai ko kai, Chinese zhong
    // The error must name the characters as U+ code points and the item, counting from 1.
    r = saveProgramFile(file, program, home, settings);
    EXPECT_NE(r.error.find("U+"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("item 2"), std::string::npos) << r.error;
    // The refused save left the table written by the previous save in place.
    EXPECT_EQ(readProgramFile(file).program.items[1].text, "fl\xC3\xA8"
                                                           "che \xE2\x86\x92");
}

} // namespace
} // namespace riveruz
