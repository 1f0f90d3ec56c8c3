/*
 * Applies the Text2 editing rules to a copy of the text, split into lines of code points. A
 * line-box edit rewrites one line of the CR LF joined text and may move the caret to the other
 * box. An editor key first goes through the filter, then the text is cut to its limit, and only
 * then is the key applied. Every function takes the current text and caret and returns new ones,
 * so no state is kept between calls.
 */
#include "core/editor/Text2Input.h"

#include "core/render/Text2Bitmap.h"
#include "core/render/TextCharacters.h"

#include <algorithm>
#include <vector>

namespace riveruz {
namespace {

constexpr int kOneLineLimit = 16;
constexpr int kTwoLineLimit = 18;
// Limits count a break as 2, so two full lines of 8 count 8 + 2 + 8 = 18, which is kTwoLineLimit.
constexpr int kLineBreakLength = 2; // CR LF

int length(const std::string& s)
{
    return static_cast<int>(utf8Length(s));
}

std::string lineBoxText(const std::string& text)
{
    // Each box holds at most kText2LineLength characters, and longer box text is cut before it is
    // written into the editor text.
    return utf8Truncated(text, static_cast<std::size_t>(kText2LineLength));
}

bool isTypedCharacter(char32_t key)
{
    return (key >= U'0' && key <= U'9') || (key >= U'A' && key <= U'Z') ||
           (key >= U'a' && key <= U'z') || key == U' ';
}

// The editor as lines of code points.
struct Lines
{
    std::vector<std::u32string> lines;

    // An empty text still gives one empty line, so lines[0] always exists for clamp and for the
    // key rules.
    explicit Lines(const std::string& text)
    {
        for (const std::string& line : splitEditorLines(text))
            lines.push_back(textCharacters(line));
        if (lines.empty())
            lines.emplace_back();
    }

    std::string text() const
    {
        std::vector<std::string> out;
        for (const auto& line : lines)
            out.push_back(charactersToUtf8(line));
        // A lone empty line is an empty text.
        if (out.size() == 1 && out[0].empty())
            return {};
        return joinEditorLines(out);
    }

    int characters() const
    {
        int n = 0;
        for (const auto& line : lines)
            n += static_cast<int>(line.size());
        // Example: lines "AB" and "CDE" count 2 + 3 + 2 = 7.
        return n + kLineBreakLength * (static_cast<int>(lines.size()) - 1);
    }

    // Keeps the first `limit` characters, a line break counting as 2.
    void cutTo(int limit)
    {
        int left = limit;
        std::size_t i = 0;
        for (; i < lines.size(); ++i) {
            if (i > 0) {
                // A break that no longer fits drops this line and every line after it.
                if (left < kLineBreakLength)
                    break;
                left -= kLineBreakLength;
            }
            const auto keep = static_cast<std::size_t>(left);
            if (lines[i].size() > keep)
                lines[i].resize(keep);
            left -= static_cast<int>(lines[i].size());
        }
        // At least one line is kept, even when limit is 0.
        lines.resize(std::max<std::size_t>(i, 1));
    }

    TextCaret clamp(TextCaret c) const
    {
        c.line = std::clamp(c.line, 0, static_cast<int>(lines.size()) - 1);
        // The column may equal the line's length, which is the caret at the end of the line.
        c.column = std::clamp(c.column, 0, static_cast<int>(lines[index(c.line)].size()));
        return c;
    }

