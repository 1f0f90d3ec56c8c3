/*
 * Tests how the item-type chooser adds a new item to the program through the editor. It checks the
 * defaults for each type, the naming and writing of text bitmaps, and the refusals. A created item
 * stays pending until commitPending. Creating again while one is pending replaces it instead of
 * adding. Bitmaps go through the PictureIo interface, which the fake records or makes fail.
 */
#include "core/editor/ItemTypeChooser.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace riveruz {
namespace {

// Remembers every bitmap written; can be told to fail.
class FakePictureIo : public PictureIo
{
public:
    struct Saved
    {
        std::filesystem::path path;
        BmpDepth depth;
        DotImage image;
    };
    std::vector<Saved> saved;
    bool fail = false;

    // Creation only writes bitmaps, so loading reports an error.
    std::optional<DotImage> load(const std::filesystem::path&, std::string* error) override
    {
        *error = "not used";
        return std::nullopt;
    }
    bool save(const DotImage& image, const std::filesystem::path& path, BmpDepth depth,
              std::string* error) override
    {
        // When set, every save fails with a fixed error text.
        if (fail) {
            *error = "disk full";
            return false;
        }
        saved.push_back({path, depth, image});
        return true;
    }
};

const std::filesystem::path kFolder = "/opt/riveruz";

// By default: no animation (-1), no picture, and chosen from the type button.
ChooserRequest request(int typeIndex, int animation = -1, std::filesystem::path picture = {},
                       bool fromTypeButton = true)
{
    return {typeIndex, animation, std::move(picture), fromTypeButton};
}

struct Fixture
{
    SignProgram program;
    ProgramEditor editor{program};
    FakePictureIo pictures;
    ItemTypeChooser chooser{kFolder, pictures};

    // 18 numbered animation names. Animation index 6 shows as "Animination 7".
    Fixture() { chooser.setAnimationNames(ItemTypeChooser::numberedAnimationNames(18)); }

    CreateResult create(int typeIndex, int animation = -1, std::filesystem::path picture = {},
                        bool fromTypeButton = true)
    {
        return chooser.create(editor,
                              request(typeIndex, animation, std::move(picture), fromTypeButton));
    }
    // Commits after each create, so each call adds a new item instead of replacing the pending
    // one.
    void createCommitted(int typeIndex, int times)
    {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(create(typeIndex).status, CreateStatus::Created);
            editor.commitPending();
        }
    }
};

