/*
 * Turns an item's fields and the panel state into a PanelView, and maps the panel's control
 * positions back onto item fields. Effect positions, bar positions and size classes each go
 * through a pair of functions, one from a control position to the stored value and one back, so
 * panelView() reads an item with the same tables the apply functions write. The apply functions
 * change only the item; the caller then builds the view again. The plain-text scroll rule is
 * checked both when building the view and by applyPlainTextScroll, which rewrites the item's
 * effect and pause fields.
 */
#include "core/editor/PanelRules.h"

#include "core/base/Utf8Limit.h"
#include "core/editor/ItemTypeChooser.h"
#include "core/model/ItemFields.h"

#include <algorithm>
#include <cstdlib>

namespace riveruz {
namespace {

// Indexed by bar position minus kBarFirstPosition: speed position 2 stores 5, pause position 2
// stores 3.
constexpr std::array<std::uint8_t, 5> kSpeedValues{7, 5, 3, 2, 1};
constexpr std::array<std::uint8_t, 5> kPauseValues{1, 3, 5, 7, 9};
constexpr int kEffectPositionOf18 = 16;
constexpr std::uint8_t kStaticEffectCode = 1; // position 0
constexpr std::uint8_t kDateMovingEffectCode = 3;
// A plain-text item whose text has at least this many characters by utf8Length, such as "Bonjour",
// is forced to scroll; "Salut" is not.
constexpr std::size_t kPlainTextScrollLength = 7;

const std::array<std::uint8_t, 5>& barValues(BarStyle style)
{
    return style == BarStyle::Speed ? kSpeedValues : kPauseValues;
}

bool hasEffectList(PanelKind kind)
{
    return kind == PanelKind::Heure || kind == PanelKind::Temperature || kind == PanelKind::Texte ||
           kind == PanelKind::Text2;
}

bool hasSizeClass(PanelKind kind)
{
    return kind == PanelKind::Heure || kind == PanelKind::Date || kind == PanelKind::Temperature;
}

// Text2 is always enabled; Heure and Temperature need a non-static item below the large size;
// Texte needs a non-static item whose text fits; Date and Animation have no effect list. panelView
// also disables it for a forced plain-text scroll.
bool effectEnabledFor(const ProgramItem& item, const PanelState& state)
{
    switch (state.kind) {
    case PanelKind::Text2:
        return true;
    case PanelKind::Heure:
    case PanelKind::Temperature:
        return item.staticflag == 0 && item.fontsize != kLargeClassSize;
    case PanelKind::Texte:
        return item.staticflag == 0 && state.fitsSign;
    default:
        return false;
    }
}

} // namespace

// Every code not listed, including plain text and Picture, shows the Animation page.
PanelKind panelKindOf(std::uint8_t type)
{
    switch (type) {
    case itemtype::kDate:
        return PanelKind::Date;
    case itemtype::kHeure:
        return PanelKind::Heure;
    case itemtype::kTemperature:
        return PanelKind::Temperature;
    case itemtype::kTexte:
        return PanelKind::Texte;
    case itemtype::kText2:
        return PanelKind::Text2;
    default:
        return PanelKind::Animation;
    }
}

std::optional<TypeButton> typeButton(int number)
{
    switch (number) {
    case 1:
        return TypeButton{PanelKind::Animation, std::nullopt};
    case 2:
        return TypeButton{PanelKind::Heure, chooser::kHeure};
    case 3:
        return TypeButton{PanelKind::Date, chooser::kDate};
    case 4:
        return TypeButton{PanelKind::Temperature, chooser::kTemperature};
    case 5:
        return TypeButton{PanelKind::Texte, chooser::kTexte};
    case 6:
        return TypeButton{PanelKind::Text2, chooser::kText2};
    default:
        return std::nullopt;
    }
}

// Relies on PanelKind values running 0..5 in button order: Heure (1) gives btn2, Text2 (5) gives
// btn6.
int typeButtonOf(PanelKind kind)
{
    return static_cast<int>(kind) + 1;
}

// Position 0 gives 1, 15 gives 16, 16 gives 18; position -1 gives 0, and the clamp keeps the
// result within a byte.
std::uint8_t EffectCodeOf(int position)
{
    if (position == kEffectPositionOf18)
        return 18;
    return static_cast<std::uint8_t>(std::clamp(position + 1, 0, 255));
}

// Code 1 gives 0, code 0 gives -1; code 17 also lands on position 16 through the subtraction.
int EffectPositionOf(std::uint8_t code)
{
    if (code == 18)
        return kEffectPositionOf18;
    return static_cast<int>(code) - 1;
}

std::uint8_t barValueAt(BarStyle style, int position)
{
    // Out-of-range positions clamp: 0 reads as position 1, 9 as 5, so speed 9 stores 1.
    const int p = std::clamp(position, kBarFirstPosition, kBarLastPosition);
    return barValues(style)[static_cast<std::size_t>(p - kBarFirstPosition)];
}

// Nearest stored value wins; only a strictly smaller distance replaces the best, so the lower
// position keeps a tie. Speed value 4: positions 2 (5) and 3 (3) are both 1 away, position 2 is
// returned.
int Speedchange(BarStyle style, int value)
{
    const auto& values = barValues(style);
    int best = kBarFirstPosition;
    int bestDistance = -1;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int distance = std::abs(static_cast<int>(values[i]) - value);
        const int position = static_cast<int>(i) + kBarFirstPosition;
        if (bestDistance < 0 || distance < bestDistance ||
            (distance == bestDistance && position < best)) {
            best = position;
            bestDistance = distance;
        }
    }
    return best;
}

