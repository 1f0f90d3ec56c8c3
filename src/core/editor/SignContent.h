// What the sign draws for one item, as dots 16 rows high: the picture it received (Texte,
// Picture, Text2), or its own lettering (date, time, temperature, plain text), or one of its
// built-in animations. The editor's sign view and the virtual sign both start from here.
//
// A picture is taken as the upload sends it: the top 16-row band, (width div 48) x 48
// columns, a dot lit when its red is 160 or more. A picture less than 16 rows high sends
// empty parts, so the sign gets only dark columns.
//
// The sign's lettering follows the item's size class (fontcode 0x20 small, 0x30 medium, 0x40
// large; anything else small): the date as "15/08/2009" (large: "15/08"), the time as
// "12:30", the temperature as "25°C". Own lettering is centred on the sign; a picture starts
// at its left edge, as it was drawn.
#pragma once

#include "core/link/Clock.h"
#include "core/model/ProgramItem.h"
#include "core/render/DotImage.h"
#include "core/render/SignFont.h"

#include <functional>
#include <optional>
#include <string>

namespace riveruz {

enum class SignContentKind
{
    Nothing,   // a type the sign does not show
    Picture,   // Texte, Picture, Text2
    Lettering, // Date, Heure, Temperature, plain text
    Animation, // 1..36
};

struct SignContent
{
    SignContentKind kind = SignContentKind::Nothing;
    DotImage dots;        // 16 rows; empty for animations
    bool centred = false; // own lettering is centred on the sign
    int animation = 0;    // the animation number
    std::string problem;  // a picture that could not be read, for the user
};

// Loads a picture file; nullopt with *error set when it cannot be read.
using SignPictureLoader =
    std::function<std::optional<DotImage>(const std::string& path, std::string* error)>;

// What the editor shows for the temperature: it cannot read the sign's thermometer.
inline constexpr int kSampleTemperatureC = 25;

struct SignContentSources
{
    LocalDateTime now;                      // the sign's clock
    int temperatureC = kSampleTemperatureC; // what the sign's thermometer reads
    int styleHeight = 16;                   // character height of the display model
    SignPictureLoader loadPicture;
};

SignTextSize signTextSizeOf(std::uint8_t fontcode);

// The picture as the sign receives it: lit dots kLitDot, dark kDarkDot.
DotImage uploadedDots(const DotImage& picture);

// The date, time or temperature text the sign draws for an item of that type at that time.
std::u32string signLettering(std::uint8_t itemtype, std::uint8_t fontcode, const LocalDateTime& now,
                             int temperatureC);

// The content of an editor item; picture items read their file through sources.loadPicture.
SignContent signContentOf(const ProgramItem& item, const SignContentSources& sources);

// Columns up to and including the last lit one (0 when nothing is lit).
int litWidth(const DotImage& dots);

} // namespace riveruz
