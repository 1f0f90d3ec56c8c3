// The item property panel's rules, as values the form only shows.
//
// The panel shows one page kind (0 Animation, 1 Heure, 2 Date, 3 Temperature, 4 Texte,
// 5 Text2) and a content flag (1 once the item has content: the program list shows an item,
// an effect or an animation was chosen, a Texte or Text2 text is not empty). What each
// control shows and whether it is enabled follows from the current item, the kind, the
// content flag and whether the Texte text fits the sign: panelView() computes it. The
// operations below change the current item; the form then shows panelView() again.
//
// Decisions where the classic design describes a chain of widget events rather than a rule:
// - Showing an item never changes it (apart from the plain-text rule below): the Static box
//   takes the item's staticflag and the enabled states follow from it, instead of replaying
//   the Static handler (which would turn a large Date into a medium one just by showing it).
// - The effect list shows the item's own effect (EffectPositionOf(inmode)), also where the
//   classic design highlights the first entry for display only; a Static item shows position 0.
// - Bar positions for values the bars have no position for (possible from a program file):
//   the nearest value, the lower position on a tie.
// - The size buttons are enabled with the content flag, and always on the Date page.
// - A large (16) size class disables the effect list of Heure and Temperature items; the
//   Texte size "16" does not (its text is a bitmap, not a sign font).
#pragma once

#include "core/model/ProgramItem.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace riveruz {

enum class PanelKind
{
    Animation = 0,
    Heure = 1,
    Date = 2,
    Temperature = 3,
    Texte = 4,
    Text2 = 5,
};
inline constexpr int kPanelKindCount = 6;

// Date 2, Heure 1, Temperature 3, Texte 4, Text2 5; every other type (animations, plain
// text 37, Picture 42) 0.
PanelKind panelKindOf(std::uint8_t itemtype);

// The type buttons btn1 .. btn6: the page they show and the chooser index they create
// (nullopt for btn1, which shows the animation list and lets its click create the item).
struct TypeButton
{
    PanelKind kind = PanelKind::Animation;
    std::optional<int> chooserIndex;
};
std::optional<TypeButton> typeButton(int number);
// The button (1..6) of a page kind, for ChgBtnColr.
int typeButtonOf(PanelKind kind);

// --- Effect list ----------------------------------------------------------------------

// Position p (0-based) of the effect list gives code p + 1, except position 16, which gives
// 18: code 17 is never produced. Code 18 shows as position 16; code 0 (none) as -1.
std::uint8_t EffectCodeOf(int position);
int EffectPositionOf(std::uint8_t code);

// --- Speed and pause bars ---------------------------------------------------------------

inline constexpr int kBarFirstPosition = 1;
inline constexpr int kBarLastPosition = 5;

enum class BarStyle
{
    Speed = 0, // inspeed: positions 1..5 give 7, 5, 3, 2, 1
    Pause = 1, // stoptime: positions 1..5 give 1, 3, 5, 7, 9
};

// The value a bar position stores; a position outside 1..5 is clamped.
std::uint8_t barValueAt(BarStyle style, int position);
// Speedchange: the bar position for a stored value.
int Speedchange(BarStyle style, int value);

// --- Size classes of Date, Heure and Temperature (Button7, Button8, Button9) ------------

enum class SizeClass
{
    Small = 0,  // Button7: fontsize 9, fontcode 0x20
    Medium = 1, // Button8: fontsize 12, fontcode 0x30
    Large = 2,  // Button9: fontsize 16, fontcode 0x40
};
int sizeClassFontsize(SizeClass c);
std::optional<SizeClass> sizeClassOf(const ProgramItem& item);

// --- The page and its controls -----------------------------------------------------------

struct PanelState
{
    PanelKind kind = PanelKind::Animation;
    bool content = false;
    bool fitsSign = true; // Texte: the last drawing found the text no wider than the sign
};

struct PanelView
{
    PanelKind kind = PanelKind::Animation;
    bool content = false; // captions black, not grey

    // Upper part: the animation page, or the text page with the kind's controls.
    bool animationPage = true;
    int animationRow = -1;  // lst1
    bool sampleBox = false; // memo1 and the three size buttons (kinds 1..3)
    bool sizeButtonsEnabled = false;
    std::optional<SizeClass> sizeClass; // drawn green
    int sampleFontsize = 9;
    bool hintBox = false;      // edt4 (kinds 4, 5)
    bool texteEditor = false;  // cbb1, B, /, U and Memo2 (kind 4)
    bool text2Editor = false;  // edt5, edt6 over Memo2 (kind 5)
    int sizeListPosition = -1; // cbb1
    bool bold = false, italic = false, underline = false;

    // Groups below, top to bottom.
    bool staticGroup = false; // rg1 (kinds 0, 2)
    bool staticEnabled = false;
    bool staticYes = false;
    bool effectGroup = false; // lst2 (kinds 1, 3, 4, 5)
    bool effectEnabled = true;
    int effectPosition = -1;
    bool scrollHint = false; // the Texte text is wider than the sign: it scrolls (effect 2)
    int speedCaption = 0;    // index into speedCaptionNames()
    bool speedEnabled = false;
    int speedPosition = 3;
    int pauseCaption = 0; // index into pauseCaptionNames()
    bool pauseEnabled = false;
    int pausePosition = 3;
    bool crossOption = false; // CheckBox1 / rg2 (never on a page)
};

// The caption panels of the speed group by kind (pnl8, pnl15, pnl16, pnl17, pnl18, pnl19) and
// of the pause group (pnl99 for kinds 0 and 2, pnl9 for the others).
const std::array<const char*, kPanelKindCount>& speedCaptionNames();
const std::array<const char*, 2>& pauseCaptionNames();

// item may be null (nothing to show): the page of the kind with its controls disabled.
PanelView panelView(const ProgramItem* item, const PanelState& state);

// --- Writing the current item -------------------------------------------------------------

// inmode = outmode = EffectCodeOf(position).
void applyEffectPosition(ProgramItem& item, int position);
void applySpeedPosition(ProgramItem& item, int position);
void applyPausePosition(ProgramItem& item, int position);
// The size class: fontsize, fontcode, high nibble of showlab (kinds 1..3 only).
bool applySizeClass(ProgramItem& item, SizeClass sizeClass);
// The Texte size list cbb1: position -1 (none) is size 8, 0..3 are "9", "10", "12", "16".
bool applyTextSizePosition(ProgramItem& item, int position);
// The Static option YES/NO by item type (the panel's table).
void applyStatic(ProgramItem& item, bool yes);

// A plain-text item (code 37) whose text has 7 or more characters always scrolls: inmode 2,
// outmode 0, stoptime 1. Returns whether the rule applies (the effect lists and the pause
// bar are then disabled); run when the item is shown.
bool applyPlainTextScroll(ProgramItem& item);
bool isForcedPlainTextScroll(const ProgramItem& item);

// The sample text of the sample box for Heure, Date and Temperature.
std::string sampleTextOf(PanelKind kind);

} // namespace riveruz
