#include "core/model/ItemFields.h"

#include "core/base/CodePage.h"
#include "core/base/Utf8Limit.h"

namespace riveruz {

// Tanswer is rebuilt from scratch on each call, so it always holds exactly 15 characters: 1 flag
// byte followed by 14 date_time bytes.
std::string buildTanswer(std::uint8_t flag, const DateTimeBytes& dateTime)
{
    std::string out;
    out.reserve(kTanswerWidth);
    out.push_back(static_cast<char>(flag)); // 0: the flag
    for (const std::uint8_t b : dateTime)   // 1..14: date_time as it is stored
        out.push_back(static_cast<char>(b));
    return out;
}

void rebuildTanswer(ProgramItem& item)
{
    item.Tanswer = buildTanswer(item.flag, item.date_time);
}

void setValidityFlag(ProgramItem& item, bool hasPeriod)
{
    item.flag = hasPeriod ? 1 : 0;
    rebuildTanswer(item);
}

void setDateTime(ProgramItem& item, const DateTimeBytes& dateTime)
{
    item.date_time = dateTime;
    rebuildTanswer(item);
}

std::string dateTimeHex(const DateTimeBytes& dateTime)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(2 * dateTime.size());
    for (const std::uint8_t b : dateTime) {
        // The high nibble comes first, so byte 0x3A gives "3" and then "A".
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0x0F]);
    }
    return hex;
}

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::optional<DateTimeBytes> dateTimeFromHex(std::string_view hex)
{
    DateTimeBytes bytes{};
    if (hex.size() < 2 * bytes.size())
        return std::nullopt;
    for (std::size_t b = 0; b < bytes.size(); ++b) {
        const int hi = hexDigit(hex[2 * b]);
        const int lo = hexDigit(hex[2 * b + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // Each pair is read high digit first, so "3a" gives 3*16+10 = 58.
        bytes[b] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return bytes;
}

std::optional<TextSize> textSizeAtListPosition(int position)
{
    switch (position) {
    case -1:
        return TextSize{8, 0x50};
    case 0:
        return TextSize{9, 0x60};
    case 1:
        return TextSize{10, 0x70};
    case 2:
        return TextSize{12, 0x80};
    case 3:
        return TextSize{16, 0x90};
    default:
        return std::nullopt;
    }
}

std::optional<int> sizeListPositionOf(std::uint8_t fontcode)
{
    // Only multiples of 16 from 0x60 to 0x90 are accepted; for example 0x80 gives 0x80/16 = 8, and
    // 8 - 6 = 2, the position of size 12.
    if (fontcode < 0x60 || fontcode > 0x90 || fontcode % 16 != 0)
        return std::nullopt;
    return fontcode / 16 - 6;
}

namespace {

std::optional<std::uint8_t> sizeClassFontcode(int fontsize)
{
    switch (fontsize) {
    case kSmallClassSize:
        return std::uint8_t{0x20};
    case kMediumClassSize:
        return std::uint8_t{0x30};
    case kLargeClassSize:
        return std::uint8_t{0x40};
    default:
        return std::nullopt;
    }
}

std::optional<std::uint8_t> textFontcode(int fontsize)
{
    // Every position from -1 to 3 has an entry, so size always holds a value here, and the first
    // matching font size wins.
    for (int position = -1; position <= 3; ++position) {
        const auto size = textSizeAtListPosition(position);
        if (size->fontsize == fontsize)
            return size->fontcode;
    }
    return std::nullopt;
}

} // namespace

std::uint8_t fontcodeFromFontsize(std::uint8_t type, int fontsize, std::uint8_t previous)
{
    // The two checks run in this order, so for Texte and Text2 the text table overrides a class
    // code: 9 first gives 0x20 and then 0x60, and 12 gives 0x80. A size in neither table keeps
    // previous, while 0 for a text item stays 0.
    std::uint8_t code = previous;
    if (fontsize == 0)
        code = 0;
    else if (const auto c = sizeClassFontcode(fontsize))
        code = *c;
    if (itemtype::isTextBitmap(type)) {
        if (const auto c = textFontcode(fontsize))
            code = *c;
    }
    return code;
}

bool setFontSize(ProgramItem& item, int fontsize)
{
    // A type in neither family, such as an animation or Picture, returns false and leaves the item
    // unchanged.
    if (itemtype::isTextBitmap(item.itemtype)) {
        const auto code = textFontcode(fontsize);
        if (!code)
            return false;
        item.fontsize = fontsize;
        item.fontcode = *code;
        return true;
    }
    if (itemtype::hasSizeClass(item.itemtype)) {
        const auto code = sizeClassFontcode(fontsize);
        if (!code)
            return false;
        item.fontsize = fontsize;
        item.fontcode = *code;
        // The class number (2, 3, 4) is the high digit of the font code.
        const unsigned classNibble = *code >> 4;
        item.showlab = static_cast<std::uint8_t>((classNibble << 4) | (item.showlab & 0x0Fu));
        return true;
    }
    return false;
}

void setCrossOption(ProgramItem& item, bool on)
{
    // The low nibble becomes exactly 0 or 1, whatever value it held before.
    item.showlab = static_cast<std::uint8_t>((item.showlab & 0xF0u) | (on ? 1u : 0u));
}

void setItemText(ProgramItem& item, std::string_view text)
{
    item.text = utf8Truncated(text, kTextWidth);
}

void setItemCaption(ProgramItem& item, std::string_view caption)
{
    item.caption = utf8Truncated(caption, kCaptionWidth);
}

std::string plainTextBytes(std::string_view text)
{
    std::string kept;
    // Only CR and LF are dropped before encoding, so the sign gets a single line; other control
    // characters pass through.
    for (const char c : text) {
        if (c != '\r' && c != '\n')
            kept.push_back(c);
    }
    return encodeCp1252(kept).bytes;
}

std::string plainTextProblem(std::string_view text)
{
    // The same encoder that plainTextBytes uses decides here, and the message names the characters
    // that it reports as missing.
    const EncodedText encoded = encodeCp1252(text);
    if (!encoded.lossy)
        return {};
    return "the sign shows plain text in Western European letters only and cannot show " +
           describeCharacters(encoded.missing) + "; use a Texte item for text in other scripts.";
}

} // namespace riveruz
