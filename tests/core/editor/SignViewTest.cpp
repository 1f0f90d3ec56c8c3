// What the sign view shows: pictures as the upload reads them, the sign's own lettering,
// content that stands or runs through, and animations.
#include "core/editor/SignView.h"

#include <gtest/gtest.h>

using namespace riveruz;

namespace {

// inspeed 3 is the value signViewTickMs scales in the animation test.
ProgramItem itemOfType(std::uint8_t type, std::uint8_t fontcode = 0x20)
{
    ProgramItem item;
    item.itemtype = type;
    item.fontcode = fontcode;
    item.inspeed = 3;
    return item;
}

SignContent pictureContent(DotImage dots)
{
    SignContent c;
    c.kind = SignContentKind::Picture;
    c.dots = std::move(dots);
    return c;
}

} // namespace

TEST(SignContent, APictureIsTakenAsTheUploadReadsIt)
{
    DotImage picture(100, 20);
    picture.set(0, 0, {160, 0, 0});
    picture.set(1, 0, {159, 255, 255});
    picture.set(47, 15, kLitDot);
    picture.set(96, 3, kLitDot); // past the last whole 48 columns: not sent
    picture.set(5, 17, kLitDot); // below the first band: not sent
    // uploadedDots keeps whole 48-column blocks and the first 16-row band, so 100×20 becomes
    // 96×16. A dot whose first component is 160 reads lit, while one at 159 reads dark even with
    // the others at 255.
    const DotImage dots = uploadedDots(picture);
    EXPECT_EQ(dots.width(), 96);
    EXPECT_EQ(dots.height(), 16);
    EXPECT_EQ(dots.at(0, 0), kLitDot);
    EXPECT_EQ(dots.at(1, 0), kDarkDot);
    EXPECT_EQ(dots.at(47, 15), kLitDot);
    // litWidth runs to the rightmost lit column: column 47 gives 48.
    EXPECT_EQ(litWidth(dots), 48);

    // Less than one 16-row band: the parts go out empty.
    DotImage low(48, 12, kLitDot);
    EXPECT_EQ(litWidth(uploadedDots(low)), 0);
}

TEST(SignContent, PictureItemsReadTheFileTheUploadSends)
{
    ProgramItem item = itemOfType(itemtype::kTexte);
    item.fontsize = 16;
    item.dirtext = "/p/Texte.0.bmp";
    std::string asked;
    SignContentSources sources;
    sources.styleHeight = 12;
    sources.loadPicture = [&](const std::string& path, std::string*) {
        asked = path;
        return std::optional<DotImage>(DotImage(48, 16, kLitDot));
    };
    const SignContent content = signContentOf(item, sources);
    // A size-16 Texte item on a style height of 12 reads the "_12" companion, not dirtext itself.
    EXPECT_EQ(asked, "/p/Texte.0_12.bmp");
    EXPECT_EQ(content.kind, SignContentKind::Picture);
    EXPECT_EQ(litWidth(content.dots), 48);

    // This loader fails and writes its reason through the error pointer.
    sources.loadPicture = [](const std::string&, std::string* error) {
        *error = "gone";
        return std::optional<DotImage>();
    };
    const SignContent missing = signContentOf(item, sources);
    EXPECT_EQ(missing.problem, "gone");
    // A failed load keeps the loader's message as the problem and shows a blank 36×16 view.
    EXPECT_EQ(signViewFrame(missing, 36, 0), DotImage(36, 16));
}

