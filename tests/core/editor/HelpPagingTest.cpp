// The guide viewer's paging and the choice of the help files for a language, over real
// folders.
#include "core/editor/HelpPaging.h"

#include "core/editor/HelpDocuments.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace riveruz {
namespace {

// Creates the parent folders and a one-byte file.
void touch(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// A guide folder H/<language> with the given page files.
void makeGuide(const test::TempDir& dir, const std::string& language,
               const std::vector<std::string>& files)
{
    // The folder is made even when no files are given, so an empty guide folder exists.
    std::filesystem::create_directories(dir / "H" / language);
    for (const std::string& f : files)
        touch(dir / "H" / language / f);
}

// Page names 1.jpg to count.jpg.
std::vector<std::string> numbered(int count)
{
    std::vector<std::string> files;
    for (int n = 1; n <= count; ++n)
        files.push_back(std::to_string(n) + ".jpg");
    return files;
}

TEST(HelpPaging, TenPagesTurnOnePageAtATimeAndWrapBothWays)
{
    test::TempDir dir;
    makeGuide(dir, "ENGLISH", numbered(10));
    HelpPaging p;
    p.open(dir / "H", "ENGLISH");
    EXPECT_EQ(p.pageCount(), 10);
    EXPECT_TRUE(p.canTurn());
    EXPECT_TRUE(p.notice().empty());
    // The spread shows the current page and the next one.
    EXPECT_EQ(p.spread(), (GuideSpread{1, 2}));
    for (int i = 1; i <= 8; ++i) {
        p.next();
        EXPECT_EQ(p.currentPage(), 1 + i);
        EXPECT_EQ(p.spread(), (GuideSpread{1 + i, 2 + i}));
    }
    // The last spread is {9, 10}, so next from page 9 wraps to 1, and previous from 1 goes back to
    // 9.
    p.next();
    EXPECT_EQ(p.spread(), (GuideSpread{1, 2}));
    p.previous();
    EXPECT_EQ(p.spread(), (GuideSpread{9, 10}));
    p.previous();
    EXPECT_EQ(p.spread(), (GuideSpread{8, 9}));
    EXPECT_EQ(p.pageFile(9), dir / "H" / "ENGLISH" / "9.jpg");
}

TEST(HelpPaging, TwoPagesWrapOntoThemselves)
{
    test::TempDir dir;
    makeGuide(dir, "FRANCAIS", numbered(2));
    HelpPaging p;
    p.open(dir / "H", "FRANCAIS");
    p.next();
    // With two pages, both directions give the same spread {1, 2}.
    EXPECT_EQ(p.spread(), (GuideSpread{1, 2}));
    p.previous();
    EXPECT_EQ(p.spread(), (GuideSpread{1, 2}));
}

// Guides that cannot be paged through whole: shown as far as they go, with blanks, buttons
// off and a notice, never half-turned.
TEST(HelpPaging, BrokenGuidesShowBlanksAndDoNotTurn)
{
    // Each case lists the page files, the page count, the spread and part of the expected notice.
    struct Case
    {
        const char* what;
        std::vector<std::string> files;
        int count;
        GuideSpread spread;
        const char* notice; // part of the notice; "" for none
    };
    // The count is the number of page files found, not the highest number, so a gap gives 3. A
    // missing page shows as 0 in the spread, and one page shows {1, 0}.
    const std::vector<Case> cases{
        {"no pages", {}, 0, {0, 0}, "no guide in ENGLISH"},
        {"no pages, other files", {"cover.png", "notes.txt"}, 0, {0, 0}, "no guide in ENGLISH"},
        {"one page", {"1.jpg"}, 1, {1, 0}, ""},
        {"gap", {"1.jpg", "2.jpg", "4.jpg"}, 3, {1, 2}, "page 3 is missing"},
        {"no page 1", {"2.jpg", "3.jpg"}, 2, {0, 2}, "page 1 is missing"},
        {"leading zero is no page", {"01.jpg", "2.jpg"}, 1, {0, 2}, "page 1 is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        makeGuide(dir, "ENGLISH", c.files);
        HelpPaging p;
        p.open(dir / "H", "ENGLISH");
        EXPECT_EQ(p.pageCount(), c.count);
        EXPECT_FALSE(p.canTurn());
        EXPECT_EQ(p.spread(), c.spread);
        // Turning must not move a guide that cannot be turned.
        p.next();
        p.previous();
        EXPECT_EQ(p.spread(), c.spread);
        if (*c.notice == '\0') {
            EXPECT_EQ(p.notice(), "");
        } else {
            EXPECT_NE(p.notice().find(c.notice), std::string::npos) << p.notice();
        }
    }
}

TEST(HelpPaging, PagesAreNumberedJpegFilesInAnyLetterCase)
{
    test::TempDir dir;
    makeGuide(dir, "GERMAN", {"1.JPG", "2.jpg", "3.Jpg", "cover.jpg", "4.png", "5.jpeg"});
    std::filesystem::create_directories(dir / "H" / "GERMAN" / "6.jpg"); // a folder, no page
    // Pages are keyed by page number. Only files named with a number and ending .jpg in any case
    // count. .jpeg, .png, other names and folders are skipped.
    const auto pages = listGuidePages(dir / "H" / "GERMAN");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages.at(1), "1.JPG");
    EXPECT_EQ(pages.at(3), "3.Jpg");
    // A missing folder lists no pages.
    EXPECT_TRUE(listGuidePages(dir / "missing").empty());
}

TEST(HelpPaging, LanguageWithoutGuideSaysSoAndShowsTheEnglishOne)
{
    test::TempDir dir;
    makeGuide(dir, "ENGLISH", numbered(4));
    makeGuide(dir, "GERMAN", numbered(3));
    makeGuide(dir, "Chinese", numbered(3)); // not a guide language: never read
    makeGuide(dir, "english", numbered(3)); // the names are compared letter case included
    HelpPaging p;
    p.open(dir / "H", "GERMAN");
    EXPECT_EQ(p.folder(), dir / "H" / "GERMAN");
    EXPECT_EQ(p.pageCount(), 3);
    EXPECT_TRUE(p.notice().empty());
    // Every language without its own folder among the guide languages falls back to ENGLISH. The
    // notice names what happened, and the English guide turns normally.
    for (const char* language : {"Chinese", "SPANISH", "english", ""}) {
        SCOPED_TRACE(language);
        p.open(dir / "H", language);
        EXPECT_EQ(p.folder(), dir / "H" / "ENGLISH");
        EXPECT_EQ(p.pageCount(), 4);
        EXPECT_TRUE(p.canTurn());
        EXPECT_NE(p.notice().find("There is no guide in"), std::string::npos);
        EXPECT_NE(p.notice().find("English guide is shown"), std::string::npos);
    }
}

TEST(HelpPaging, NoGuideAtAllSaysSo)
{
    test::TempDir dir;
    HelpPaging p;
    for (const char* language : {"ENGLISH", "Chinese"}) {
        p.open(dir / "H", language);
        EXPECT_EQ(p.pageCount(), 0);
        EXPECT_FALSE(p.canTurn());
        EXPECT_EQ(p.spread(), (GuideSpread{0, 0}));
        // With no folder at all, the notice names the language asked for.
        EXPECT_NE(p.notice().find(std::string("There is no guide in ") + language),
                  std::string::npos);
    }
}

// Only FAQ_fr, FAQ_en and FAQ_hol exist. NEDERLANDS and DUTCH share the Dutch sheet.
TEST(FaqChoice, EachLanguageOpensItsOwnSheetOrSaysSo)
{
    test::TempDir dir;
    for (const char* f : {"FAQ_fr.pdf", "FAQ_en.pdf", "FAQ_hol.pdf"})
        touch(dir / "FAQ" / f);
    struct Case
    {
        const char* language;
        const char* file;
        bool fallback;
    };
    for (const Case c :
         {Case{"FRANCAIS", "FAQ_fr.pdf", false}, Case{"ENGLISH", "FAQ_en.pdf", false},
          Case{"NEDERLANDS", "FAQ_hol.pdf", false}, Case{"DUTCH", "FAQ_hol.pdf", false},
          Case{"Chinese", "FAQ_en.pdf", true}, Case{"SPANISH", "FAQ_en.pdf", true},
          Case{"francais", "FAQ_en.pdf", true}, Case{"GERMAN", "FAQ_en.pdf", true}}) {
        SCOPED_TRACE(c.language);
        const FaqChoice choice = chooseFaq(dir / "FAQ", c.language);
        EXPECT_EQ(choice.file, dir / "FAQ" / c.file);
        EXPECT_EQ(choice.offersFallback, c.fallback);
        EXPECT_EQ(choice.notice.empty(), !c.fallback);
        if (c.fallback) {
            EXPECT_NE(choice.notice.find(std::string("sheet in ") + c.language), std::string::npos);
        }
    }
}

TEST(FaqChoice, MissingSheetsAreNamedNotOpened)
{
    test::TempDir dir;
    touch(dir / "FAQ" / "FAQ_fr.pdf");
    // With neither the language's sheet nor the English one, no file is chosen, and the notice
    // names the missing sheet.
    const FaqChoice dutch = chooseFaq(dir / "FAQ", "NEDERLANDS");
    EXPECT_TRUE(dutch.file.empty());
    EXPECT_NE(dutch.notice.find("no questions-and-answers sheet in NEDERLANDS"), std::string::npos);
    const FaqChoice english = chooseFaq(dir / "FAQ", "ENGLISH");
    EXPECT_TRUE(english.file.empty());
    EXPECT_FALSE(english.notice.empty());
}

} // namespace
} // namespace riveruz
