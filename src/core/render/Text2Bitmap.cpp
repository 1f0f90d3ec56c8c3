#include "core/render/Text2Bitmap.h"

#include "core/render/Font5x7.h"
#include "core/render/TextCharacters.h"

namespace riveruz {

std::vector<std::string> splitEditorLines(std::string_view text)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            // Skipping the LF makes CR LF a single break; without it, the pair would add an empty
            // line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current.push_back(c);
        }
    }
    // The text after the last break is always kept, so "A\r\n" gives "A" and "". Empty text
    // returned earlier with no line.
    lines.push_back(current);
    return lines;
}

std::string joinEditorLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += "\r\n";
        out += lines[i];
    }
    return out;
}

std::string text2ItemText(std::string_view editorText)
{
    std::vector<std::string> lines = splitEditorLines(editorText);
    if (lines.size() > kText2MaxLines)
        lines.resize(kText2MaxLines);
    return joinEditorLines(lines);
}

std::pair<std::string, std::string> text2LineBoxTexts(std::string_view text)
{
    const std::vector<std::string> lines = splitEditorLines(text);
    return {lines.size() > 0 ? lines[0] : std::string(),
            lines.size() > 1 ? lines[1] : std::string()};
}

std::u32string centredLine5x7(std::string_view line)
{
    std::u32string chars = textCharacters(line);
    const auto n = static_cast<int>(chars.size());
    // Characters beyond the eighth are dropped.
    if (n >= kText2LineLength) {
        chars.resize(static_cast<std::size_t>(kText2LineLength));
        return chars;
    }
    // With n = 3, pad = 5 / 2 + 1 = 3, leaving 2 blank cells on the right. With n = 4, pad = 2.
    const int pad = (kText2LineLength - n) / 2 + (n % 2 == 1 ? 1 : 0);
    return std::u32string(static_cast<std::size_t>(pad), U' ') + chars;
}

void drawText2(DotBuffer& buffer, std::string_view text)
{
    buffer.clear();
    const std::vector<std::string> lines = splitEditorLines(text);
    for (int lineIndex = 0; lineIndex < kText2MaxLines; ++lineIndex) {
        // A missing line is drawn as an empty line, which centres to 4 spaces and lights nothing.
        const std::string line = static_cast<std::size_t>(lineIndex) < lines.size()
                                     ? lines[static_cast<std::size_t>(lineIndex)]
                                     : std::string();
        const int firstRow = lineIndex * 8;
        int start = 0;
        for (char32_t c : centredLine5x7(line)) {
            // The width is 5 for every character, so cells start at 0, 6, .., 42 and the eighth
            // ends at column 46, inside the 48.
            const int width = CharWidth5x7(c);
            for (int glyphRow = 0; glyphRow < kGlyphRows5x7; ++glyphRow)
                for (int column = start; column < start + width; ++column)
                    PlotGlyph5x7(buffer, firstRow + glyphRow, column, start, c);
            start += width + 1;
        }
    }
}

} // namespace riveruz
