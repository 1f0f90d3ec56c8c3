// Drawing a Text2 item: two lines of at most 8 characters in the 5x7 font, 48 x 16 dots.
//
// Line 1 uses rows 0..6, line 2 rows 8..14; rows 7 and 15 stay dark. A line shorter than 8
// characters is centred with spaces in front, the odd cell falling on the left: n odd gets
// (8 - n) / 2 + 1 spaces, n even (8 - n) / 2. Characters start at columns 0, 6, 12, .. 42
// (5 columns each and one dark column between).
//
// A line longer than 8 characters (a program file can hold one) is cut after its eighth
// character: the first 8 are drawn, the rest is not, and nothing falls outside the 48
// columns. The item's text itself is left as it is.
#pragma once

#include "core/render/DotBuffer.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace riveruz {

inline constexpr int kText2LineLength = 8;
inline constexpr int kText2MaxLines = 2;

// The lines of an editor text, split at CR LF, LF or a lone CR. An empty text has no line; a
// text ending in a line break has an empty last line.
std::vector<std::string> splitEditorLines(std::string_view text);
// Lines joined by CR LF, as the item's text keeps them.
std::string joinEditorLines(const std::vector<std::string>& lines);

// The item text of a Text2 editor text: at most the first 2 lines, joined by CR LF.
std::string text2ItemText(std::string_view editorText);

// The two line-box texts of a Text2 item text (empty where a line is missing).
std::pair<std::string, std::string> text2LineBoxTexts(std::string_view text);

// The line as drawn: centring spaces in front, cut to 8 characters.
std::u32string centredLine5x7(std::string_view line);

// Clears the buffer and draws the first two lines of the text.
void drawText2(DotBuffer& buffer, std::string_view text);

} // namespace riveruz
