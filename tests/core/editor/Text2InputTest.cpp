/*
 * Checks the Text2 editor. text2EditorKey takes the text, a caret of line and column, and one key,
 * and returns the new state and whether the key was taken. Lines are joined by "\r\n", and typing
 * fills each one to at most 8 characters. firstLineBoxChanged and secondLineBoxChanged write two
 * one-line boxes back into that text, and lineBoxKey moves the caret between the boxes.
 */
#include "core/editor/Text2Input.h"

#include <gtest/gtest.h>
#include <string>

namespace riveruz {
namespace {

// Types the keys one after another from the given state, the caret following.
Text2EditorState type(Text2EditorState s, const std::u32string& keys)
{
    // The taken flag is ignored, so a refused key simply leaves the state as it was.
    for (char32_t k : keys)
        s = text2EditorKey(s, k).state;
    return s;
}

TEST(Text2EditorKey, EightCharactersThenALineBreakAndAtMostEightOnLineTwo)
{
    Text2EditorState s = type({}, U"ABCDEFGH");
    EXPECT_EQ(s, (Text2EditorState{"ABCDEFGH", {0, 8}}));
    s = type(s, U"I");
    EXPECT_EQ(s, (Text2EditorState{"ABCDEFGH\r\nI", {1, 1}}));
    s = type(s, U"JKLMNOPQRS");
    EXPECT_EQ(s, (Text2EditorState{"ABCDEFGH\r\nIJKLMNOP", {1, 8}}));
}

TEST(Text2EditorKey, OnlyLettersDigitsSpaceAndEditingKeysAreTaken)
{
    const Text2EditorState s{"AB", {0, 2}};
    for (char32_t key : {U'!', U'-', U'\u00E9', U'\t', U'.'}) {
        const Text2KeyResult r = text2EditorKey(s, key);
        EXPECT_FALSE(r.taken);
        EXPECT_EQ(r.state, s);
    }
    // A discarded key does not end a full line 1 either.
    const Text2EditorState full{"ABCDEFGH", {0, 8}};
    EXPECT_EQ(text2EditorKey(full, U'!').state, full);
    // Lowercase letters, digits and space are taken as typed.
    EXPECT_EQ(type(s, U" z9"), (Text2EditorState{"AB z9", {0, 5}}));
}

TEST(Text2EditorKey, EnterOnlyWhileOneLine)
{
    Text2KeyResult r = text2EditorKey({"ABCD", {0, 2}}, kKeyEnter);
    EXPECT_TRUE(r.taken);
    EXPECT_EQ(r.state, (Text2EditorState{"AB\r\nCD", {1, 0}}));
    r = text2EditorKey(r.state, kKeyEnter);
    EXPECT_FALSE(r.taken);
    EXPECT_EQ(r.state.text, "AB\r\nCD");
    // Enter after 8 characters: the line break is made once, the Enter itself is refused.
    r = text2EditorKey({"ABCDEFGH", {0, 8}}, kKeyEnter);
    EXPECT_EQ(r.state, (Text2EditorState{"ABCDEFGH\r\n", {1, 0}}));
}

TEST(Text2EditorKey, BackspaceAndDeleteJoinLinesAndAFullLineRefusesMore)
{
    Text2EditorState s{"ABCDEFGH\r\n", {1, 0}};
    s = text2EditorKey(s, kKeyBackspace).state;
    EXPECT_EQ(s, (Text2EditorState{"ABCDEFGH", {0, 8}}));
    s = text2EditorKey({"AB\r\nCD", {0, 2}}, kKeyDelete).state;
    EXPECT_EQ(s, (Text2EditorState{"ABCD", {0, 2}}));
    EXPECT_EQ(text2EditorKey({"", {0, 0}}, kKeyBackspace).state.text, "");
    // Removing keys never start a second line.
    EXPECT_EQ(text2EditorKey({"ABCDEFGH", {0, 8}}, kKeyDelete).state.text, "ABCDEFGH");
    // Typing into a full first line while line 2 exists is refused.
    const Text2KeyResult r = text2EditorKey({"ABCDEFGH\r\nX", {0, 3}}, U'Z');
    EXPECT_FALSE(r.taken);
    EXPECT_EQ(r.state.text, "ABCDEFGH\r\nX");
}

TEST(Text2EditorKey, AnOverlongTextIsCutToTheLimit)
{
    // Pasted text: one line of 20 characters is cut to 16; 2 lines to 18 characters.
    Text2KeyResult r = text2EditorKey({"ABCDEFGHIJKLMNOPQRST", {0, 20}}, kKeyBackspace);
    // The 20 characters are cut to 16, then the Backspace removes one more, leaving 15.
    EXPECT_EQ(r.state.text, "ABCDEFGHIJKLMNO");
    r = text2EditorKey({"ABC\r\nDEFGHIJKLMNOPQRST", {1, 3}}, U'x');
    EXPECT_FALSE(r.taken);
    EXPECT_EQ(r.state.text, "ABC\r\nDEFGHIJKLMNOP");
}

TEST(Text2LineBoxes, WriteThroughToTheEditorLines)
{
    LineBoxChange c = firstLineBoxChanged("", "ABC");
    EXPECT_EQ(c.editorText, "ABC");
    EXPECT_FALSE(c.moveTo);
    // Here the box reaches 8 characters, and the caret moves to the start of the second box.
    c = firstLineBoxChanged("ABC\r\nXY", "ABCDEFGH");
    EXPECT_EQ(c.editorText, "ABCDEFGH\r\nXY");
    EXPECT_EQ(c.moveTo, (LineBoxCaret{LineBox::Second, 0}));
    c = firstLineBoxChanged("", "ABCDEFGHIJ"); // longer than the box holds
    EXPECT_EQ(c.editorText, "ABCDEFGH");

    c = secondLineBoxChanged("ABC", "XY");
    EXPECT_EQ(c.editorText, "ABC\r\nXY");
    EXPECT_FALSE(c.moveTo);
    c = secondLineBoxChanged("ABC\r\nX", "");
    EXPECT_EQ(c.editorText, "ABC\r\n");
    EXPECT_EQ(c.moveTo, (LineBoxCaret{LineBox::First, 3}));
    EXPECT_EQ(secondLineBoxChanged("", "Q").editorText, "\r\nQ");
}

TEST(Text2LineBoxes, ArrowAndEnterKeysMoveBetweenTheBoxes)
{
    using K = LineBoxKey;
    const LineBox F = LineBox::First, S = LineBox::Second;
    struct Case
    {
        LineBoxCaret at;
        K key;
        std::optional<LineBoxCaret> to;
    };
    // edt5 = "ABCDE" (5), edt6 = "XYZ" (3)
    const Case cases[] = {
        {{F, 2}, K::Enter, LineBoxCaret{S, 0}}, {{F, 5}, K::Right, LineBoxCaret{S, 0}},
        {{F, 4}, K::Right, std::nullopt},       {{F, 2}, K::Down, LineBoxCaret{S, 2}},
        {{F, 4}, K::Down, LineBoxCaret{S, 0}}, // edt6 is shorter than column 4
        {{F, 3}, K::Down, LineBoxCaret{S, 3}},  {{F, 2}, K::Up, std::nullopt},
        {{S, 0}, K::Left, LineBoxCaret{F, 5}},  {{S, 1}, K::Left, std::nullopt},
        {{S, 2}, K::Up, LineBoxCaret{F, 2}},    {{S, 0}, K::Up, LineBoxCaret{F, 0}},
        {{S, 1}, K::Down, std::nullopt},        {{S, 1}, K::Enter, std::nullopt},
    };
    // Down keeps the column when it is within the second box's length and goes to column 0
    // otherwise. Right and Left cross only at the ends of a box, and Up from the second box keeps
    // the column.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.at.box)) + ":" +
                     std::to_string(c.at.column) + " key " +
                     std::to_string(static_cast<int>(c.key)));
        EXPECT_EQ(lineBoxKey(c.at, c.key, "ABCDE", "XYZ"), c.to);
    }
}

} // namespace
} // namespace riveruz