TEST(ItemTypeChooser, CreationDefaultsPerType)
{
    // Each row gives the request and every default of the item it makes. For text types, it also
    // gives the bitmap depth.
    struct Case
    {
        const char* what;
        ChooserRequest req;
        std::uint8_t itemtype, inmode, outmode, inspeed, stoptime, outspeed, showlab;
        int fontsize;
        std::uint8_t fontcode;
        int font5x7;
        std::string caption, text, dirtext;
        std::optional<BmpDepth> bitmap;
    };
    const std::string texte = (kFolder / "Texte.0.bmp").string();
    const std::string text2 = (kFolder / "Text2.0.bmp").string();
    // Date, Heure and Temperature from the type button get showlab 0x31, font size 12 and font
    // code 0x30; from the dialog they get 1, 0 and 0. A picture item keeps its path in both text
    // and dirtext.
    const Case cases[] = {
        {"Texte", request(chooser::kTexte), 41, 1, 1, 3, 5, 5, 1, 9, 0x60, 0, "1:Texte.0", "",
         texte, BmpDepth::FourBit},
        {"Text2", request(chooser::kText2), 46, 1, 1, 3, 5, 5, 1, 0, 0, 1, "1:Text2.0", "", text2,
         BmpDepth::TwentyFourBit},
        {"Animation 7", request(chooser::kAnimation, 6), 7, 0, 0, 3, 5, 5, 0, 0, 0, 0,
         "1:Animination 7", "Animination 7", "", std::nullopt},
        {"Date button", request(chooser::kDate), 38, 3, 0, 3, 5, 1, 0x31, 12, 0x30, 0, "1:Date",
         "15/08/2009", "", std::nullopt},
        {"Date in the dialog",
         {chooser::kDate, -1, {}, false},
         38,
         3,
         0,
         3,
         5,
         1,
         1,
         0,
         0,
         0,
         "1:Date",
         "15/08/2009",
         "",
         std::nullopt},
        {"Heure button", request(chooser::kHeure), 39, 1, 1, 3, 5, 5, 0x31, 12, 0x30, 0, "1:Heure",
         "12:30", "", std::nullopt},
        {"Heure in the dialog",
         {chooser::kHeure, -1, {}, false},
         39,
         1,
         1,
         3,
         5,
         5,
         1,
         0,
         0,
         0,
         "1:Heure",
         "12:30",
         "",
         std::nullopt},
        {"Temperature button", request(chooser::kTemperature), 40, 1, 1, 3, 5, 5, 0x31, 12, 0x30, 0,
         "1:Temperature",
         "25\xC2\xB0"
         "C ",
         "", std::nullopt},
        {"Picture", request(chooser::kPicture, -1, "/pics/logo.bmp"), 42, 1, 1, 5, 5, 5, 1, 0, 0, 0,
         "1:Picture", "/pics/logo.bmp", "/pics/logo.bmp", std::nullopt},
    };
    for (const Case& c : cases) {
        Fixture f;
        const CreateResult r = f.chooser.create(f.editor, c.req);
        ASSERT_EQ(r.status, CreateStatus::Created) << c.what;
        EXPECT_EQ(r.index, 0);
        const ProgramItem& it = f.program.item(0);
        EXPECT_EQ(it.itemtype, c.itemtype) << c.what;
        EXPECT_EQ(it.inmode, c.inmode) << c.what;
        EXPECT_EQ(it.outmode, c.outmode) << c.what;
        EXPECT_EQ(it.inspeed, c.inspeed) << c.what;
        EXPECT_EQ(it.stoptime, c.stoptime) << c.what;
        EXPECT_EQ(it.outspeed, c.outspeed) << c.what;
        EXPECT_EQ(it.showlab, c.showlab) << c.what;
        EXPECT_EQ(it.fontsize, c.fontsize) << c.what;
        EXPECT_EQ(it.fontcode, c.fontcode) << c.what;
        EXPECT_EQ(it.Font5x7, c.font5x7) << c.what;
        EXPECT_EQ(it.caption, c.caption) << c.what;
        EXPECT_EQ(it.text, c.text) << c.what;
        EXPECT_EQ(it.dirtext, c.dirtext) << c.what;
        EXPECT_TRUE(it.active) << c.what;
        EXPECT_EQ(it.staticflag, 0) << c.what;
        EXPECT_EQ(it.fontbold + it.fontitalic + it.fontunderline, 0) << c.what;
        EXPECT_EQ(it.flag, 0) << c.what;
        // Every new item has 15 zero bytes in Tanswer, stays pending with nothing committed, and
        // is selected.
        EXPECT_EQ(it.Tanswer, std::string(15, '\0')) << c.what;
        EXPECT_TRUE(f.program.pending) << c.what;
        EXPECT_EQ(f.program.committedCount(), 0) << c.what;
        EXPECT_EQ(f.program.CurrentItem, 0) << c.what;
        if (c.bitmap) {
            ASSERT_EQ(f.pictures.saved.size(), 1u) << c.what;
            EXPECT_EQ(f.pictures.saved[0].path.string(), c.dirtext);
            EXPECT_EQ(f.pictures.saved[0].depth, *c.bitmap) << c.what;
            // Each text bitmap starts as a 48 x 16 image of dark dots.
            EXPECT_EQ(f.pictures.saved[0].image, DotImage(48, 16, kDarkDot));
        } else {
            EXPECT_TRUE(f.pictures.saved.empty()) << c.what;
        }
    }
}

TEST(ItemTypeChooser, TextBitmapNamedAfterTheItemsBeforeIt)
{
    Fixture f;
    // Three committed items come before, so the caption is "4:" and the bitmap is Texte.3.bmp.
    f.createCommitted(chooser::kHeure, 3);
    const CreateResult r = f.create(chooser::kTexte);
    ASSERT_EQ(r.status, CreateStatus::Created);
    EXPECT_EQ(r.index, 3);
    EXPECT_EQ(f.program.item(3).caption, "4:Texte.3");
    EXPECT_EQ(f.program.item(3).dirtext, (kFolder / "Texte.3.bmp").string());
    ASSERT_EQ(f.pictures.saved.size(), 1u);
    EXPECT_EQ(f.pictures.saved[0].path, kFolder / "Texte.3.bmp");
}

TEST(ItemTypeChooser, NewBitmapNeverOverwritesAnotherItemsBitmap)
{
    Fixture f;
    f.createCommitted(chooser::kTexte, 3); // Texte.0, Texte.1, Texte.2
    // Deleting item 0 leaves Texte.1 and Texte.2. The next name skips Texte.2.bmp, which an item
    // still uses, and goes to Texte.3.bmp.
    ASSERT_EQ(f.editor.deleteLine(0), DeleteOutcome::Deleted);
    f.pictures.saved.clear();
    ASSERT_EQ(f.create(chooser::kTexte).status, CreateStatus::Created);
    // Two items remain, but Texte.2.bmp belongs to one of them.
    EXPECT_EQ(f.program.item(2).caption, "3:Texte.3");
    ASSERT_EQ(f.pictures.saved.size(), 1u);
    EXPECT_EQ(f.pictures.saved[0].path, kFolder / "Texte.3.bmp");
}

