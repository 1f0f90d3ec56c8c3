/*
 * Checks ProgramEditor, which edits a SignProgram in place: pending items that are committed or
 * discarded, selecting, moving, deleting and clearing lines, validity periods and active flags.
 * Fixture owns the program and an editor built on it, so each test calls the editor and then reads
 * slots, count, CurrentItem and the pending flag directly. A pending item sits after the committed
 * ones; count includes it and committedCount() does not.
 */
#include "core/editor/ProgramEditor.h"

#include "core/model/ItemDefaults.h"
#include "core/model/ItemFields.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace riveruz {
namespace {

// A program of n committed Heure items labelled L1..Ln, each with the text T1..Tn.
struct Fixture
{
    // Declared before editor on purpose: members are built in declaration order, and the editor is
    // constructed from this program.
    SignProgram program;
    ProgramEditor editor{program};

    explicit Fixture(int n)
    {
        for (int i = 1; i <= n; ++i)
            add("L" + std::to_string(i), "T" + std::to_string(i));
    }
    // Appends and then commits, so each call raises committedCount() by one; captions come out as
    // position and label, e.g. "3:L3" for the third item.
    void add(const std::string& label, const std::string& text)
    {
        addPending(label, text);
        editor.commitPending();
    }
    void addPending(const std::string& label, const std::string& text)
    {
        // Heure defaults keep every field alike except the text, whose T1..Tn lets tests follow an
        // item when it moves.
        ProgramItem it = itemWithDefaults(itemtype::kHeure);
        it.text = text;
        editor.appendPending(it, label);
    }
    std::vector<std::string> captions() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < program.count; ++i)
            out.push_back(program.item(i).caption);
        return out;
    }
};

// The parsed dates drive the caption prefix ("1/3 To 15/4"); the texts are what dates and datee
// store.
ValidityPeriod march1ToApril15()
{
    ValidityPeriod p;
    p.startText = "01/03/2024";
    p.endText = "15/04/2024";
    p.start = {2024, 3, 1};
    p.end = {2024, 4, 15};
    return p; // default daily times 00:00 .. 23:59
}

const DateTimeBytes kMarchToApril{0x24, 0x03, 0x01, 0x24, 0x04, 0x15, 0x00, 0x00, 0x23, 0x59};

TEST(ProgramEditor, FortyItemsThenOneMore)
{
    // Forty items fill the list: appending a 41st returns no index and leaves the selection, the
    // pending flag and every slot as they were.
    Fixture f(40);
    ASSERT_TRUE(f.editor.select(7));
    const SignProgram before = f.program;
    EXPECT_FALSE(f.editor.appendPending(itemWithDefaults(itemtype::kDate), "Date").has_value());
    EXPECT_EQ(f.program.count, 40);
    EXPECT_FALSE(f.program.pending);
    EXPECT_EQ(f.program.CurrentItem, 7);
    EXPECT_EQ(f.program.slots, before.slots);

    // 39 committed and one pending: a new choice replaces the pending item and fits.
    Fixture g(39);
    g.addPending("P", "pending");
    // The pending P is replaced rather than kept, so 39 + 1 still fits and the Date lands at index
    // 39 with the number 40.
    ASSERT_TRUE(g.editor.appendPending(itemWithDefaults(itemtype::kDate), "Date").has_value());
    EXPECT_EQ(g.program.count, 40);
    EXPECT_EQ(g.program.item(39).caption, "40:Date");
}

TEST(ProgramEditor, MovingPastTheEndsChangesNothing)
{
    // All four calls are refused with no index: the top line cannot go up, the bottom line cannot
    // go down, and the last two indexes name no line.
    Fixture f(3);
    const SignProgram before = f.program;
    EXPECT_FALSE(f.editor.moveUp(0).has_value());
    EXPECT_FALSE(f.editor.moveDown(2).has_value());
    EXPECT_FALSE(f.editor.moveDown(3).has_value()); // no such line
    EXPECT_FALSE(f.editor.moveUp(-1).has_value());  // no line chosen
    EXPECT_EQ(f.program.slots, before.slots);
    EXPECT_EQ(f.program.count, 3);
}

