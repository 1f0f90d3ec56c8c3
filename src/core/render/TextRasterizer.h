// Measuring and drawing one line of text into dots. The Qt adapter draws "Arial" with
// antialiasing and kerning off, at the pixel sizes Windows uses for points at 96 DPI; core
// tests use a fake with fixed advances.
#pragma once

#include "core/render/DotImage.h"

#include <string>

namespace riveruz {

struct FontSpec
{
    std::string family = "Arial";
    int pointSize = 9; // 8, 9, 10, 12 or 16
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

class TextRasterizer
{
public:
    virtual ~TextRasterizer() = default;
    // Width in dots of the whole UTF-8 text in the font.
    virtual int textWidth(const std::string& text, const FontSpec& font) = 0;
    // Height in dots of a line of the font.
    virtual int textHeight(const FontSpec& font) = 0;
    // Draws the text in pure red with its top-left corner at (x, y); dots outside the image
    // are dropped. Nothing but pure red is written.
    virtual void draw(DotImage& image, int x, int y, const std::string& text,
                      const FontSpec& font) = 0;
};

} // namespace riveruz
