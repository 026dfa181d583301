// The grid block, the class table, arms and the cell routines.
#include "chart/grid.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/program.h"
#include "support/chart_fixture.h"
#include "support/harness.h"
#include "ui/chart_window.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/system.h"
#include "ui/view.h"
#include "ui/windows.h"

namespace {

// The largest request in bytes that limited_allocator grants. Both variables outlive a test, so a
// test sets the limit before start and resets attempts if it checks the count.
size_t refuse_above = 0;
int attempts = 0;
// A request of exactly refuse_above bytes succeeds. Using calloc keeps the block zero-filled, as
// an empty grid must be.
void* limited_allocator(size_t bytes) {
    ++attempts;
    return bytes > refuse_above ? nullptr : std::calloc(1, bytes);
}

class GridTest : public ProgramTest {};

// Row 0 and column 0 exist in the block besides the chart's own cells, so the stride is 430 + 1
// and the loops start at 0.
TEST_F(GridTest, FullSizeBlockIsZeroFilled) {
    ASSERT_TRUE(start());
    EXPECT_EQ(doc().rows, 150);
    EXPECT_EQ(doc().cols, 430);
    EXPECT_EQ(doc().stride, 431);
    int nonzero = 0;
    for (int r = 0; r <= doc().rows; ++r)
        for (int c = 0; c <= doc().cols; ++c) nonzero += *grid_cell(doc(), r, c) != 0;
    EXPECT_EQ(nonzero, 0);
    EXPECT_EQ(measure_chart(doc()), 0);
}

TEST_F(GridTest, ShrinksTenStepsWhenMemoryIsShort) {
    // Exactly the bytes of a 140 by 380 grid with its extra row and column. Ten steps down from
    // 150 by 430 lose 10 rows and 50 columns; a grid of 141 by 385 would need 142 * 386 = 54812
    // bytes, over the limit of 53721.
    refuse_above = 141 * 381;
    attempts = 0;
    ASSERT_TRUE(start(1, limited_allocator));
    EXPECT_EQ(doc().rows, 140);
    EXPECT_EQ(doc().cols, 380);
    EXPECT_EQ(doc().stride, 381);
    EXPECT_EQ(attempts, 11 + 1);  // ten refusals, the grid, then the reserve probe
    // The view never passes the smaller grid.
    EXPECT_EQ(scroll_room(1000, DIR_DOWN), 140 - 22 - 1);
    // The 1000 asked for is cut to what the smaller grid has left, here 300 columns.
    EXPECT_EQ(scroll_room(1000, DIR_RIGHT), 380 - 79 - 1);
}

TEST_F(GridTest, SmallestGridIs124By300AndBelowThatTheMemoryMessage) {
    refuse_above = 125 * 301;
    ASSERT_TRUE(start(1, limited_allocator));
    EXPECT_EQ(doc().rows, 124);
    EXPECT_EQ(doc().cols, 300);
}

TEST_F(GridTest, NoBlockGivesTheMemoryMessageAndExitCode1) {
    // One byte short of the smallest grid, so that one is refused too.
    refuse_above = 125 * 301 - 1;
    attempts = 0;
    EXPECT_FALSE(start(1, limited_allocator));
    // The sizes from 150 rows down to 124 make 27 requests. The reserve probe is not reached,
    // since no grid was granted.
    EXPECT_EQ(attempts, 27);
    EXPECT_STREQ(ed.exit_message, "\aSorry, your computer does not have enough memory for MARVELUX!\n\n");
    EXPECT_EQ(program_exit(), 1);
}

struct class_case {
    uint8_t code;
    uint16_t cls;
};

// The low twelve bits hold the arms, four bits for each line style; the bits above them tell the
// kind of character. The three blank codes share one class, and codes that are neither blank nor
// line characters, such as 0xB0 or 0x01, are classed with the letters.
TEST(CharClass, TableRowsAsListed) {
    const class_case cases[] = {
        {0x00, 0x5000}, {0x20, 0x5000}, {0xFF, 0x5000}, {0xB3, 0x1005}, {0xB6, 0x1058}, {0xB7, 0x3048},
        {0xBF, 0x300C}, {0xC5, 0x100F}, {0xCE, 0x10F0}, {0xD7, 0x105A}, {0xD8, 0x10A5}, {0xDA, 0x3006},
        {0xF9, 0x1500}, {0xFA, 0x1A00}, {'A', 0x8000},  {0x01, 0x8000}, {0xB0, 0x8000}, {0xDB, 0x8000},
        {0xFB, 0x8000}, {0xFE, 0x8000}, {0x7F, 0x8000},
    };
    for (const class_case& c : cases) EXPECT_EQ(char_class[c.code], c.cls) << std::hex << int(c.code);
}

// Distinct arm sets are what lets char_for_arms give a single answer. Codes without arms are
// skipped, because blanks and text all share the empty set.
TEST(CharClass, NoTwoCodesShareAnArmSetAndCornersHaveOneVerticalAndOneHorizontalArm) {
    for (int a = 0; a < 256; ++a) {
        int arms = char_class[a] & ARMS_MASK;
        if (!arms) continue;
        for (int b = a + 1; b < 256; ++b) EXPECT_NE(arms, char_class[b] & ARMS_MASK) << a << " " << b;
        // Comparing with 0 turns each direction into 0 or 1, so the sum counts directions whatever
        // the line style.
        int vertical = ((arms & ARM_UP) != 0) + ((arms & ARM_DOWN) != 0);
        int horizontal = ((arms & ARM_LEFT) != 0) + ((arms & ARM_RIGHT) != 0);
        EXPECT_EQ((char_class[a] & CC_CORNER) != 0, vertical == 1 && horizontal == 1) << std::hex << a;
    }
}

// 0x000A and 0x0A00 are the same two arms in different styles, giving 0xC4 and 0xFA. No arms at
// all is a valid request answered with 0x00, so a set that no character has must give -1 instead.
TEST(CharForArms, LooksUpCharactersByArms) {
    EXPECT_EQ(char_for_arms(0), 0x00);
    EXPECT_EQ(char_for_arms(0x0500), 0xF9);
    EXPECT_EQ(char_for_arms(0x0A00), 0xFA);
    EXPECT_EQ(char_for_arms(0x000A), 0xC4);
    EXPECT_EQ(char_for_arms(0x000F), 0xC5);
    EXPECT_EQ(char_for_arms(arm_bit(DIR_UP, LINE_SINGLE) | arm_bit(DIR_DOWN, LINE_DOUBLE)), -1);
}

class ArmsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test here runs on a
        // program that failed to start.
        ASSERT_TRUE(start());
    }
    void at(int row, int col) {
        ed.cursor_row = row;
        ed.cursor_col = col;
    }
};