TEST(ProgramEditor, MoveCarriesTheValidityPeriodAndTheItem)
{
    Fixture f(3);
    // Period, staticflag and active are all set so each can be seen travelling with the item.
    ASSERT_TRUE(f.editor.setValidity(0, march1ToApril15()).applied);
    f.program.item(0).staticflag = 1;
    f.program.item(0).active = false;

    // moveDown returns the line the item now sits on; moving it again from there walks it to the
    // bottom, and the selection follows it.
    EXPECT_EQ(f.editor.moveDown(0), 1);
    EXPECT_EQ(f.editor.moveDown(1), 2); // the same item moves on
    EXPECT_EQ(f.program.CurrentItem, 2);
    EXPECT_EQ(f.captions(), (std::vector<std::string>{"1:L2", "2:L3", "1/3 To 15/4  3:L1"}));
    const ProgramItem& moved = f.program.item(2);
    EXPECT_EQ(moved.text, "T1");
    EXPECT_EQ(moved.flag, 1);
    EXPECT_EQ(moved.date_time, kMarchToApril);
    EXPECT_EQ(moved.dates, "01/03/2024");
    EXPECT_EQ(moved.Tanswer, buildTanswer(1, kMarchToApril));
    EXPECT_EQ(moved.staticflag, 1);
    EXPECT_FALSE(moved.active);
    // The slot L1 left carries flag 0, so the period moved with the item rather than staying
    // behind.
    EXPECT_EQ(f.program.item(0).flag, 0);

    EXPECT_EQ(f.editor.moveUp(2), 1);
    EXPECT_EQ(f.captions(), (std::vector<std::string>{"1:L2", "1/3 To 15/4  2:L1", "3:L3"}));
}

TEST(ProgramEditor, DeleteRenumbersAndKeepsTheVacatedSlot)
{
    struct Case
    {
        int count;
        int line;
        std::vector<std::string> captions;
        int current;
    };
    const Case cases[] = {
        {5, 2, {"1:L1", "2:L2", "3:L4", "1/3 To 15/4  4:L5"}, 2},
        {5, 4, {"1:L1", "2:L2", "3:L3", "4:L4"}, 3},
        {5, 0, {"1:L2", "2:L3", "3:L4", "1/3 To 15/4  4:L5"}, 0},
        {1, 0, {}, 0},
    };
    for (const Case& c : cases) {
        Fixture f(c.count);
        ASSERT_TRUE(f.editor.setValidity(c.count - 1, march1ToApril15()).applied);
        const ProgramItem last = f.program.item(c.count - 1);
        EXPECT_EQ(f.editor.deleteLine(c.line), DeleteOutcome::Deleted);
        EXPECT_EQ(f.captions(), c.captions) << "delete line " << c.line << " of " << c.count;
        EXPECT_EQ(f.program.CurrentItem, c.current);
        // Deleting shifts items down without clearing the tail: index count-1 still holds what it
        // held, though it now lies beyond count.
        EXPECT_EQ(f.program.item(c.count - 1), last); // the vacated slot keeps its contents
        if (c.line < c.count - 1) {
            const ProgramItem& former = f.program.item(c.count - 2);
            EXPECT_EQ(former.text, "T" + std::to_string(c.count));
            EXPECT_EQ(former.date_time, kMarchToApril);
            EXPECT_EQ(former.Tanswer, buildTanswer(1, kMarchToApril));
        }
    }
}

TEST(ProgramEditor, DeleteWithoutAChosenLine)
{
    Fixture f(2);
    f.addPending("P", "pending");
    // With no line chosen nothing is deleted, yet the pending item is still discarded, which
    // brings count back to 2.
    EXPECT_EQ(f.editor.deleteLine(-1), DeleteOutcome::NoLineChosen);
    EXPECT_EQ(f.program.count, 2); // the pending item went, nothing else
    EXPECT_FALSE(f.program.pending);

    Fixture empty(0);
    empty.addPending("P", "pending");
    // With nothing committed, the call returns EmptyList before it touches the pending item.
    EXPECT_EQ(empty.editor.deleteLine(0), DeleteOutcome::EmptyList);
    EXPECT_TRUE(empty.program.pending); // nothing happens on an empty list
}

