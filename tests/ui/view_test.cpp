// Scrolling, paging and the cursor at the chart edges.
#include "ui/view.h"

#include <gtest/gtest.h>

#include "platform/devices.h"
#include "platform/key_codes.h"
#include "platform/text_screen.h"
#include "support/harness.h"
#include "ui/chart_window.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/windows.h"

namespace {

// Checks how the cursor and the visible part of the chart move together. The chart has 150 rows
// and 430 columns counted from 1, and the window shows 23 by 80 of them, counted from 0; so a
// chart position is the view's position plus the window's, and the view goes no further than row
// 128 and column 351. Tests set a starting position with view_at(), make a move and check the
// view, the window cursor and the chart cursor against that sum.
class ViewTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(start());
    }
    // Sets view, window cursor and chart cursor so that they agree, then redraws. A test that
    // changed just one of them would start from a state in which the sum no longer holds.
    void view_at(int row, int col, int window_row, int window_col) {
        ed.view_row = row;
        ed.view_col = col;
        place_cursor(1, window_row, window_col, &ed.chart_window);
        ed.cursor_row = ed.view_row + window_row;
        ed.cursor_col = ed.view_col + window_col;
        refresh_view();
    }
};

struct edge_case {
    const char* name;
    int view_row, view_col, window_row, window_col, direction;
};

TEST_F(ViewTest, AtEachChartEdgeTheCursorStopsAndReportsTheRest) {
    const edge_case cases[] = {
        {"top", 1, 40, 0, 10, DIR_UP},
        {"bottom", 150 - 22, 40, 22, 10, DIR_DOWN},
        {"left", 40, 1, 5, 0, DIR_LEFT},
        {"right", 40, 430 - 79, 5, 79, DIR_RIGHT},
    };
    for (const edge_case& c : cases) {
        view_at(c.view_row, c.view_col, c.window_row, c.window_col);
        // The result is the number of steps that could not be made: here both, with view and
        // cursor left where they were.
        EXPECT_EQ(move_cursor(1, 2, c.direction, &ed.chart_window), 2) << c.name;
        EXPECT_EQ(ed.view_row, c.view_row) << c.name;
        EXPECT_EQ(ed.view_col, c.view_col) << c.name;
        EXPECT_EQ(ed.chart_window.row, c.window_row) << c.name;
        EXPECT_EQ(ed.chart_window.col, c.window_col) << c.name;
    }
}

TEST_F(ViewTest, FiveRightFromColumn77AtTheRightEdgeLeavesColumn79AndReturns3) {
    view_at(1, 430 - 79, 3, 77);
    // Two steps lead from window column 77 to 79, the last one; the other three are returned.
    EXPECT_EQ(move_cursor(1, 5, DIR_RIGHT, &ed.chart_window), 3);
    EXPECT_EQ(ed.chart_window.col, 79);
    EXPECT_EQ(ed.cursor_col, 430);
}

TEST_F(ViewTest, MovingPastTheBottomScrollsFiveRowsAndKeepsTheChartRow) {
    view_at(1, 1, 22, 10);
    put_picture(24, 11, "Z");
    EXPECT_EQ(move_cursor(1, 1, DIR_DOWN, &ed.chart_window), 0);
    // The cursor goes from chart row 23 to 24 while the view goes from 1 to 6, so it ends in
    // window row 24 - 6 = 18, higher on the screen than before.
    EXPECT_EQ(ed.view_row, 6);
    EXPECT_EQ(ed.cursor_row, 24);
    EXPECT_EQ(ed.chart_window.row, 18);
    EXPECT_EQ(platform.screen.cells[2 + 18][10].ch, 'Z');
    EXPECT_EQ(platform.screen.cells[2 + 18][10].attr, 0x71);  // the cursor cell
    // Near the bottom edge the step is smaller.
    view_at(150 - 22 - 2, 1, 22, 10);
    // From view row 126 just 2 rows are left to scroll, so the view stops at 128 while the cursor
    // goes from row 148 to 149.
    EXPECT_EQ(move_cursor(1, 1, DIR_DOWN, &ed.chart_window), 0);
    EXPECT_EQ(ed.view_row, 150 - 22);
    EXPECT_EQ(ed.cursor_row, 150 - 22 - 2 + 23);
}

TEST_F(ViewTest, MovingPastTheRightEdgeScrolls16Columns) {
    view_at(1, 1, 5, 79);
    EXPECT_EQ(move_cursor(1, 1, DIR_RIGHT, &ed.chart_window), 0);
    EXPECT_EQ(ed.view_col, 17);
    EXPECT_EQ(ed.cursor_col, 81);
    // Chart column 81 less the new view column 17 gives 64.
    EXPECT_EQ(ed.chart_window.col, 64);
}

TEST_F(ViewTest, LongMovesScrollRepeatedly) {
    view_at(1, 1, 0, 0);
    EXPECT_EQ(move_cursor(1, 100, DIR_DOWN, &ed.chart_window), 0);
    EXPECT_EQ(ed.cursor_row, 101);
    // However many scrolls the move took, the chart cursor must still be the sum of view and
    // window row.
    EXPECT_EQ(ed.cursor_row, ed.view_row + ed.chart_window.row);
}