// Any class other than Small and Medium gives the large size.
int sizeClassFontsize(SizeClass c)
{
    switch (c) {
    case SizeClass::Small:
        return kSmallClassSize;
    case SizeClass::Medium:
        return kMediumClassSize;
    default:
        return kLargeClassSize;
    }
}

// The class comes from fontcode alone; any other code gives no class, so no size button is drawn
// green.
std::optional<SizeClass> sizeClassOf(const ProgramItem& item)
{
    switch (item.fontcode) {
    case 0x20:
        return SizeClass::Small;
    case 0x30:
        return SizeClass::Medium;
    case 0x40:
        return SizeClass::Large;
    default:
        return std::nullopt;
    }
}

const std::array<const char*, kPanelKindCount>& speedCaptionNames()
{
    static const std::array<const char*, kPanelKindCount> names{"pnl8",  "pnl15", "pnl16",
                                                                "pnl17", "pnl18", "pnl19"};
    return names;
}

const std::array<const char*, 2>& pauseCaptionNames()
{
    static const std::array<const char*, 2> names{"pnl99", "pnl9"};
    return names;
}

PanelView panelView(const ProgramItem* item, const PanelState& state)
{
    PanelView v;
    const PanelKind kind = state.kind;
    v.kind = kind;
    // Content is shown only when there is an item to show.
    v.content = state.content && item != nullptr;
    v.animationPage = kind == PanelKind::Animation;
    v.sampleBox = hasSizeClass(kind);
    v.hintBox = kind == PanelKind::Texte || kind == PanelKind::Text2;
    v.texteEditor = kind == PanelKind::Texte;
    v.text2Editor = kind == PanelKind::Text2;
    v.staticGroup = kind == PanelKind::Animation || kind == PanelKind::Date;
    v.effectGroup = hasEffectList(kind);
    v.speedCaption = static_cast<int>(kind);
    v.pauseCaption = (kind == PanelKind::Animation || kind == PanelKind::Date) ? 0 : 1;
    // Without an item only the kind's layout flags are set; every other field keeps its default,
    // with the effect list disabled.
    if (!item) {
        v.effectEnabled = false;
        return v;
    }

    const bool isStatic = item->staticflag == 1;
    const bool forced = isForcedPlainTextScroll(*item);
    // An animation's row in lst1 is its code minus one; other types select no row.
    v.animationRow = itemtype::isAnimation(item->itemtype) ? item->itemtype - 1 : -1;
    v.sizeButtonsEnabled = v.sampleBox && (v.content || kind == PanelKind::Date);
    v.sizeClass = sizeClassOf(*item);
    // A zero fontsize is drawn at the small class size.
    v.sampleFontsize = item->fontsize > 0 ? item->fontsize : kSmallClassSize;
    v.sizeListPosition = sizeListPositionOf(item->fontcode).value_or(-1);
    v.bold = item->fontbold != 0;
    v.italic = item->fontitalic != 0;
    v.underline = item->fontunderline != 0;

    v.staticEnabled = v.content || kind == PanelKind::Date;
    v.staticYes = isStatic;
    v.effectEnabled = effectEnabledFor(*item, state) && !forced;
    // A static item shows position 0 except on Text2, whose effect list stays live; a moving item
    // with inmode 18 shows position 16.
    v.effectPosition = (isStatic && kind != PanelKind::Text2) ? 0 : EffectPositionOf(item->inmode);
    v.scrollHint = kind == PanelKind::Texte && !state.fitsSign;
    // Effect code 1 chosen in the list disables the speed bar even when staticflag is 0.
    const bool effectStopsSpeed = v.effectGroup && item->inmode == kStaticEffectCode;
    v.speedEnabled = v.content && !isStatic && !effectStopsSpeed;
    v.speedPosition = Speedchange(BarStyle::Speed, item->inspeed);
    // On the Date page the pause bar is enabled only for a static item.
    v.pauseEnabled = v.content && (kind != PanelKind::Date || isStatic) && !forced;
    v.pausePosition = Speedchange(BarStyle::Pause, item->stoptime);
    // Only the low nibble of showlab decides the cross option.
    v.crossOption = (item->showlab & 0x0F) == 1;
    return v;
}