TEST(ProgramEditor, PendingItemDiscardedBeforeEachAction)
{
    struct Case
    {
        const char* action;
        std::function<void(Fixture&)> run;
        bool discards;
        int count; // items afterwards
    };
    // Each case starts from two committed items plus pending P, for a count of 3. A failed move of
    // the last line down still discards P. Selecting no line, selecting the pending line, moving
    // with no line and committing all keep it. Another type replaces P with Q, so count stays 3.
    const Case cases[] = {
        {"another type", [](Fixture& f) { f.addPending("Q", "other"); }, true, 3},
        {"select", [](Fixture& f) { f.editor.select(0); }, true, 2},
        {"move up", [](Fixture& f) { f.editor.moveUp(1); }, true, 2},
        {"move down the last line", [](Fixture& f) { f.editor.moveDown(1); }, true, 2},
        {"delete", [](Fixture& f) { f.editor.deleteLine(0); }, true, 1},
        {"clear", [](Fixture& f) { f.editor.clear(); }, true, 0},
        {"select no line", [](Fixture& f) { f.editor.select(-1); }, false, 3},
        {"select the pending line", [](Fixture& f) { f.editor.select(2); }, false, 3},
        {"move with no line", [](Fixture& f) { f.editor.moveDown(-1); }, false, 3},
        {"commit", [](Fixture& f) { f.editor.commitPending(); }, false, 3},
    };
    for (const Case& c : cases) {
        Fixture f(2);
        f.addPending("P", "pending");
        ASSERT_EQ(f.program.committedCount(), 2);
        c.run(f);
        EXPECT_EQ(f.program.count, c.count) << c.action;
        bool pendingStillThere = false;
        for (int i = 0; i < f.program.count; ++i)
            pendingStillThere = pendingStillThere || f.program.item(i).text == "pending";
        EXPECT_EQ(pendingStillThere, !c.discards) << c.action;
        // CurrentItem must stay inside the list; max(count, 1) lets it be 0 when the list ends up
        // empty.
        EXPECT_LT(f.program.CurrentItem, std::max(f.program.count, 1)) << c.action;
    }
}

TEST(ProgramEditor, CommitMakesThePendingItemVisible)
{
    Fixture f(1);
    f.addPending("P", "pending");
    EXPECT_TRUE(f.program.pending);
    // While an item is pending, the editor's current item is the pending slot, index 1 here, even
    // though only one item counts as committed.
    EXPECT_EQ(f.editor.currentItem(), &f.program.item(1));
    EXPECT_EQ(f.program.committedCount(), 1);
    EXPECT_TRUE(f.editor.commitPending());
    EXPECT_EQ(f.program.committedCount(), 2);
    EXPECT_FALSE(f.editor.commitPending());
    EXPECT_FALSE(f.editor.discardPending());
    EXPECT_EQ(f.program.count, 2);
}

TEST(ProgramEditor, ClearResetsEveryValidityFlag)
{
    Fixture f(3);
    ASSERT_TRUE(f.editor.setValidity(1, march1ToApril15()).applied);
    // Sets a flag on slot 50, past the three items, to show that clear() resets slots beyond count
    // too.
    setValidityFlag(f.program.item(50), true); // a slot beyond the items
    f.editor.clear();
    EXPECT_EQ(f.program.count, 0);
    EXPECT_EQ(f.program.committedCount(), 0);
    EXPECT_EQ(f.program.CurrentItem, 0);
    EXPECT_EQ(f.editor.currentItem(), nullptr);
    for (const ProgramItem& it : f.program.slots) {
        EXPECT_EQ(it.flag, 0);
        EXPECT_EQ(it.Tanswer, buildTanswer(0, it.date_time));
    }
    EXPECT_EQ(f.program.item(1).date_time, kMarchToApril); // the record itself stays
}