TEST_F(ViewTest, ACellWrittenInTheWindowIsInTheGridAtOnceAndScrollsWithIt) {
    view_at(1, 1, 22, 0);
    // Window row 22 and column 5 are chart row 1 + 22 = 23 and column 1 + 5 = 6, where the
    // character is looked for before anything scrolls.
    wk_goto(&ed.chart_window, 22, 5, 0);
    put_window_cell(&ed.chart_window, 'K');
    EXPECT_EQ(*grid_cell(doc(), 23, 6), 'K');
    move_cursor(1, 1, DIR_DOWN, &ed.chart_window);
    EXPECT_EQ(ed.view_row, 1 + SCROLL_ROWS);
    EXPECT_EQ(platform.screen.cells[ed.chart_window.top + 22 - SCROLL_ROWS][ed.chart_window.left + 5].ch, 'K');
}

TEST_F(ViewTest, PagingMovesTheViewAndTheCursorTogether) {
    view_at(1, 1, 8, 38);
    page_view(DIR_DOWN, 21, &ed.chart_window);
    EXPECT_EQ(ed.view_row, 22);
    // The view moves from 1 to 22 and the cursor by the same 21 rows, from 9 to 30, so its window
    // row stays 8.
    EXPECT_EQ(ed.cursor_row, 30);
    EXPECT_EQ(ed.chart_window.row, 8);
    // Near the bottom only as far as the view can go, then nothing.
    view_at(150 - 22 - 10, 1, 8, 38);
    // View row 118 has 10 rows left of the 21 asked for; the cursor moves by those 10 too, from
    // 126 to 136.
    page_view(DIR_DOWN, 21, &ed.chart_window);
    EXPECT_EQ(ed.view_row, 150 - 22);
    EXPECT_EQ(ed.cursor_row, 150 - 22 + 8);
    page_view(DIR_DOWN, 21, &ed.chart_window);
    EXPECT_EQ(ed.view_row, 150 - 22);
    EXPECT_EQ(ed.cursor_row, 150 - 22 + 8);
    page_view(DIR_RIGHT, 76, &ed.chart_window);
    EXPECT_EQ(ed.view_col, 77);
    EXPECT_EQ(ed.cursor_col, 77 + 38);
    page_view(DIR_LEFT, 76, &ed.chart_window);
    // The first page left already returns to column 1; the second must not go below it.
    page_view(DIR_LEFT, 76, &ed.chart_window);
    EXPECT_EQ(ed.view_col, 1);
}

TEST_F(ViewTest, HomeReturnsToTheTopLeft) {
    view_at(50, 100, 10, 10);
    home_view(1);
    EXPECT_EQ(ed.view_row, 1);
    EXPECT_EQ(ed.view_col, 1);
    // Home puts the cursor in window row 1 and column 1, not in the corner, so it stands on chart
    // cell 2, 2.
    EXPECT_EQ(ed.cursor_row, 2);
    EXPECT_EQ(ed.cursor_col, 2);
    EXPECT_EQ(screen_row(0, 71, 78), "Row 2   ");
}

TEST_F(ViewTest, ScrollRoomLimitsAndRejectsBadDirections) {
    view_at(10, 20, 0, 0);
    // The sign of the count is dropped: 50 rows are asked for, and from view row 10 there are 9 up
    // to row 1.
    EXPECT_EQ(scroll_room(-50, DIR_UP), 9);
    EXPECT_EQ(scroll_room(3, DIR_LEFT), 3);
    EXPECT_EQ(scroll_room(5, 4), -1);
}

TEST_F(ViewTest, UnsupportedVideoModeDrawsNothing) {
    platform.screen.video_mode = 1;
    *grid_cell(doc(), 1, 1) = 'X';
    EXPECT_EQ(draw_view(grid_cell(doc(), 1, 1), &ed.chart_window), 0);
    // The X was written straight into the chart, so it could reach the screen only through the
    // draw call, which must return 0 and leave the cell alone.
    EXPECT_NE(platform.screen.cells[ed.chart_window.top][ed.chart_window.left].ch, 'X');
}

TEST_F(ViewTest, StepInWindowNeverScrolls) {
    view_at(10, 10, 0, 5);
    EXPECT_EQ(step_in_window(1, DIR_UP, &ed.chart_window), 0);
    EXPECT_EQ(step_in_window(2, DIR_DOWN, &ed.chart_window), 1);
    EXPECT_EQ(ed.chart_window.row, 2);
    // The chart cursor still says 10 although the window cursor has moved to row 2. A caller that
    // needs the chart position has to work it out again.
    EXPECT_EQ(ed.cursor_row, 10);  // not recomputed
    // Both limits are inclusive: row 22 and column 79 are the last cell, and row 23 is outside.
    EXPECT_EQ(in_window(22, 79, &ed.chart_window), 1);
    EXPECT_EQ(in_window(23, 0, &ed.chart_window), 0);
}

}  // namespace