TEST(SignContent, TheSignLettersItsDateTimeAndTemperature)
{
    const LocalDateTime now{2026, 8, 5, 3, 9, 7, 0};
    EXPECT_EQ(signLettering(itemtype::kDate, 0x20, now, 25), U"05/08/2026");
    EXPECT_EQ(signLettering(itemtype::kDate, 0x40, now, 25), U"05/08");
    EXPECT_EQ(signLettering(itemtype::kHeure, 0x30, now, 25), U"09:07");
    EXPECT_EQ(signLettering(itemtype::kTemperature, 0x20, now, -3), U"-3\u00B0C");
    // Small: 7 rows; medium: 14 rows; large: 14 rows and double width.
    const struct
    {
        std::uint8_t fontcode;
        int width;
        int litRows;
    } sizes[] = {{0x20, 29, 7}, {0x30, 29, 14}, {0x40, 58, 14}};
    for (const auto& s : sizes) {
        SignContentSources sources;
        sources.now = now;
        const SignContent c = signContentOf(itemOfType(itemtype::kHeure, s.fontcode), sources);
        EXPECT_EQ(c.dots.width(), s.width);
        int rows = 0;
        // Counts the rows that hold at least one lit dot.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < c.dots.width(); ++x)
                if (c.dots.at(x, y) == kLitDot) {
                    ++rows;
                    break;
                }
        EXPECT_EQ(rows, s.litRows) << int(s.fontcode);
    }
}

TEST(SignView, ContentThatFitsStandsAndWiderContentRunsThrough)
{
    DotImage picture(48, 16);
    picture.set(0, 0, kLitDot);
    picture.set(29, 5, kLitDot);
    const SignContent fits = pictureContent(picture);
    // A lit width of 30 (column 29) fits in 36 columns, so every tick shows the same frame.
    EXPECT_FALSE(signViewMoves(fits, 36));
    EXPECT_EQ(signViewFrame(fits, 36, 0), signViewFrame(fits, 36, 99));
    EXPECT_EQ(signViewFrame(fits, 36, 0).at(29, 5), kLitDot);

    picture.set(40, 2, kLitDot);
    const SignContent wide = pictureContent(picture);
    ASSERT_TRUE(signViewMoves(wide, 36));
    // Column 40 makes the lit width 41, wider than 36. Column 0 enters at view column 35 on tick 1
    // and reaches column 0 on tick 36. One round of 36 + 41 = 77 ticks brings the view back to
    // frame 0.
    EXPECT_EQ(signViewRound(wide, 36), 36 + 41);
    EXPECT_EQ(signViewFrame(wide, 36, 0), DotImage(36, 16)); // about to enter at the right
    EXPECT_EQ(signViewFrame(wide, 36, 1).at(35, 0), kLitDot);
    EXPECT_EQ(signViewFrame(wide, 36, 36).at(0, 0), kLitDot);
    EXPECT_EQ(signViewFrame(wide, 36, 36 + 41), signViewFrame(wide, 36, 0));

    // Own lettering stands centred.
    SignContentSources sources;
    const SignContent time = signContentOf(itemOfType(itemtype::kHeure), sources);
    const DotImage frame = signViewFrame(time, 36, 0);
    // Centring leaves (36 - 29) / 2 = 3 dark columns on the left, so the frame's lit width is 3
    // more than the lettering's.
    EXPECT_EQ(litWidth(frame), (36 - 29) / 2 + litWidth(time.dots));
}

TEST(SignView, AnAnimationMovesEveryTickAtItsOwnPace)
{
    const ProgramItem item = itemOfType(6);
    const SignContent c = signContentOf(item, {});
    ASSERT_EQ(c.kind, SignContentKind::Animation);
    EXPECT_TRUE(signViewMoves(c, 48));
    EXPECT_NE(signViewFrame(c, 48, 0), signViewFrame(c, 48, 1));
    EXPECT_EQ(signViewFrame(c, 48, 3).width(), 48);
    // Tick length grows with inspeed: 3 × 30 + 25 = 115 ms for this animation, and 3 × 5 + 10 = 25
    // ms for a Texte item.
    EXPECT_EQ(signViewTickMs(item), 3 * 30 + 25);
    EXPECT_EQ(signViewTickMs(itemOfType(itemtype::kTexte)), 3 * 5 + 10);
}
