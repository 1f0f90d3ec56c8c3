// Layout rules of a Texte item: one line of free text in "Arial", drawn into a bitmap 16
// dots high whose width is a whole number of 48-dot blocks.
//
// - A text may be at most 720 dots wide (15 blocks): a wider text loses its last character
//   until it fits. It also keeps to the item's 200-character text field, so that saving a
//   program never cuts a text whose bitmap shows more.
// - Bitmap width W = (w / 48) * 48 + 48, at most 720: always one block more than the whole
//   blocks the text fills, so a text exactly 96 wide gets 144.
// - The text is drawn at (0, y) with y = (16 - h) / 2 rounded toward zero, h the line height
//   of the font; fonts taller than 16 dots lose rows at the top and bottom.
// - A text wider than the sign (L x StyleHeight dots) cannot be shown at once: it always
//   uses effect code 2 and the effect choice is disabled.
// - The "_12.bmp" companion holds the same text for signs showing 12-row characters: drawn
//   at size 12 when the item's size is 16, at the item's own size otherwise.
#pragma once

#include "core/model/ProgramItem.h"
#include "core/model/SignGeometry.h"
#include "core/render/DotImage.h"
#include "core/render/TextRasterizer.h"

#include <string>
#include <string_view>

namespace riveruz {

inline constexpr int kTextBitmapHeight = 16;
inline constexpr int kBitmapBlockWidth = 48;
inline constexpr int kMaxTexteWidth = 720;
inline constexpr std::uint8_t kScrollEffectCode = 2;
inline constexpr int kNoSizeChosenPointSize = 8;
inline constexpr int kCompanionPointSize = 12;
inline constexpr int kLargePointSize = 16;

int texteBitmapWidth(int textWidth);
int texteTop(int lineHeight);
bool fitsSign(int textWidth, const SignGeometry& geometry);

// "Arial" in the item's size and style; a size of 0 (not set) draws as 8, the size used
// when no entry of the size list is chosen.
FontSpec texteFont(const ProgramItem& item);
FontSpec companionFont(const FontSpec& font);

// dirtext with its last four characters (the ".bmp") replaced by "_12.bmp"; empty when
// dirtext is too short to have them.
std::string companionPath(const std::string& dirtext);

struct FittedText
{
    std::string text;       // the text as it fits: at most 720 dots and 200 characters
    int width = 0;          // its width in dots
    bool shortened = false; // characters were removed from its end
};

FittedText fitTexteText(std::string_view text, const FontSpec& font, TextRasterizer& rasterizer);

// W x 16 black, the text in red at (0, y).
DotImage drawTexteBitmap(const FittedText& fitted, const FontSpec& font,
                         TextRasterizer& rasterizer);

// What the property panel writes into a Texte item before it is drawn: the editor's text,
// size and style.
struct TexteEditorState
{
    std::string text;
    int pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

void storeTexteEditorState(ProgramItem& item, const TexteEditorState& editor);

} // namespace riveruz