// Cell routines on a chart value, with no program started.
class CellArms : public ChartValueFixture {};

// The line in row 0 points down at the cell but must not count, as that row is outside the chart.
// Otherwise the arms would be 0x000F and the count, kept above bit 11, would be 4.
TEST_F(CellArms, NeighbourArmsOfTheGridIgnoreRowZero) {
    put_picture(0, 10, "│\n.\n│");
    put_picture(1, 9, "─.─");
    int result = arms_around(doc(), 1, 10);
    EXPECT_EQ(result & ARMS_MASK, 0x000E);  // down from below, right and left from the sides
    EXPECT_EQ(result >> 12, 3);
}

TEST_F(ArmsTest, NeighbourArmsOnScreenIgnoreCellsOutsideTheWindow) {
    // A line in window row 0, column 1; the cursor at window (0, 0).
    put_picture(1, 2, "═");
    put_picture(2, 1, "║");
    place_cursor(1, 0, 0, &ed.chart_window);
    int result = window_arms_around(&ed.chart_window);
    EXPECT_EQ(result & ARMS_MASK, arm_bit(DIR_RIGHT, LINE_DOUBLE) | arm_bit(DIR_DOWN, LINE_DOUBLE));
    EXPECT_EQ(result >> 12, 2);
}

// A lone arm is refused unless the last argument is 1, and then it becomes a full line: left gives
// 0xC4, dashed up gives 0xF9. The new character replaces the old one without merging, and a
// refusal leaves the cell as it was.
TEST_F(CellArms, PutArmsRules) {
    EXPECT_EQ(put_arms_at(doc(), 5, 5, arm_bit(DIR_LEFT, LINE_SINGLE), 1, 0), 0);
    EXPECT_EQ(*grid_cell(doc(), 5, 5), 0);
    EXPECT_EQ(put_arms_at(doc(), 5, 5, arm_bit(DIR_LEFT, LINE_SINGLE), 1, 1), 1);
    EXPECT_EQ(*grid_cell(doc(), 5, 5), 0xC4);
    EXPECT_EQ(put_arms_at(doc(), 5, 5, arm_bit(DIR_UP, LINE_DASHED), 1, 1), 1);
    EXPECT_EQ(*grid_cell(doc(), 5, 5), 0xF9);
    // A dashed corner becomes the single corner.
    EXPECT_EQ(put_arms_at(doc(), 5, 5, arm_bit(DIR_DOWN, LINE_DASHED) | arm_bit(DIR_RIGHT, LINE_DASHED), 2, 0), 1);
    EXPECT_EQ(*grid_cell(doc(), 5, 5), 0xDA);
    EXPECT_EQ(put_arms_at(doc(), 5, 5, arm_bit(DIR_UP, LINE_SINGLE) | arm_bit(DIR_DOWN, LINE_DOUBLE), 2, 0), 0);
    EXPECT_EQ(*grid_cell(doc(), 5, 5), 0xDA);
    EXPECT_EQ(put_arms_at(doc(), 5, 5, 0, 0, 0), 1);
    EXPECT_EQ(*grid_cell(doc(), 5, 5), 0x00);
}

