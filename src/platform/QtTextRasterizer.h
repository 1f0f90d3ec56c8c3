// Measuring and drawing sign text with Qt.
//
// The sign's text was always measured in "Arial" as Windows draws points at 96 DPI, so the
// sizes 8, 9, 10, 12 and 16 pt are drawn at 11, 12, 13, 16 and 21 pixels. On Linux "Arial"
// resolves through fontconfig to Liberation Sans (fonts-liberation2), which has Arial's
// advance widths; checkArialFace() verifies that at start-up.
//
// Drawing is two-level: antialiasing off (QFont::NoAntialias), so every dot is either red or
// black. Kerning is off: each character advances by its own width, as the sign's texts were
// always laid out. Hinting: vertical only (PreferVerticalHinting). Rows snap to the dot grid
// so horizontal strokes stay crisp, while horizontal positions follow the design advances:
// with full hinting Liberation Sans' advances move by up to 2 dots at these sizes, and a
// 54-character sentence at 12 pt comes out 14 dots narrower than in Arial.
//
// Characters "Arial" lacks (Chinese above all) are drawn as Windows draws them through font
// linking: in a fallback face (WenQuanYi Zen Hei, Debian's fonts-wqy-zenhei), two-level as
// well, at the size's pixel size but no taller than the 16-dot bitmap, centred in its rows.
// A text that Arial holds entirely is measured and drawn exactly as before.
#pragma once

#include "core/render/TextRasterizer.h"

#include <QFont>
#include <string>

namespace riveruz {

class QtTextRasterizer : public TextRasterizer
{
public:
    // Windows' point-to-pixel rounding at 96 DPI: 8 -> 11, 9 -> 12, 10 -> 13, 12 -> 16,
    // 16 -> 21.
    static int pixelSizeForPoints(int pointSize);
    static QFont fontFor(const FontSpec& wanted);
    // The face for characters "Arial" lacks (Chinese, ...), at the same pixel size but at
    // most the 16 rows of a bitmap.
    static QFont fallbackFontFor(const FontSpec& wanted);

    int textWidth(const std::string& text, const FontSpec& font) override;
    int textHeight(const FontSpec& font) override;
    void draw(DotImage& image, int x, int y, const std::string& text,
              const FontSpec& font) override;
};

struct FaceCheck
{
    bool ok = false;
    std::string resolvedFamily; // the face "Arial" resolved to
    std::string message;        // for the user when not ok
};

// Whether "Arial" resolves to a face with Arial's advance widths ('W' 1933, 'i' 455 and the
// space 569 units of a 2048-unit em). Needs a QGuiApplication. `family` is the face asked
// for: "Arial" at start-up; tests ask for others to see the refusal.
FaceCheck checkArialFace(const std::string& family = "Arial");

} // namespace riveruz
