// Input rules of a Text2 item's editors, as pure functions so the widgets only call them.
//
// Two line boxes (edt5 for line 1, edt6 for line 2, 8 characters each) write through to the
// item's editor text, whose lines are joined by CR LF. The editor itself takes typed keys
// through a filter: only "0"-"9", "A"-"Z", "a"-"z", space, backspace (8) and delete (127)
// are taken, and Enter (13) only while the text has fewer than 2 lines. When line 1 already
// holds 8 characters and has no line break after it, a typed key (not backspace or delete,
// which only remove) first ends line 1 with a line break and goes to the start of line 2. The text
// never holds more than 18 characters (8 + CR LF + 8), 16 while it is one line.
//
// Beyond those limits, a key that would make its line longer than 8 characters is refused,
// so the 8-character line holds whatever line the caret is in. Positions are (line, column)
// in characters; the widget maps its own caret and keys to them (Qt::Key_Backspace to 8,
// Qt::Key_Delete to 127, Return/Enter to 13). Navigation keys are not filtered.
#pragma once

#include <optional>
#include <string>

namespace riveruz {

enum class LineBox
{
    First,
    Second
}; // edt5, edt6

struct LineBoxCaret
{
    LineBox box = LineBox::First;
    int column = 0;
    bool operator==(const LineBoxCaret&) const = default;
};

struct LineBoxChange
{
    std::string editorText;             // the editor's text after the change
    std::optional<LineBoxCaret> moveTo; // where the caret goes, when it leaves the box
};

// edt5 changed: editor line 1 becomes its text (cut to 8); with 8 characters the caret goes
// to the start of edt6.
LineBoxChange firstLineBoxChanged(const std::string& editorText, const std::string& edt5Text);

// edt6 changed: a second line is added when missing and becomes its text (cut to 8); when
// edt6 becomes empty the caret goes to the end of edt5.
LineBoxChange secondLineBoxChanged(const std::string& editorText, const std::string& edt6Text);

enum class LineBoxKey
{
    Enter,
    Left,
    Right,
    Up,
    Down
};

// Moves between the two boxes: Enter in edt5 and Right at its end go to the start of edt6;
// Down in edt5 goes to edt6, Up in edt6 to edt5, keeping the column when the other line is
// at least that long and the column is not 0 (else column 0); Left at the start of edt6 goes
// to the end of edt5. nullopt: the key stays with the box.
std::optional<LineBoxCaret> lineBoxKey(const LineBoxCaret& at, LineBoxKey key,
                                       const std::string& edt5Text, const std::string& edt6Text);

struct TextCaret
{
    int line = 0;
    int column = 0;
    bool operator==(const TextCaret&) const = default;
};

struct Text2EditorState
{
    std::string text; // lines joined by CR LF
    TextCaret caret;
    bool operator==(const Text2EditorState&) const = default;
};

inline constexpr char32_t kKeyBackspace = 8;
inline constexpr char32_t kKeyEnter = 13;
inline constexpr char32_t kKeyDelete = 127;

struct Text2KeyResult
{
    Text2EditorState state;
    bool taken = false; // false: the key was discarded or refused
};

Text2KeyResult text2EditorKey(const Text2EditorState& state, char32_t key);

} // namespace riveruz
