// One display item of a sign program, with every field under the name the program files,
// the upload and the editor use.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace riveruz {

// itemtype codes. 1..36 are animations (the code is the animation number).
namespace itemtype {
inline constexpr std::uint8_t kAnimationFirst = 1;
inline constexpr std::uint8_t kAnimationLast = 36;
inline constexpr std::uint8_t kPlainText = 37;
inline constexpr std::uint8_t kDate = 38;
inline constexpr std::uint8_t kHeure = 39;
inline constexpr std::uint8_t kTemperature = 40;
inline constexpr std::uint8_t kTexte = 41;
inline constexpr std::uint8_t kPicture = 42;
inline constexpr std::uint8_t kText2 = 46;

constexpr bool isAnimation(std::uint8_t t)
{
    return t >= kAnimationFirst && t <= kAnimationLast;
}
// Every code a program may hold: the animations, 37 to 42, and 46.
constexpr bool isKnown(long t)
{
    return (t >= kAnimationFirst && t <= kPicture) || t == kText2;
}
} // namespace itemtype

// The values the speed, pause, exit speed and size fields take.
namespace itemvalues {
inline constexpr std::array<int, 5> kInspeed{1, 2, 3, 5, 7};
inline constexpr std::array<int, 5> kStoptime{1, 3, 5, 7, 9};
inline constexpr std::array<int, 2> kOutspeed{1, 5};
inline constexpr std::array<int, 6> kFontsize{0, 8, 9, 10, 12, 16};
} // namespace itemvalues

// Field widths, in characters.
inline constexpr std::size_t kCaptionWidth = 50;
inline constexpr std::size_t kTextWidth = 200;
inline constexpr std::size_t kDirtextWidth = 200;
inline constexpr std::size_t kDateTextWidth = 200;
inline constexpr std::size_t kTanswerWidth = 15;
inline constexpr std::size_t kDateTimeBytes = 14;

using DateTimeBytes = std::array<std::uint8_t, kDateTimeBytes>;

struct ProgramItem
{
    std::string caption;       // validity prefix, position, ":", label (at most 50 characters)
    std::string text;          // UTF-8, at most 200 characters
    std::string dirtext;       // path of the item's bitmap (Texte, Text2, Picture)
    std::uint8_t inmode = 0;   // entry effect; 0 none
    std::uint8_t outmode = 0;  // exit effect; 0 none
    std::uint8_t inspeed = 3;  // 1, 2, 3, 5, 7; lower is faster
    std::uint8_t stoptime = 5; // pause: 1, 3, 5, 7, 9
    std::uint8_t outspeed = 5; // 1 or 5
    bool active = true;        // the item's check box: the sign plays it
    std::uint8_t itemtype = 0;
    std::uint8_t showlab = 0; // low nibble: cross option; high nibble: size class 2..4
    int fontsize = 0;         // 0, 8, 9, 10, 12, 16
    int fontbold = 0;
    int fontitalic = 0;
    int fontunderline = 0;
    int Font5x7 = 0;             // 1: two-line text in the 5x7 font (Text2)
    std::uint8_t staticflag = 0; // 1: the item stands still
    std::uint8_t fontcode = 0;   // font and size class as the sign and the preview use it
    std::uint8_t flag = 0;       // 1: the item has a validity period
    DateTimeBytes date_time{};   // validity record, packed BCD
    std::string dates;           // start date as the date picker shows it
    std::string datee;           // end date
    std::string Tanswer = std::string(kTanswerWidth, '\0'); // flag + date_time, as sent

    bool operator==(const ProgramItem&) const = default;
};

} // namespace riveruz