TEST(ProgramEditor, ValidityPeriodSetReplacedAndRemoved)
{
    Fixture f(12);
    f.program.item(2).caption = "3:Texte.2";
    ASSERT_TRUE(f.editor.setValidity(2, march1ToApril15()).applied);
    const ProgramItem& third = f.program.item(2);
    EXPECT_EQ(third.caption, "1/3 To 15/4  3:Texte.2");
    EXPECT_EQ(third.date_time, kMarchToApril);
    EXPECT_EQ(third.Tanswer, buildTanswer(1, kMarchToApril));
    EXPECT_EQ(third.datee, "15/04/2024");

    ValidityPeriod again = march1ToApril15();
    again.end = {2024, 3, 2};
    again.endHour = 8;
    again.endMinute = 5;
    // A second period replaces the prefix instead of adding another one, and the record is
    // rewritten from the new end date and time.
    ASSERT_TRUE(f.editor.setValidity(2, again).applied);
    EXPECT_EQ(third.caption, "1/3 To 2/3  3:Texte.2");
    // The new end day, hour and minute show up at indexes 5, 8 and 9 of the record.
    EXPECT_EQ(third.date_time[5], 0x02);
    EXPECT_EQ(third.date_time[8], 0x08);
    EXPECT_EQ(third.date_time[9], 0x05);

    ASSERT_TRUE(f.editor.setValidity(11, march1ToApril15()).applied);
    // Removing the period restores the plain caption and rebuilds Tanswer with flag 0 from the
    // same record.
    EXPECT_TRUE(f.editor.clearValidity(11));
    const ProgramItem& twelfth = f.program.item(11);
    EXPECT_EQ(twelfth.caption, "12:L12");
    EXPECT_EQ(twelfth.flag, 0);
    EXPECT_EQ(twelfth.Tanswer, buildTanswer(0, kMarchToApril));
    EXPECT_EQ(twelfth.dates, "01/03/2024"); // kept for the next time the dialog opens
    EXPECT_FALSE(f.editor.clearValidity(11));
    EXPECT_FALSE(f.editor.clearValidity(-1));
}

TEST(ProgramEditor, ValidityPeriodTheSignCannotHoldIsRefused)
{
    struct Case
    {
        const char* what;
        std::function<void(ValidityPeriod&)> spoil;
    };
    // Each case spoils one field of an otherwise valid period; every one must be refused with an
    // error and leave the item untouched.
    const Case cases[] = {
        {"end before start",
         [](ValidityPeriod& p) {
             p.end = {2024, 2, 29};
         }},
        {"year 2100",
         [](ValidityPeriod& p) {
             p.end = {2100, 1, 1};
         }},
        {"year 1999",
         [](ValidityPeriod& p) {
             p.start = {1999, 12, 31};
         }},
        {"30 February",
         [](ValidityPeriod& p) {
             p.end = {2024, 2, 30};
         }},
        {"month 13",
         [](ValidityPeriod& p) {
             p.end = {2024, 13, 1};
         }},
        {"hour 24", [](ValidityPeriod& p) { p.endHour = 24; }},
        {"minute 60", [](ValidityPeriod& p) { p.startMinute = 60; }},
    };
    for (const Case& c : cases) {
        Fixture f(1);
        const ProgramItem before = f.program.item(0);
        ValidityPeriod p = march1ToApril15();
        c.spoil(p);
        const ValidityResult r = f.editor.setValidity(0, p);
        EXPECT_FALSE(r.applied) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        EXPECT_EQ(f.program.item(0), before) << c.what;
    }
    Fixture f(1);
    EXPECT_FALSE(f.editor.setValidity(1, march1ToApril15()).applied); // no such line
}

TEST(ProgramEditor, CheckBoxesAreTheItemsActiveFlag)
{
    Fixture f(2);
    f.addPending("P", "pending");
    // setActive works on committed lines only; the pending line at index 2 is refused and its
    // active flag stays true.
    EXPECT_TRUE(f.editor.setActive(1, false));
    EXPECT_FALSE(f.program.item(1).active);
    EXPECT_FALSE(f.editor.setActive(2, false)); // the pending line is not in the visible list
    EXPECT_TRUE(f.program.item(2).active);
}

} // namespace
} // namespace riveruz
