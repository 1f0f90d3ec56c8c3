/*
 * Turns a Texte item into its bitmap. texteFont builds the font from the item, fitTexteText
 * shortens the text until the rasterizer measures it within the width limit, and drawTexteBitmap
 * sizes a dark image from that width and draws the text into it. storeTexteEditorState has to run
 * first, so that the item holds the editor's text and style. companionFont and companionPath give
 * the font and the file name of the 12-row copy.
 */
#include "core/render/TexteLayout.h"

#include "core/render/TextCharacters.h"

#include <algorithm>

namespace riveruz {

int texteBitmapWidth(int textWidth)
{
    const int w = std::max(textWidth, 0);
    // Negative widths count as 0, so an empty text still gets one 48-dot block. For example, w =
    // 50 gives 1*48+48 = 96, and w = 720 gives 768, which is cut to 720.
    return std::min((w / kBitmapBlockWidth) * kBitmapBlockWidth + kBitmapBlockWidth,
                    kMaxTexteWidth);
}

int texteTop(int lineHeight)
{
    // For h = 19 this is -3/2 = -1, so drawing starts one row above the image.
    return (kTextBitmapHeight - lineHeight) / 2; // C++ division truncates toward zero
}

bool fitsSign(int textWidth, const SignGeometry& geometry)
{
    return textWidth <= geometry.signWidthPixels();
}

FontSpec texteFont(const ProgramItem& item)
{
    FontSpec font;
    font.family = "Arial";
    font.pointSize = item.fontsize > 0 ? item.fontsize : kNoSizeChosenPointSize;
    font.bold = item.fontbold != 0;
    font.italic = item.fontitalic != 0;
    font.underline = item.fontunderline != 0;
    return font;
}

FontSpec companionFont(const FontSpec& font)
{
    FontSpec companion = font;
    if (companion.pointSize == kLargePointSize)
        companion.pointSize = kCompanionPointSize;
    return companion;
}

std::string companionPath(const std::string& dirtext)
{
    // The last four characters are dropped whatever they are, so "a.bmp" becomes "a_12.bmp".
    if (dirtext.size() < 4)
        return {};
    return dirtext.substr(0, dirtext.size() - 4) + "_12.bmp";
}

FittedText fitTexteText(std::string_view text, const FontSpec& font, TextRasterizer& rasterizer)
{
    FittedText fitted;
    fitted.text = utf8Truncated(text, kTextWidth);
    // A change in byte count is what reveals the cut to the character field.
    fitted.shortened = fitted.text.size() != text.size();
    fitted.width = rasterizer.textWidth(fitted.text, font);
    // Each pass drops one character and measures again; the empty text ends the loop whatever
    // width the rasterizer gives it.
    while (fitted.width > kMaxTexteWidth && !fitted.text.empty()) {
        fitted.text = withoutLastCharacter(fitted.text);
        fitted.shortened = true;
        fitted.width = rasterizer.textWidth(fitted.text, font);
    }
    return fitted;
}

DotImage drawTexteBitmap(const FittedText& fitted, const FontSpec& font, TextRasterizer& rasterizer)
{
    DotImage image(texteBitmapWidth(fitted.width), kTextBitmapHeight, kDarkDot);
    // An empty text draws nothing, so the image stays all dark.
    if (!fitted.text.empty())
        rasterizer.draw(image, 0, texteTop(rasterizer.textHeight(font)), fitted.text, font);
    return image;
}

void storeTexteEditorState(ProgramItem& item, const TexteEditorState& editor)
{
    item.text = editor.text;
    item.fontsize = editor.pointSize;
    item.fontbold = editor.bold ? 1 : 0;
    item.fontitalic = editor.italic ? 1 : 0;
    item.fontunderline = editor.underline ? 1 : 0;
}

} // namespace riveruz