// The result is the number of cells cleared, 150 * 430 = 64500 for the whole chart, and 0 means
// refused. Cleared cells hold 0x20 rather than 0x00, which is how the untouched cell in row 0 can
// be told apart.
TEST_F(CellArms, ClearRectRefusesBadRectangles) {
    put_picture(1, 1, "X");
    const int bad[][4] = {{2, 1, 1, 5}, {1, 5, 2, 4}, {0, 1, 3, 3}, {1, 0, 3, 3}, {1, 1, 151, 3}, {1, 1, 3, 431}};
    for (const auto& r : bad) EXPECT_EQ(clear_rect(doc(), r[0], r[1], r[2], r[3]), 0u);
    EXPECT_EQ(*grid_cell(doc(), 1, 1), 'X');
    EXPECT_EQ(clear_rect(doc(), 1, 1, 150, 430), 64500u);
    EXPECT_EQ(*grid_cell(doc(), 1, 1), 0x20);
    EXPECT_EQ(*grid_cell(doc(), 0, 0), 0x00);
    EXPECT_EQ(rect_is_blank(doc(), 1, 1, 150, 430), 1);
}

// An empty row between text rows gets a span of one cell at column 12, where the text above it
// starts, so the marked rows form one unbroken run. A first of 0 means the row is not marked.
TEST_F(CellArms, MeasureChartMarksRowsBetweenTextRows) {
    put_picture(5, 12, "Top");
    put_picture(9, 20, "Bottom");
    put_picture(7, 30, "\u00A0");  // code 0xFF, a blank
    EXPECT_EQ(measure_chart(doc()), 5);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(doc().spans[r].first, 0) << r;
    EXPECT_EQ(doc().spans[5].first, 12);
    EXPECT_EQ(doc().spans[5].last, 14);
    for (int r = 6; r <= 8; ++r) {
        EXPECT_EQ(doc().spans[r].first, 12) << r;
        EXPECT_EQ(doc().spans[r].last, 12) << r;
    }
    EXPECT_EQ(doc().spans[9].first, 20);
    EXPECT_EQ(doc().spans[9].last, 25);
    EXPECT_EQ(doc().spans[10].first, 0);
}

TEST_F(ArmsTest, MeasuringAChartWhoseWindowIsNotDrawnKeepsEveryCell) {
    put_picture(3, 3, "┌─┐\n│Q│\n└─┘");
    // With the screen blank, a measurement that took its cells from the window would lose the box.
    clear_screen();  // nothing of the chart on the screen
    EXPECT_EQ(measure_chart(doc()), 3);
    EXPECT_EQ(grid_picture(3, 3, 5, 5), "┌─┐\n│Q│\n└─┘");
}

TEST_F(CellArms, BlankSpansClearsTheMarkedRunOnly) {
    put_picture(3, 1, "aaaaaa\nbbbbbb\ncccccc");
    // Row 5 keeps a first of 0 and so ends the run: columns 2-3 of row 3 and 4-6 of row 4 are
    // blanked, and row 6 survives although it has a span.
    doc().spans[3] = {2, 3};
    doc().spans[4] = {4, 6};
    doc().spans[6] = {1, 6};  // after an unmarked row: not part of the run
    put_picture(6, 1, "dddddd");
    blank_spans(doc());
    EXPECT_EQ(grid_picture(3, 1, 6, 6), "a  aaa\nbbb\ncccccc\ndddddd");
}

// Line characters do not count as text: the ─ in column 12 is passed over and the X in column 13
// is found. The result is 0 when the range holds no text.
TEST_F(CellArms, FirstTextColScansTheRowBetweenTheColumns) {
    put_picture(4, 10, "  ─X");
    EXPECT_EQ(first_text_col(doc(), 4, 10, 20), 13);
    EXPECT_EQ(first_text_col(doc(), 4, 10, 12), 0);
    EXPECT_EQ(first_text_col(doc(), 5, 10, 20), 0);
}

}  // namespace
