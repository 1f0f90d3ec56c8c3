// The property panel's rules: effect codes, bar mappings, size classes, Static, and what the
// page shows and enables for each kind.
#include "core/editor/PanelRules.h"

#include "core/model/ItemDefaults.h"
#include "core/model/ItemFields.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

// List position p gives effect code p + 1 up to position 15. Position 16 also gives 18, so 17 and
// 18 both give 18 and code 17 is never produced from the list.
TEST(EffectCodes, PositionSixteenAndSeventeenBothGiveEighteen)
{
    struct Case
    {
        int position;
        int code;
    };
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{15, 16}, Case{16, 18}, Case{17, 18}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(EffectCodeOf(c.position), c.code);
    }
}

// The reverse mapping shows codes 17 and 18 at position 16 and shifts the others down by one. Code
// 0 has no position and gives -1.
TEST(EffectCodes, CodesSeventeenAndEighteenShowTheSeventeenthName)
{
    struct Case
    {
        int code;
        int position;
    };
    for (const Case c : {Case{18, 16}, Case{17, 16}, Case{16, 15}, Case{1, 0}, Case{0, -1}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(EffectPositionOf(static_cast<std::uint8_t>(c.code)), c.position);
    }
}

// The five bar positions hold speed values that fall 7, 5, 3, 2, 1 and pause values that rise 1 to
// 9 by twos. Speedchange must invert barValueAt at each position.
TEST(Bars, PositionsMapBothWays)
{
    const int speeds[] = {7, 5, 3, 2, 1};
    const int pauses[] = {1, 3, 5, 7, 9};
    for (int p = 1; p <= 5; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(barValueAt(BarStyle::Speed, p), speeds[p - 1]);
        EXPECT_EQ(barValueAt(BarStyle::Pause, p), pauses[p - 1]);
        EXPECT_EQ(Speedchange(BarStyle::Speed, speeds[p - 1]), p);
        EXPECT_EQ(Speedchange(BarStyle::Pause, pauses[p - 1]), p);
    }
}

TEST(Bars, ValuesWithoutAPositionShowTheNearest)
{
    EXPECT_EQ(Speedchange(BarStyle::Speed, 4), 2); // between 5 (2) and 3 (3): the lower
    // Values outside the table clamp to the end nearest them: speed 0, below the smallest speed 1,
    // shows position 5, and 100 shows 1. Pause 2 lies between 1 and 3 and, like speed 4, shows the
    // lower position.
    EXPECT_EQ(Speedchange(BarStyle::Speed, 0), 5);
    EXPECT_EQ(Speedchange(BarStyle::Speed, 100), 1);
    EXPECT_EQ(Speedchange(BarStyle::Pause, 10), 5);
    EXPECT_EQ(Speedchange(BarStyle::Pause, 2), 1);
}

TEST(TypeButtons, ChooserIndicesAndPages)
{
    // Button 1 has no chooser index. Buttons 2 to 6 map to 4, 3, 5, 0, 1, and button 7 does not
    // exist.
    EXPECT_FALSE(typeButton(1)->chooserIndex.has_value());
    EXPECT_EQ(*typeButton(2)->chooserIndex, 4);
    EXPECT_EQ(*typeButton(3)->chooserIndex, 3);
    EXPECT_EQ(*typeButton(4)->chooserIndex, 5);
    EXPECT_EQ(*typeButton(5)->chooserIndex, 0);
    EXPECT_EQ(*typeButton(6)->chooserIndex, 1);
    EXPECT_EQ(typeButton(3)->kind, PanelKind::Date);
    EXPECT_FALSE(typeButton(7).has_value());
    EXPECT_EQ(panelKindOf(itemtype::kPicture), PanelKind::Animation);
    EXPECT_EQ(panelKindOf(itemtype::kPlainText), PanelKind::Animation);
    // Types without a page of their own, such as 7, picture and plain text, use the Animation
    // page.
    EXPECT_EQ(panelKindOf(7), PanelKind::Animation);
    EXPECT_EQ(panelKindOf(itemtype::kText2), PanelKind::Text2);
}

// Puts the type's defaults at the medium class, so size and effect tests start from the same
// fontsize and fontcode.
ProgramItem medium(std::uint8_t type)
{
    ProgramItem item = itemWithDefaults(type);
    setFontSize(item, kMediumClassSize);
    return item;
}

TEST(SizeClasses, SetFontsizeFontcodeAndTheHighNibble)
{
    ProgramItem heure = medium(itemtype::kHeure);
    // Large sets fontsize 16 and fontcode 0x40 and writes the class into the high nibble of
    // showlab. The medium heure starts at 0x31, so the result is 0x41 with the cross option bit
    // unchanged.
    EXPECT_TRUE(applySizeClass(heure, SizeClass::Large));
    EXPECT_EQ(heure.fontsize, 16);
    EXPECT_EQ(heure.fontcode, 0x40);
    EXPECT_EQ(heure.showlab, 0x41); // the cross option in the low nibble stays
    EXPECT_TRUE(applySizeClass(heure, SizeClass::Small));
    EXPECT_EQ(heure.fontcode, 0x20);
    EXPECT_EQ(sizeClassOf(heure), SizeClass::Small);
    ProgramItem texte = itemWithDefaults(itemtype::kTexte);
    // Texte has no size classes, so the call reports false; its sizes come from the text size list
    // instead.
    EXPECT_FALSE(applySizeClass(texte, SizeClass::Large));
}

TEST(SizeClasses, LargeHeureDisablesTheEffectListAndMediumEnablesIt)
{
    ProgramItem heure = medium(itemtype::kHeure);
    // PanelState is the kind, a content flag and a flag that the later tests show to turn off the
    // scroll hint when true.
    const PanelState state{PanelKind::Heure, true, true};
    applySizeClass(heure, SizeClass::Large);
    EXPECT_FALSE(panelView(&heure, state).effectEnabled);
    applySizeClass(heure, SizeClass::Medium);
    EXPECT_TRUE(panelView(&heure, state).effectEnabled);
}

TEST(TextSizeList, PositionsGiveTheFontCodes)
{
    ProgramItem texte = itemWithDefaults(itemtype::kTexte);
    struct Case
    {
        int position, fontsize, fontcode;
    };
    // Positions -1 to 3 give fontsizes 8, 9, 10, 12, 16 and fontcodes rising by 0x10 from 0x50.
    // panelView must map each one back to the same list position.
    for (const Case c : {Case{-1, 8, 0x50}, Case{0, 9, 0x60}, Case{1, 10, 0x70}, Case{2, 12, 0x80},
                         Case{3, 16, 0x90}}) {
        SCOPED_TRACE(c.position);
        ASSERT_TRUE(applyTextSizePosition(texte, c.position));
        EXPECT_EQ(texte.fontsize, c.fontsize);
        EXPECT_EQ(texte.fontcode, c.fontcode);
        EXPECT_EQ(panelView(&texte, {PanelKind::Texte, true, true}).sizeListPosition, c.position);
    }
    // Position 4 lies past the list and is refused.
    EXPECT_FALSE(applyTextSizePosition(texte, 4));
}

TEST(EffectChoice, CodeOneDisablesTheSpeedBar)
{
    ProgramItem heure = medium(itemtype::kHeure);
    const PanelState state{PanelKind::Heure, true, true};
    // Position 0 sets code 1 for both entry and exit, and code 1 leaves the speed bar disabled.
    applyEffectPosition(heure, 0);
    EXPECT_EQ(heure.inmode, 1);
    EXPECT_EQ(heure.outmode, 1);
    EXPECT_FALSE(panelView(&heure, state).speedEnabled);
    applyEffectPosition(heure, 4);
    EXPECT_EQ(heure.inmode, 5);
    EXPECT_TRUE(panelView(&heure, state).speedEnabled);
    // Position 17 stores code 18, which the list shows at position 16.
    applyEffectPosition(heure, 17);
    EXPECT_EQ(heure.inmode, 18);
    EXPECT_EQ(panelView(&heure, state).effectPosition, 16);
}

TEST(Static, DateYesHasCodeOneAndAUsablePauseBar)
{
    ProgramItem date = medium(itemtype::kDate);
    const PanelState state{PanelKind::Date, true, true};
    // Static YES sets the flag and code 1 both ways, which turns the pause bar on and the speed
    // bar off. NO restores code 3.
    applyStatic(date, true);
    EXPECT_EQ(date.staticflag, 1);
    EXPECT_EQ(date.inmode, 1);
    EXPECT_EQ(date.outmode, 1);
    PanelView v = panelView(&date, state);
    EXPECT_TRUE(v.pauseEnabled);
    EXPECT_FALSE(v.speedEnabled);
    applyStatic(date, false);
    EXPECT_EQ(date.staticflag, 0);
    EXPECT_EQ(date.inmode, 3);
    EXPECT_EQ(date.outmode, 3);
    v = panelView(&date, state);
    EXPECT_FALSE(v.pauseEnabled);
    EXPECT_TRUE(v.speedEnabled);
}

// A large date falls back to medium (12, 0x30) whichever way Static is set.
TEST(Static, LargeDateBecomesMediumOnEitherChoice)
{
    for (const bool yes : {true, false}) {
        ProgramItem date = medium(itemtype::kDate);
        applySizeClass(date, SizeClass::Large);
        applyStatic(date, yes);
        EXPECT_EQ(date.fontsize, 12);
        EXPECT_EQ(date.fontcode, 0x30);
    }
}

TEST(Static, EachTypeFollowsItsRow)
{
    // For an animation Static only toggles the speed bar.
    ProgramItem anim = itemWithDefaults(5);
    applyStatic(anim, true);
    EXPECT_EQ(anim.staticflag, 1);
    EXPECT_FALSE(panelView(&anim, {PanelKind::Animation, true, true}).speedEnabled);
    applyStatic(anim, false);
    EXPECT_TRUE(panelView(&anim, {PanelKind::Animation, true, true}).speedEnabled);

    for (const std::uint8_t type : {itemtype::kHeure, itemtype::kTemperature, itemtype::kTexte}) {
        SCOPED_TRACE(int(type));
        ProgramItem item = medium(type);
        const PanelState state{panelKindOf(type), true, true};
        // Choosing an effect first shows that Static YES overwrites it with code 1 and resets the
        // list to position 0.
        applyEffectPosition(item, 5);
        applyStatic(item, true);
        EXPECT_EQ(item.staticflag, 1);
        EXPECT_EQ(item.inmode, 1);
        PanelView v = panelView(&item, state);
        EXPECT_FALSE(v.effectEnabled);
        EXPECT_FALSE(v.speedEnabled);
        EXPECT_EQ(v.effectPosition, 0);
        applyStatic(item, false);
        EXPECT_EQ(item.staticflag, 0);
        v = panelView(&item, state);
        EXPECT_TRUE(v.effectEnabled);
        // Turning Static off re-enables the effect list but does not restore the old effect, so
        // the speed bar stays off until one is chosen.
        EXPECT_FALSE(v.speedEnabled); // inmode is still 1
    }

    ProgramItem text2 = itemWithDefaults(itemtype::kText2);
    applyStatic(text2, true);
    // Text2 ignores Static: the flag stays 0 and the effect list stays usable.
    EXPECT_EQ(text2.staticflag, 0);
    EXPECT_TRUE(panelView(&text2, {PanelKind::Text2, true, true}).effectEnabled);
}

TEST(Pages, GroupsOfEachKind)
{
    struct Case
    {
        PanelKind kind;
        bool animationPage, sampleBox, texteEditor, text2Editor, staticGroup, effectGroup;
        const char* speedCaption;
        const char* pauseCaption;
    };
    const Case cases[] = {
        {PanelKind::Animation, true, false, false, false, true, false, "pnl8", "pnl99"},
        {PanelKind::Heure, false, true, false, false, false, true, "pnl15", "pnl9"},
        {PanelKind::Date, false, true, false, false, true, false, "pnl16", "pnl99"},
        {PanelKind::Temperature, false, true, false, false, false, true, "pnl17", "pnl9"},
        {PanelKind::Texte, false, false, true, false, false, true, "pnl18", "pnl9"},
        {PanelKind::Text2, false, false, false, true, false, true, "pnl19", "pnl9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // With no item the groups and captions come from the kind alone. Captions are indices into
        // speedCaptionNames and pauseCaptionNames.
        const PanelView v = panelView(nullptr, {c.kind, false, true});
        EXPECT_EQ(v.animationPage, c.animationPage);
        EXPECT_EQ(v.sampleBox, c.sampleBox);
        EXPECT_EQ(v.texteEditor, c.texteEditor);
        EXPECT_EQ(v.text2Editor, c.text2Editor);
        EXPECT_EQ(v.staticGroup, c.staticGroup);
        EXPECT_EQ(v.effectGroup, c.effectGroup);
        EXPECT_STREQ(speedCaptionNames()[static_cast<std::size_t>(v.speedCaption)], c.speedCaption);
        EXPECT_STREQ(pauseCaptionNames()[static_cast<std::size_t>(v.pauseCaption)], c.pauseCaption);
    }
}

TEST(Pages, ContentFlagEnablesTheBarsExceptDatePause)
{
    ProgramItem anim = itemWithDefaults(1);
    // Without content the bars and the Static group are disabled on the Animation page.
    PanelView v = panelView(&anim, {PanelKind::Animation, false, true});
    EXPECT_FALSE(v.speedEnabled);
    EXPECT_FALSE(v.pauseEnabled);
    EXPECT_FALSE(v.staticEnabled);
    EXPECT_FALSE(v.content);
    v = panelView(&anim, {PanelKind::Animation, true, true});
    EXPECT_TRUE(v.speedEnabled);
    EXPECT_TRUE(v.pauseEnabled);
    EXPECT_TRUE(v.staticEnabled);
    EXPECT_EQ(v.animationRow, 0);

    ProgramItem date = medium(itemtype::kDate);
    v = panelView(&date, {PanelKind::Date, false, true});
    // The Date page keeps Static and the size buttons even without content.
    EXPECT_TRUE(v.staticEnabled); // the Date page keeps its Static group
    EXPECT_TRUE(v.sizeButtonsEnabled);
    v = panelView(&date, {PanelKind::Date, true, true});
    EXPECT_FALSE(v.pauseEnabled); // until Static YES
}

TEST(Pages, TexteWiderThanTheSignShowsTheScrollHint)
{
    ProgramItem texte = itemWithDefaults(itemtype::kTexte);
    // Code 2, stored as inmode, is what the disabled list shows as position 1 when the text is too
    // wide.
    texte.inmode = 2;
    PanelView v = panelView(&texte, {PanelKind::Texte, true, false});
    EXPECT_TRUE(v.scrollHint);
    EXPECT_FALSE(v.effectEnabled);
    EXPECT_EQ(v.effectPosition, 1);
    v = panelView(&texte, {PanelKind::Texte, true, true});
    EXPECT_FALSE(v.scrollHint);
    EXPECT_TRUE(v.effectEnabled);
}

TEST(PlainText, SevenCharactersForceScrolling)
{
    ProgramItem plain = itemWithDefaults(itemtype::kPlainText);
    plain.text = "SOLDES";
    // Six characters leave the item untouched and the call reports false.
    EXPECT_FALSE(applyPlainTextScroll(plain));
    plain.text = "SOLDES!";
    // Seven or more force code 2 on entry, 0 on exit and stoptime 1, and the pause bar is disabled
    // at position 1.
    EXPECT_TRUE(applyPlainTextScroll(plain));
    EXPECT_EQ(plain.inmode, 2);
    EXPECT_EQ(plain.outmode, 0);
    EXPECT_EQ(plain.stoptime, 1);
    const PanelView v = panelView(&plain, {PanelKind::Animation, true, true});
    EXPECT_FALSE(v.pauseEnabled);
    EXPECT_EQ(v.pausePosition, 1);
}

TEST(CrossOption, LowNibbleOfShowlab)
{
    ProgramItem heure = medium(itemtype::kHeure);
    EXPECT_TRUE(panelView(&heure, {PanelKind::Heure, true, true}).crossOption);
    setCrossOption(heure, false);
    // Clearing the cross option leaves only the class nibble, so 0x31 becomes 0x30.
    EXPECT_EQ(heure.showlab, 0x30);
    EXPECT_FALSE(panelView(&heure, {PanelKind::Heure, true, true}).crossOption);
}

} // namespace
} // namespace riveruz
