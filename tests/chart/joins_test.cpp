// Joining a cell with the lines around it, and un-joining.
#include "chart/joins.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/settings.h"
#include "platform/key_codes.h"
#include "shell/dispatch.h"
#include "support/harness.h"
#include "ui/chart_window.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/line_state.h"
#include "ui/view.h"
#include "ui/windows.h"

namespace {

// Checks how a cell takes the line character that fits its neighbours, and how it is blanked
// again. One table of 3 by 3 pictures drives two tests: one joins a visible cell through the chart
// window, the other joins a grid cell far outside the view, and both must agree. The remaining
// tests send F4 and Shift-F4 through dispatch_key and read the grid, the tones and the edit mode.
class JoinsTest : public ChartTest {
protected:
    static std::string centre() {
        return grid_picture(6, 6, 6, 6);
    }
};

struct join_case {
    const char* name;
    const char* around;  // 3 x 3 picture at row 5, column 5; the centre is joined
    // Nonzero lets a cell with a single neighbouring line become a straight piece; with 0 such a
    // free end is left as it is.
    int extend;
    // 1 when the cell was written, which includes blanking it, and 0 when it was left alone.
    int result;
    const char* centre;  // the centre afterwards, " " for blank
};

const join_case join_cases[] = {
    {"line from above onto a horizontal line", " │ \n───\n   ", 0, 1, "┴"},
    {"line from below", "   \n───\n │ ", 0, 1, "┬"},
    {"lines from both sides", " │ \n───\n │ ", 0, 1, "┼"},
    {"blank with lines from the left and below", "   \n─  \n │ ", 0, 1, "┐"},
    {"a free end stays", "   \n── \n   ", 0, 0, "─"},
    {"a free end with extend becomes straight", "   \n─  \n   ", 1, 1, "─"},
    {"a piece with no neighbours is blanked", "   \n ─ \n   ", 0, 1, " "},
    {"text is never joined", " │ \n─X─\n │ ", 0, 0, "X"},
    {"double from above on single", " ║ \n───\n   ", 0, 1, "╨"},
    {"double from below on single", "   \n───\n ║ ", 0, 1, "╥"},
    {"double from the right on a vertical single", " │ \n │═\n │ ", 0, 1, "╞"},
    {"double from the left on a vertical single", " │ \n═│ \n │ ", 0, 1, "╡"},
    {"single up with double down has no character", " │ \n ─ \n ║ ", 0, 0, "─"},
    {"a straight dashed run stays dashed", " ∙ \n   \n ∙ ", 0, 1, "∙"},
    {"a dashed corner joins as single", "   \n·  \n ∙ ", 0, 1, "┐"},
    {"a dashed junction joins as single", "   \n···\n │ ", 0, 1, "┬"},
};

TEST_F(JoinsTest, JoinTableOnTheScreen) {
    for (const join_case& c : join_cases) {
        SCOPED_TRACE(c.name);
        // The pictures spell out their blanks, so each one overwrites all nine cells of the case
        // before and no clearing is needed.
        put_picture(5, 5, c.around);
        at(6, 6);
        EXPECT_EQ(join_window_cell(c.extend, &ed.chart_window), c.result);
        // grid_picture drops trailing blanks, so a blank centre reads as empty text and the
        // table's " " is turned into "" to match.
        EXPECT_EQ(centre(), c.centre == std::string(" ") ? "" : c.centre);
        // The cursor is shown on the cell again.
        EXPECT_EQ(ed.chart_window.row, 6 - ed.view_row);
        EXPECT_EQ(ed.chart_window.col, 6 - ed.view_col);
    }
}

TEST_F(JoinsTest, JoinTableOnTheGrid) {
    for (const join_case& c : join_cases) {
        SCOPED_TRACE(c.name);
        // Out of view, so only the grid holds the picture.
        put_picture(5, 205, c.around);
        // The picture starts at column 205, which puts its centre at 206.
        EXPECT_EQ(join_cell(doc(), 6, 206, c.extend), c.result);
        EXPECT_EQ(grid_picture(6, 206, 6, 206), c.centre == std::string(" ") ? "" : c.centre);
    }
}

TEST_F(JoinsTest, F4JoinsAndComplainsWhenNothingIsWritten) {
    put_picture(5, 5, " │ \n───\n\n\n── ");
    at(6, 6);
    dispatch_key(SC_F4);
    EXPECT_EQ(error_tones(), 0);
    // Row 9 is the fifth line of the picture. Its line has a neighbour on the left only, so F4
    // leaves it and the tone count goes from 0 to 1.
    at(9, 6);  // a free end: nothing to write
    dispatch_key(SC_F4);
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(grid_picture(5, 5, 9, 7), " │\n─┴─\n\n\n──");
}

TEST_F(JoinsTest, F4InALineModeKeepsTheModeAndLeavesAShoot) {
    put_picture(5, 5, " │ \n───");
    at(6, 6);
    dispatch_key(SC_INS);
    dispatch_key(SC_F6);
    dispatch_key(SC_F4);
    EXPECT_EQ(ed.edit_mode, MODE_DRAW);
    // The line in row 5 reaches the cell from above, so ─ becomes ┴ even while a line mode is on.
    EXPECT_EQ(grid_picture(6, 5, 6, 7), "─┴─");
}

TEST_F(JoinsTest, ShiftF4BlanksWhateverIsUnderTheCursor) {
    put_picture(5, 5, " │ \n─┼─\n │ \n X");
    at(6, 6);
    dispatch_key(SC_SHIFT_F4);
    at(8, 6);
    dispatch_key(SC_SHIFT_F4);
    // The neighbours keep their shapes: only the cursor cell is blanked, whether it held ┼ or the
    // text X. Row 8 is then empty, which leaves the final line break.
    EXPECT_EQ(grid_picture(5, 5, 8, 7), " │\n─ ─\n │\n");
    EXPECT_EQ(error_tones(), 0);
    EXPECT_EQ(ed.chart_window.row, 8 - ed.view_row);
}

}  // namespace