    static std::size_t index(int i) { return static_cast<std::size_t>(i); }
};

} // namespace

LineBoxChange firstLineBoxChanged(const std::string& editorText, const std::string& edt5Text)
{
    std::vector<std::string> lines = splitEditorLines(editorText);
    if (lines.empty())
        lines.emplace_back();
    lines[0] = lineBoxText(edt5Text);
    LineBoxChange change;
    change.editorText = joinEditorLines(lines);
    if (length(lines[0]) == kText2LineLength)
        change.moveTo = LineBoxCaret{LineBox::Second, 0};
    return change;
}

LineBoxChange secondLineBoxChanged(const std::string& editorText, const std::string& edt6Text)
{
    std::vector<std::string> lines = splitEditorLines(editorText);
    while (lines.size() < 2)
        lines.emplace_back();
    lines[1] = lineBoxText(edt6Text);
    LineBoxChange change;
    change.editorText = joinEditorLines(lines);
    if (lines[1].empty())
        change.moveTo = LineBoxCaret{LineBox::First, length(lines[0])};
    return change;
}

std::optional<LineBoxCaret> lineBoxKey(const LineBoxCaret& at, LineBoxKey key,
                                       const std::string& edt5Text, const std::string& edt6Text)
{
    const auto sameColumnIn = [&](const std::string& other) {
        // A column of 0, or a column past the end of the other line, lands at column 0.
        return at.column != 0 && length(other) >= at.column ? at.column : 0;
    };
    if (at.box == LineBox::First) {
        if (key == LineBoxKey::Enter || (key == LineBoxKey::Right && at.column >= length(edt5Text)))
            return LineBoxCaret{LineBox::Second, 0};
        if (key == LineBoxKey::Down)
            return LineBoxCaret{LineBox::Second, sameColumnIn(edt6Text)};
        return std::nullopt;
    }
    if (key == LineBoxKey::Left && at.column == 0)
        return LineBoxCaret{LineBox::First, length(edt5Text)};
    if (key == LineBoxKey::Up)
        return LineBoxCaret{LineBox::First, sameColumnIn(edt5Text)};
    return std::nullopt;
}

Text2KeyResult text2EditorKey(const Text2EditorState& state, char32_t key)
{
    Lines editor(state.text);
    TextCaret caret = editor.clamp(state.caret);
    const Text2KeyResult discarded{state, false};

    const bool enter = key == kKeyEnter;
    // A key that is not taken returns the state unchanged; Enter is discarded once the text has
    // two lines.
    if (!isTypedCharacter(key) && key != kKeyBackspace && key != kKeyDelete &&
        !(enter && editor.lines.size() < 2))
        return discarded;

    // Before the key: the limit of the text, and the line break that ends a full line 1.
    int limit = kOneLineLimit;
    if (editor.lines.size() >= 2) {
        limit = kTwoLineLimit;
    } else if (static_cast<int>(editor.lines[0].size()) >= kText2LineLength &&
               key != kKeyBackspace && key != kKeyDelete) {
        editor.lines.emplace_back();
        caret = {1, 0};
        limit = kTwoLineLimit;
    }
    // A text from elsewhere that is over the limit is cut before the key. Example: 20 characters
    // on two lines are cut to 18, so a typed key is then refused for lack of room.
    if (editor.characters() >= limit) {
        editor.cutTo(limit);
        caret = editor.clamp(caret);
    }

    // Taken after the cut and the second clamp, so caret.line names an existing line.
    auto& line = editor.lines[Lines::index(caret.line)];
    const auto column = Lines::index(caret.column);
    bool taken = true;
    if (key == kKeyBackspace) {
        if (caret.column > 0) {
            line.erase(column - 1, 1);
            --caret.column;
        } else if (caret.line > 0) {
            auto& previous = editor.lines[Lines::index(caret.line - 1)];
            caret = {caret.line - 1, static_cast<int>(previous.size())};
            previous += line;
            editor.lines.erase(editor.lines.begin() + caret.line + 1);
        }
    } else if (key == kKeyDelete) {
        if (column < line.size()) {
            line.erase(column, 1);
        } else if (Lines::index(caret.line) + 1 < editor.lines.size()) {
            line += editor.lines[Lines::index(caret.line) + 1];
            editor.lines.erase(editor.lines.begin() + caret.line + 1);
        }
    } else if (enter) {
        // Example: one line of 15 characters needs 15 + 2 = 17, which is more than 16, so Enter is
        // refused.
        taken = editor.lines.size() < 2 && editor.characters() + kLineBreakLength <= limit;
        if (taken) {
            std::u32string rest = line.substr(column);
            line.resize(column);
            editor.lines.insert(editor.lines.begin() + caret.line + 1, rest);
            caret = {caret.line + 1, 0};
        }
    } else {
        // A typed character needs room in the whole text and a line shorter than kText2LineLength.
        taken =
            editor.characters() + 1 <= limit && static_cast<int>(line.size()) < kText2LineLength;
        if (taken) {
            line.insert(column, 1, key);
            ++caret.column;
        }
    }
    // The text is rebuilt even when the key is refused, so any cut or break added before the key
    // still shows in the result.
    return {{editor.text(), caret}, taken};
}

} // namespace riveruz