void applyEffectPosition(ProgramItem& item, int position)
{
    const std::uint8_t code = EffectCodeOf(position);
    item.inmode = code;
    item.outmode = code;
}

void applySpeedPosition(ProgramItem& item, int position)
{
    item.inspeed = barValueAt(BarStyle::Speed, position);
}

void applyPausePosition(ProgramItem& item, int position)
{
    item.stoptime = barValueAt(BarStyle::Pause, position);
}

bool applySizeClass(ProgramItem& item, SizeClass sizeClass)
{
    // Types without size classes are left unchanged and return false; otherwise setFontSize's
    // result is returned.
    if (!itemtype::hasSizeClass(item.itemtype))
        return false;
    return setFontSize(item, sizeClassFontsize(sizeClass));
}

bool applyTextSizePosition(ProgramItem& item, int position)
{
    // Only Texte items, and only positions textSizeAtListPosition knows, are changed; both
    // fontsize and fontcode come from that list entry.
    if (item.itemtype != itemtype::kTexte)
        return false;
    const auto size = textSizeAtListPosition(position);
    if (!size)
        return false;
    item.fontsize = size->fontsize;
    item.fontcode = size->fontcode;
    return true;
}

void applyStatic(ProgramItem& item, bool yes)
{
    const auto setEffect = [&item](std::uint8_t code) {
        item.inmode = code;
        item.outmode = code;
    };
    switch (panelKindOf(item.itemtype)) {
    case PanelKind::Animation:
        item.staticflag = yes ? 1 : 0;
        break;
    case PanelKind::Date:
        item.staticflag = yes ? 1 : 0;
        setEffect(yes ? kStaticEffectCode : kDateMovingEffectCode);
        // Runs for YES and NO alike: a Date item at the large size always drops to medium here.
        if (item.fontsize == kLargeClassSize)
            setFontSize(item, kMediumClassSize);
        break;
    case PanelKind::Text2:
        // The 5x7 text has no static form on the sign: the box only locks the effect list.
        item.staticflag = 0;
        break;
    // For these kinds NO clears only staticflag and leaves inmode and outmode as they were.
    default: // Heure, Temperature, Texte
        item.staticflag = yes ? 1 : 0;
        if (yes)
            setEffect(kStaticEffectCode);
        break;
    }
}

bool isForcedPlainTextScroll(const ProgramItem& item)
{
    return item.itemtype == itemtype::kPlainText && utf8Length(item.text) >= kPlainTextScrollLength;
}

bool applyPlainTextScroll(ProgramItem& item)
{
    if (!isForcedPlainTextScroll(item))
        return false;
    // Overwrites the effect and pause whatever the item held, so calling it again changes nothing
    // further.
    item.inmode = 2;
    item.outmode = 0;
    item.stoptime = 1;
    return true;
}

// Kinds without a sample box get an empty text.
std::string sampleTextOf(PanelKind kind)
{
    switch (kind) {
    case PanelKind::Heure:
        return kHeureSample;
    case PanelKind::Date:
        return kDateSample;
    case PanelKind::Temperature:
        return kTemperatureSample;
    default:
        return {};
    }
}

} // namespace riveruz