TEST(ItemTypeChooser, ChoosingAnotherTypeReplacesThePendingItem)
{
    Fixture f;
    f.createCommitted(chooser::kHeure, 1);
    // The second create replaces the pending Texte item at index 1 instead of adding a third.
    ASSERT_EQ(f.create(chooser::kTexte).status, CreateStatus::Created);
    ASSERT_EQ(f.create(chooser::kDate).status, CreateStatus::Created);
    EXPECT_EQ(f.program.count, 2);
    EXPECT_TRUE(f.program.pending);
    EXPECT_EQ(f.program.item(1).itemtype, itemtype::kDate);
    EXPECT_EQ(f.program.item(1).caption, "2:Date");
    // Animation clicks while pending leave one pending item with the last animation.
    for (int a : {2, 9, 4})
        ASSERT_EQ(f.create(chooser::kAnimation, a).status, CreateStatus::Created);
    EXPECT_EQ(f.program.count, 2);
    EXPECT_EQ(f.program.item(1).itemtype, 5);
}

TEST(ItemTypeChooser, RefusedChoicesMakeNothing)
{
    struct Case
    {
        const char* what;
        ChooserRequest req;
        CreateStatus status;
    };
    // None of these adds an item or leaves one pending. Animation 18 is past the 18 names, and the
    // picture path is over 200 characters.
    const Case cases[] = {
        {"no such type", request(7), CreateStatus::NothingChosen},
        {"negative type", request(-1), CreateStatus::NothingChosen},
        {"no animation chosen", request(chooser::kAnimation, -1), CreateStatus::NothingChosen},
        {"animation past the list", request(chooser::kAnimation, 18), CreateStatus::NothingChosen},
        {"no picture chosen", request(chooser::kPicture), CreateStatus::NothingChosen},
        {"picture path too long",
         request(chooser::kPicture, -1, "/" + std::string(200, 'p') + ".bmp"),
         CreateStatus::PathTooLong},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.createCommitted(chooser::kHeure, 1);
        const CreateResult r = f.chooser.create(f.editor, c.req);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(f.program.count, 1) << c.what;
        EXPECT_FALSE(f.program.pending) << c.what;
    }

    Fixture full;
    // With 40 items the program is full. The selection stays at 5 and no bitmap is written.
    full.createCommitted(chooser::kHeure, 40);
    full.editor.select(5);
    EXPECT_EQ(full.create(chooser::kTexte).status, CreateStatus::ProgramFull);
    EXPECT_EQ(full.program.count, 40);
    EXPECT_EQ(full.program.CurrentItem, 5);
    EXPECT_TRUE(full.pictures.saved.empty());

    // More animation names than the sign has animation codes.
    Fixture many;
    many.chooser.setAnimationNames(ItemTypeChooser::numberedAnimationNames(40));
    // Index 35 is the last one accepted even though 40 names exist.
    EXPECT_EQ(many.create(chooser::kAnimation, 35).status, CreateStatus::Created);
    EXPECT_EQ(many.create(chooser::kAnimation, 36).status, CreateStatus::NothingChosen);
}

TEST(ItemTypeChooser, UnwritableBitmapMakesNoItem)
{
    Fixture f;
    f.createCommitted(chooser::kHeure, 2);
    f.pictures.fail = true;
    // The failing save leaves the program as it was. The error names the bitmap file and repeats
    // the disk error.
    const CreateResult r = f.create(chooser::kTexte);
    EXPECT_EQ(r.status, CreateStatus::BitmapNotWritten);
    EXPECT_NE(r.error.find("Texte.2.bmp"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("disk full"), std::string::npos) << r.error;
    EXPECT_EQ(f.program.count, 2);
    EXPECT_FALSE(f.program.pending);

    // A 200-character folder makes the bitmap path too long, so nothing is saved.
    ItemTypeChooser deep{"/" + std::string(200, 'd'), f.pictures};
    f.pictures.fail = false;
    EXPECT_EQ(deep.create(f.editor, request(chooser::kText2)).status, CreateStatus::PathTooLong);
    EXPECT_TRUE(f.pictures.saved.empty());
}

TEST(ItemTypeChooser, TranslatedEntriesLabelTheirOwnTypes)
{
    Fixture f;
    // The entries replace the labels of the first four types only, so Heure keeps its built-in
    // label.
    f.chooser.setTypeEntries({"Tekst", "Tekst2", "Animatie", "Datum"});
    EXPECT_EQ(f.chooser.typeEntry(chooser::kDate), "Datum");
    EXPECT_EQ(f.chooser.typeEntry(chooser::kHeure), "Heure"); // not translated: built-in
    ASSERT_EQ(f.create(chooser::kDate).status, CreateStatus::Created);
    EXPECT_EQ(f.program.item(0).caption, "1:Datum");
    // A text item's label is its bitmap name, whatever the entry says.
    ASSERT_EQ(f.create(chooser::kTexte).status, CreateStatus::Created);
    EXPECT_EQ(f.program.item(0).caption, "1:Texte.0");
}

} // namespace
} // namespace riveruz
