/*
 * Turns an editor item into what the sign shows. Animations return just their number. Date, time,
 * temperature and plain text are drawn as centred lettering in the size class from fontcode.
 * Picture items load their file through the caller's loader and are reduced by uploadedDots to the
 * lit or dark dots of the upload. A failed or missing load yields zero-width dots and a problem
 * sentence.
 */
#include "core/editor/SignContent.h"

#include "core/base/CodePage.h"
#include "core/upload/ItemRecord.h"

#include <algorithm>

namespace riveruz {
namespace {

// Picture width is rounded down to a multiple of this: 100 columns become 96, and 40 become 0.
constexpr int kPartColumns = 48;
constexpr int kLitRed = 160;

std::u32string twoDigits(int v)
{
    // Clamped, so 123 prints "99" and -5 prints "00".
    v = std::clamp(v, 0, 99);
    return {static_cast<char32_t>('0' + v / 10), static_cast<char32_t>('0' + v % 10)};
}

std::u32string number(int v)
{
    std::u32string out;
    if (v < 0)
        out += U'-';
    // Digits are produced as ASCII and widened one by one, since they map directly to char32_t.
    const std::string digits = std::to_string(v < 0 ? -v : v);
    for (char c : digits)
        out += static_cast<char32_t>(c);
    return out;
}

} // namespace

SignTextSize signTextSizeOf(std::uint8_t fontcode)
{
    // Only bits 0x70 matter: fontcode 0x35 gives 0x30, which is Medium.
    switch (fontcode & 0x70) {
    case 0x30:
        return SignTextSize::Medium;
    case 0x40:
        return SignTextSize::Large;
    default:
        return SignTextSize::Small;
    }
}

DotImage uploadedDots(const DotImage& picture)
{
    const int width = picture.width() / kPartColumns * kPartColumns;
    DotImage dots(width, kSignRows);
    // A picture shorter than 16 rows gives all-dark dots of the rounded width.
    if (picture.height() < kSignRows)
        return dots;
    for (int y = 0; y < kSignRows; ++y)
        for (int x = 0; x < width; ++x)
            if (picture.at(x, y).r >= kLitRed)
                dots.set(x, y, kLitDot);
    return dots;
}

std::u32string signLettering(std::uint8_t itemtype, std::uint8_t fontcode, const LocalDateTime& now,
                             int temperatureC)
{
    switch (itemtype) {
    case itemtype::kDate: {
        // Day and month are each two digits, and the year is added in full, for example
        // "15/08/2009", except in the large size.
        std::u32string date = twoDigits(now.day) + U"/" + twoDigits(now.month);
        if (signTextSizeOf(fontcode) != SignTextSize::Large)
            date += U"/" + number(now.year);
        return date;
    }
    case itemtype::kHeure:
        return twoDigits(now.hour) + U":" + twoDigits(now.minute);
    case itemtype::kTemperature:
        return number(temperatureC) + U"\u00B0C";
    default:
        return {};
    }
}

SignContent signContentOf(const ProgramItem& item, const SignContentSources& sources)
{
    SignContent content;
    const std::uint8_t type = item.itemtype;
    // Checked first, so an animation ignores fontcode.
    if (itemtype::isAnimation(type)) {
        content.kind = SignContentKind::Animation;
        content.animation = type;
        return content;
    }
    const SignTextSize size = signTextSizeOf(item.fontcode);
    if (type == itemtype::kDate || type == itemtype::kHeure || type == itemtype::kTemperature) {
        content.kind = SignContentKind::Lettering;
        content.centred = true;
        content.dots = drawSignText(
            signLettering(type, item.fontcode, sources.now, sources.temperatureC), size);
        return content;
    }
    if (type == itemtype::kPlainText) {
        // The upload sends the text without its line breaks.
        std::u32string text = decodeUtf8(item.text);
        // Both carriage return and line feed are removed, so "A\r\nB" draws as "AB".
        std::erase_if(text, [](char32_t c) { return c == U'\r' || c == U'\n'; });
        content.kind = SignContentKind::Lettering;
        content.centred = true;
        content.dots = drawSignText(text, size);
        return content;
    }
    // A type that is neither lettering nor a picture keeps kind Nothing.
    if (!isPictureItem(item))
        return content;
    content.kind = SignContentKind::Picture;
    const std::string path = picturePathFor(item, sources.styleHeight);
    std::string error;
    std::optional<DotImage> picture;
    // With no loader the picture stays empty, and the default sentence is reported.
    if (sources.loadPicture)
        picture = sources.loadPicture(path, &error);
    if (!picture) {
        content.problem = error.empty() ? "The picture " + path + " cannot be read." : error;
        // Zero columns, so the views show only dark dots for it.
        content.dots = DotImage(0, kSignRows);
        return content;
    }
    content.dots = uploadedDots(*picture);
    return content;
}

int litWidth(const DotImage& dots)
{
    // Scans from the right for the first column holding a non-dark dot: a last lit column of 9
    // gives 10.
    for (int x = dots.width() - 1; x >= 0; --x)
        for (int y = 0; y < dots.height(); ++y)
            if (dots.at(x, y) != kDarkDot)
                return x + 1;
    return 0;
}

} // namespace riveruz
