// F5 (move box or group), Alt-F2 (erase group) and Shift-F5 (move entire
// chart) through the whole program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chart/grid.h"
#include "chart/settings.h"
#include "files/chart_file.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
#include "support/harness.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/status.h"
#include "ui/view.h"
#include "ui/windows.h"

namespace {

// Tests draw a chart, place the cursor, queue the command with its arrow keys and Enter or Esc,
// and compare pictures after loop(). The cursor position decides what F5 and Alt-F2 act on, so
// at() comes before the keys.
class MoveKeysTest : public ChartTest {
protected:
    // Looks for the backup on disk. Shift-F5 must not leave it behind, whether the move succeeds,
    // is cancelled or fails.
    int temp_copy_left() const { return std::filesystem::exists(file_path("M!TEMP1.$$$")); }
};

// Keys without a character are negative scan codes, which keeps them apart from typed characters.
// The second argument of function_key() is 1 for Shift and 3 for Alt.
const int F5 = -SC_F5, ALT_F2 = function_key(2, 3), SHIFT_F5 = function_key(5, 1);

// At row 3, column 5: a parent with two children.
const char* const two_children =
    "     ┌──────┐\n"
    "     │Parent│\n"
    "     └──┬───┘\n"
    "        │\n"
    "  ┌─────┴─────┐\n"
    "┌─┴─┐       ┌─┴─┐\n"
    "│ a │       │ b │\n"
    "└───┘       └───┘";

TEST_F(MoveKeysTest, F5OnTheStemThenDownMovesTheBusAndBothChildren) {
    put_picture(3, 5, two_children);
    // The picture's fourth line lies at row 6, and its stem at column 5 + 8 = 13. With the cursor
    // there F5 takes everything below the parent; the parent stays, row 6 becomes blank, and the
    // cursor moves along to row 7.
    at(6, 13);
    keys({F5, -SC_DOWN, KEY_ENTER});
    loop();
    EXPECT_EQ(chart(3, 5, 12, 30),
              "     ┌──────┐\n"
              "     │Parent│\n"
              "     └──┬───┘\n"
              "\n"
              "        │\n"
              "  ┌─────┴─────┐\n"
              "┌─┴─┐       ┌─┴─┐\n"
              "│ a │       │ b │\n"
              "└───┘       └───┘");
    EXPECT_EQ(ed.cursor_row, 7);
    EXPECT_EQ(ed.cursor_col, 13);
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(MoveKeysTest, F5OnTheStemCannotClimbIntoTheParent) {
    put_picture(3, 5, two_children);
    const std::string before = chart(1, 1, 20, 40);
    at(6, 13);
    keys({F5, -SC_UP});
    loop();
    EXPECT_EQ(chart(1, 1, 20, 40), before);
    // The tone is the sign that the step was refused, since no Enter follows F5 to put anything
    // down.
    EXPECT_EQ(error_tones(), 1);
}

TEST_F(MoveKeysTest, AltF2InAChildErasesItWithItsSubtree) {
    put_picture(3, 5, two_children);
    put_picture(11, 5,
                "  │\n"
                "┌─┴─┐\n"
                "│ c │\n"
                "└───┘");
    *grid_cell(doc(), 10, 7) = 0xC2;  // a's bottom edge joined to the line below
    // The cell was written straight into the grid, so the view is drawn again from it.
    refresh_view();
    at(9, 7);
    keys({ALT_F2});
    loop();
    // Box c goes because it hangs from a. The connector above a goes too, but the bus keeps its
    // full width with its left corner at column 7.
    EXPECT_EQ(chart(3, 5, 16, 30),
              "     ┌──────┐\n"
              "     │Parent│\n"
              "     └──┬───┘\n"
              "        │\n"
              "  ┌─────┴─────┐\n"
              "            ┌─┴─┐\n"
              "            │ b │\n"
              "            └───┘");
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(MoveKeysTest, ShiftF5AndEnterMovesTheWholeChartThere) {
    put_picture(3, 5, two_children);
    const std::string picture = chart(3, 5, 10, 21);
    keys({SHIFT_F5});
    // Home puts the cursor at row 2, column 2: go to row 10, column 20.
    repeat(-SC_DOWN, 8);
    repeat(-SC_RIGHT, 18);
    script("Enter");
    loop();
    // The top left corner of the area the chart occupies, row 3 and column 5, lands on the cursor.
    // Its 8 rows and 17 columns then fill rows 10 to 17 and columns 20 to 36.
    EXPECT_EQ(chart(10, 20, 17, 36), picture);
    EXPECT_EQ(chart(1, 1, 9, 80), "");
    EXPECT_EQ(ed.cursor_row, 10);
    EXPECT_EQ(ed.cursor_col, 20);
    EXPECT_EQ(ed.view_row, 1);
    EXPECT_FALSE(temp_copy_left());
    EXPECT_EQ(error_tones(), 0);
    // The banner is gone: the normal status lines are back.
    EXPECT_NE(screen_row(0, 0, 79, screen_at_end()).find("F1 for Menu"), std::string::npos);
}

TEST_F(MoveKeysTest, ShiftF5ThenEscLeavesTheChartWhereItWas) {
    put_picture(30, 100, two_children);
    script("PgDn C-Right");
    // This first loop() moves the view away from the chart's corner, so restoring it can be told
    // apart from a plain return to row 1, column 1.
    loop();
    const std::string before = chart(1, 1, doc().rows, doc().cols);
    const int row = ed.cursor_row, col = ed.cursor_col, top = ed.view_row, left = ed.view_col;
    keys({SHIFT_F5, -SC_DOWN, -SC_DOWN, KEY_ESC});
    loop();
    EXPECT_EQ(chart(1, 1, doc().rows, doc().cols), before);
    EXPECT_EQ(ed.cursor_row, row);
    EXPECT_EQ(ed.cursor_col, col);
    EXPECT_EQ(ed.view_row, top);
    EXPECT_EQ(ed.view_col, left);
    EXPECT_FALSE(temp_copy_left());
}

TEST_F(MoveKeysTest, ShiftF5WhereTheChartDoesNotFitAsksAgain) {
    put_picture(3, 5, two_children);
    const std::string picture = chart(3, 5, 10, 21);
    keys({SHIFT_F5});
    // From row 2 seven pages of 21 rows reach 149, and the first Down reaches 150. The other Downs
    // stop at the edge without a tone, so the single tone expected below belongs to the refused
    // Enter.
    repeat(-SC_PGDN, 7);
    repeat(-SC_DOWN, 21);  // row 150: the chart's eight rows do not fit
    script("Enter");
    repeat(-SC_UP, 20);  // row 130 does
    script("Enter");
    loop();
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(chart(130, 2, 137, 18), picture);  // at the cursor, column 2
    EXPECT_EQ(chart(1, 1, 129, 80), "");
    EXPECT_EQ(ed.cursor_row, 130);
    EXPECT_FALSE(temp_copy_left());
}

TEST_F(MoveKeysTest, ShiftF5EscAfterAFailedPlaceRestoresTheChart) {
    put_picture(3, 5, two_children);
    const std::string before = chart(1, 1, doc().rows, 80);
    keys({SHIFT_F5});
    repeat(-SC_PGDN, 7);
    repeat(-SC_DOWN, 21);
    script("Enter Esc");
    loop();
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(chart(1, 1, doc().rows, 80), before);
    // Esc goes back to the position from before the command, not to row 2, column 2, where
    // Shift-F5 puts the cursor.
    EXPECT_EQ(ed.cursor_row, 9);
    EXPECT_EQ(ed.cursor_col, 39);
    EXPECT_EQ(ed.view_row, 1);
    EXPECT_FALSE(temp_copy_left());
}

TEST_F(MoveKeysTest, ShiftF5InNoviceModeExplainsAndEscCancels) {
    novice_mode(doc()) = 1;
    put_picture(3, 5, two_children);
    const std::string before = chart(1, 1, 40, 80);
    // In novice mode the first key after Shift-F5 answers the explanation, so this Esc cancels
    // before a place is chosen.
    keys({SHIFT_F5, KEY_ESC});
    loop();
    EXPECT_EQ(chart(1, 1, 40, 80), before);
    EXPECT_FALSE(temp_copy_left());
    // The second explanation, closed with Esc, puts the chart back too.
    keys({SHIFT_F5, KEY_ENTER, KEY_ESC});
    loop();
    EXPECT_EQ(chart(1, 1, 40, 80), before);
    EXPECT_FALSE(temp_copy_left());
}

TEST_F(MoveKeysTest, ShiftF5OnAFullDiskShowsTheErrorAndKeepsTheChart) {
    put_picture(3, 5, two_children);
    const std::string before = chart(1, 1, 40, 80);
    long long (*probe)(int) = platform.free_space;
    platform.free_space = [](int) { return 0LL; };
    keys({SHIFT_F5, KEY_ESC});  // Esc closes the error message
    loop();
    // The saved function goes back as soon as loop() returns, so nothing later sees a full disk.
    platform.free_space = probe;
    EXPECT_EQ(tones_at(1000), 1);  // the long error tone
    EXPECT_EQ(chart(1, 1, 40, 80), before);
    EXPECT_EQ(ed.cursor_row, 9);
    EXPECT_FALSE(temp_copy_left());
}

}  // namespace

namespace {

// F5 on a text block the cursor stands beside (the block is found up to
// three columns away): the cursor moves with the block and stays in the chart.
TEST_F(MoveKeysTest, F5BesideTextKeepsTheCursorInTheChart) {
    // Home and four Downs lead to row 6, column 2. A is typed there, and two Lefts put the cursor
    // at column 1, beside the block. Moving the block left brings A to column 1, but the cursor
    // must not follow to column 0, so B overwrites A.
    keys({-SC_HOME, -SC_DOWN, -SC_DOWN, -SC_DOWN, -SC_DOWN, 'A', -SC_LEFT, -SC_LEFT, F5, -SC_LEFT, KEY_ENTER, 'B'});
    loop();
    EXPECT_EQ(ed.cursor_row, 6);
    EXPECT_GE(ed.cursor_col, 1);
    EXPECT_EQ(chart(6, 1, 6, 4), "B");
}

TEST_F(MoveKeysTest, F5BesideTextAtTheLastColumnStaysInTheChart) {
    script("Home");
    repeat(-SC_CTRL_RIGHT, 8);
    // The jumps must be carried out before at() is called, so that the view already shows the
    // right edge.
    loop();
    at(6, doc().cols - 2);
    keys({'A', -SC_RIGHT, F5, -SC_RIGHT, KEY_ENTER});
    loop();
    // A was typed at column 428 and moved to 429. The cursor, already at 430, stays there instead
    // of going to 431, and so B fits behind A.
    EXPECT_EQ(chart(6, doc().cols - 4, 6, doc().cols), "   A");
    EXPECT_LE(ed.cursor_col, doc().cols);
    script("B");
    loop();
    EXPECT_LE(ed.cursor_col, doc().cols);
    EXPECT_EQ(chart(6, doc().cols - 4, 6, doc().cols), "   AB");
}

}  // namespace
