// Draw box (F2): the default box, variable boxes around typed text, a fixed
// box around text, and the places it refuses.
#include "ui/draw_box.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/boxes.h"
#include "chart/chart.h"
#include "chart/settings.h"
#include "support/harness.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/view.h"
#include "ui/windows.h"

namespace {

// The flags F2 builds: single, centred, fixed or variable size.
box_spec spec(int variable, int type = 0) {
    box_spec b = {};
    // With type 0 the sum is 0x0705 for a fixed box and 0x0707 for a variable one, so the two
    // differ just in the bit of value 2.
    b.flags = static_cast<int16_t>(0x0700 + 64 * type + 4 * 1 + 2 * variable + 1);
    return b;
}

class BoxesTest : public ChartTest {};

TEST_F(BoxesTest, DefaultBoxOnAnEmptyAreaIs5By19) {
    at(9, 39);
    box_spec b = spec(0);
    EXPECT_EQ(draw_box(&b, 1), 1);
    // The border stands one row and two columns outside the text area, since a blank column parts
    // the line from the text. Rows 9 to 11 and columns 39 to 53 therefore give a picture of rows 8
    // to 12 and columns 37 to 55.
    EXPECT_EQ(grid_picture(8, 37, 12, 55),
              "┌─────────────────┐\n"
              "│                 │\n"
              "│                 │\n"
              "│                 │\n"
              "└─────────────────┘");
    EXPECT_EQ(ed.cursor_row, 9);
    EXPECT_EQ(ed.cursor_col, 39);
    // The record holds the text area.
    EXPECT_EQ(b.top, 9);
    EXPECT_EQ(b.left, 39);
    EXPECT_EQ(b.bottom, 11);
    EXPECT_EQ(b.right, 53);
    // The window shows it too.
    EXPECT_EQ(screen_row(2 + 7, 36, 54), "┌─────────────────┐");
}

TEST_F(BoxesTest, VariableBoxAroundThreeLettersLeavesTheCursorForTheNext) {
    put_picture(9, 39, "ABC");
    at(10, 39);  // where Enter leaves the cursor after typing
    box_spec b = spec(1);
    EXPECT_EQ(draw_box(&b, 1), 1);
    EXPECT_EQ(grid_picture(8, 37, 10, 43), "┌─────┐\n│ ABC │\n└─────┘");
    EXPECT_EQ(ed.cursor_row, 9);
    // 43 is the column of the right border. Text typed at column 49 would get its own border at
    // 47, which leaves three blank columns between the two boxes.
    EXPECT_EQ(ed.cursor_col, 43 + 6);
}

TEST_F(BoxesTest, VariableBoxFitsTheLongerLineAndCentresTheShorter) {
    put_picture(9, 39, "ALPHA\nBE");
    at(11, 39);
    box_spec b = spec(1);
    EXPECT_EQ(draw_box(&b, 1), 1);
    // BE leaves three of the five text columns over. The odd one goes to the right: one blank
    // before it and two after, besides the margins.
    EXPECT_EQ(grid_picture(8, 37, 11, 45), "┌───────┐\n│ ALPHA │\n│  BE   │\n└───────┘");
    EXPECT_EQ(ed.cursor_row, 9);
    EXPECT_EQ(ed.cursor_col, 45 + 6);
}

TEST_F(BoxesTest, FixedBoxAroundTextStartsAtTheText) {
    put_picture(9, 39, "ABC");
    // The cursor is on the B, yet the box is laid out from the A in column 39.
    at(9, 40);
    box_spec b = spec(0);
    EXPECT_EQ(draw_box(&b, 1), 1);
    // Centred in the fixed text area of 15 columns.
    EXPECT_EQ(grid_picture(8, 37, 12, 55),
              "┌─────────────────┐\n"
              "│       ABC       │\n"
              "│                 │\n"
              "│                 │\n"
              "└─────────────────┘");
    EXPECT_EQ(ed.cursor_col, 55 + 6);
}

TEST_F(BoxesTest, DrawBoxRefusals) {
    struct refusal {
        const char* name;
        const char* picture;
        int pic_row, pic_col;
        int row, col;
        int variable;
        int end_row;  // where the cursor is left
    } cases[] = {
        {"row 1 without text", "", 1, 1, 1, 20, 0, 1},
        {"text in column 1 leaves no room for the margin", "AB", 5, 1, 5, 1, 1, 5},
        {"a line too close", "                  │", 8, 37, 9, 39, 0, 9},
        {"text wider than a fixed box", "ABCDEFGHIJKLMNOPQRSTU", 9, 39, 10, 39, 0, 9},
        {"a box next door", "┌──┐\n│  │\n└──┘", 9, 55, 9, 39, 0, 9},
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.name);
        clear_rect(doc(), 1, 1, 30, 100);
        put_picture(c.pic_row, c.pic_col, c.picture);
        // Taken once the case's own text is in place, so the comparison after the call shows that
        // a refused box changes nothing in the chart.
        std::string before = grid_picture(1, 1, 30, 100);
        at(c.row, c.col);
        box_spec b = spec(c.variable);
        EXPECT_EQ(draw_box(&b, 1), 0);
        EXPECT_EQ(grid_picture(1, 1, 30, 100), before);
        // The cursor may move even when the box is refused: with the text that is too wide it
        // starts on row 10 and ends on row 9, where the text is.
        EXPECT_EQ(ed.cursor_row, c.end_row);
    }
}

}  // namespace
