// Rules that keep the fields of one item consistent with each other: Tanswer with flag and
// date_time, fontcode with fontsize (and the size class in showlab), and the widths of the
// text fields. The property panel, the validity dialog and the program file write items
// through these functions rather than field by field.
#pragma once

#include "core/model/ProgramItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace riveruz {

namespace itemtype {
// Texte and Text2: items drawn into a bitmap, with the text size list's font codes.
constexpr bool isTextBitmap(std::uint8_t t)
{
    return t == kTexte || t == kText2;
}
// Date, Heure and Temperature: shown by the sign itself in one of three size classes.
constexpr bool hasSizeClass(std::uint8_t t)
{
    return t == kDate || t == kHeure || t == kTemperature;
}
} // namespace itemtype

// --- Validity record -------------------------------------------------------------------

// The flag byte followed by the 14 date_time bytes, one character each (15 characters).
std::string buildTanswer(std::uint8_t flag, const DateTimeBytes& dateTime);
void rebuildTanswer(ProgramItem& item);

// Each keeps Tanswer equal to flag and date_time.
void setValidityFlag(ProgramItem& item, bool hasPeriod);
void setDateTime(ProgramItem& item, const DateTimeBytes& dateTime);

// date_time as program files and the command line write it: 28 upper-case hexadecimal
// digits, byte 0 first.
std::string dateTimeHex(const DateTimeBytes& dateTime);
// Back from hexadecimal digits (either case); the first 28 must all be digits, anything after
// them is ignored. nullopt when there are fewer than 28 or one is not a digit.
std::optional<DateTimeBytes> dateTimeFromHex(std::string_view hex);

// --- Font sizes and font codes ---------------------------------------------------------

// The three size classes of Date, Heure and Temperature (the small, medium and large "A"
// buttons), as font sizes.
inline constexpr int kSmallClassSize = 9;
inline constexpr int kMediumClassSize = 12;
inline constexpr int kLargeClassSize = 16;

struct TextSize
{
    int fontsize = 0;
    std::uint8_t fontcode = 0;
    bool operator==(const TextSize&) const = default;
};

// The text size list of Texte items: position -1 (no entry chosen) is size 8, positions
// 0..3 are the entries "9", "10", "12", "16". nullopt for any other position.
std::optional<TextSize> textSizeAtListPosition(int position);
// Back from a font code to the list position: 0x60..0x90 give 0..3; 0x50 and anything
// else give nullopt (no entry selected).
std::optional<int> sizeListPositionOf(std::uint8_t fontcode);

// The font code a program file's fontsize stands for: 0 -> 0, 9 -> 0x20, 12 -> 0x30,
// 16 -> 0x40 for every type, then for Texte and Text2 8 -> 0x50, 9 -> 0x60, 10 -> 0x70,
// 12 -> 0x80, 16 -> 0x90. Any other size keeps the code the item had.
std::uint8_t fontcodeFromFontsize(std::uint8_t type, int fontsize, std::uint8_t previous);

// Sets fontsize and the matching fontcode for the item's type: the size list's sizes
// (8, 9, 10, 12, 16) for Texte and Text2; the class sizes (9, 12, 16) for Date, Heure and
// Temperature, which also set the high nibble of showlab (2, 3, 4) and keep its low nibble.
// Returns false and changes nothing for a size the item's type does not offer.
bool setFontSize(ProgramItem& item, int fontsize);

// The cross option: the low nibble of showlab; the size class in the high nibble stays.
void setCrossOption(ProgramItem& item, bool on);

// --- Text fields -----------------------------------------------------------------------

// Each stores the text cut to the field's width in characters.
void setItemText(ProgramItem& item, std::string_view text);

// A plain-text item (code 37) goes to the sign as its text, one byte per character in
// Windows-1252 (the sign draws the bytes with its own font). The bytes sent, without line
// breaks; characters Windows-1252 lacks become "?", but they are refused before (below).
std::string plainTextBytes(std::string_view text);
// Why a plain-text item cannot hold this text: the characters the sign cannot show, named;
// empty when it can.
std::string plainTextProblem(std::string_view text);
void setItemCaption(ProgramItem& item, std::string_view caption);

} // namespace riveruz
