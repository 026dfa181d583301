// Drawing, erasing, shooting and unshooting lines with the cursor.
#include "ui/lines.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "chart/chart.h"
#include "chart/settings.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
#include "shell/dispatch.h"
#include "support/harness.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/line_state.h"
#include "ui/status.h"
#include "ui/view.h"
#include "ui/windows.h"

namespace {

// Sends key codes to the dispatcher, or calls the drawing functions themselves, and compares the
// chart with a picture, along with cursor, view, tones and edit mode. Ins and Del begin drawing
// and erasing; arrows then work step by step, and Enter ends the mode and joins the loose end. F6
// before an arrow runs the line on until something stops it and brings the cursor back to its
// start. The mode lives in the shared editor state, so a later press goes on where the former left
// off.
class LinesTest : public ChartTest {
protected:
    // The codes skip the keyboard queue, so scan codes are positive here, while keys() takes them
    // negated.
    static void press(std::initializer_list<int> codes) {
        for (int code : codes) dispatch_key(code);
    }
};

const int INS = SC_INS, DEL = SC_DEL, F6 = SC_F6, F8 = SC_F8, UP = SC_UP, RT = SC_RIGHT, DN = SC_DOWN, LT = SC_LEFT,
          TAB = KEY_TAB, ENTER = KEY_ENTER;

struct line_case {
    const char* name;
    const char* before;  // picture at row 3, column 5
    int row, col;        // cursor at the start
    std::initializer_list<int> codes;
    const char* after;  // rows 3 to 9, columns 5 to 16
    int end_row, end_col;
    int tones;
    int mode;  // edit_mode afterwards
};

TEST_F(LinesTest, DrawingAndErasingWithTheCursor) {
    // Example: from row 3, column 7, two Downs fill rows 3 and 4 and leave the cursor on the line
    // at row 5, which stays as it was until Enter joins it as ┴. A third Down draws through row 5
    // instead and makes ┼, with the cursor on row 6.
    const line_case cases[] = {
        {"three right then down", "", 3, 5, {INS, RT, RT, RT, DN, ENTER}, "───┐", 4, 8, 0, 0},
        {"down onto a line and end: the end joins", "\n\n──────", 3, 7, {INS, DN, DN, ENTER},
         "  │\n  │\n──┴───", 5, 7, 0, 0},
        {"down through a line crosses it", "\n\n──────", 3, 7, {INS, DN, DN, DN, ENTER},
         "  │\n  │\n──┼───", 6, 7, 0, 0},
        {"single down through double", "\n\n══════", 3, 7, {INS, DN, DN, DN, ENTER}, "  │\n  │\n══╪═══", 6, 7, 0, 0},
        {"single right through double", "   ║\n   ║\n   ║", 4, 5, {INS, RT, RT, RT, RT, RT, ENTER},
         "   ║\n───╫─\n   ║", 4, 10, 0, 0},
        {"single up with double down fails and ends the mode", "", 3, 5, {INS, DN, F8, DN}, "│", 4, 5, 1, 0},
        {"dashed straight, dashed corner turns single", "", 3, 5, {INS, F8, F8, RT, RT, RT, DN, DN, ENTER},
         "···┐\n   ∙", 5, 8, 0, 0},
        {"dashed over a single line gives the single crossing", "\n\n──────", 3, 7, {INS, F8, F8, DN, DN, DN, ENTER},
         "  ∙\n  ∙\n──┼───", 6, 7, 0, 0},
        {"turning back keeps the piece just drawn", "", 3, 5, {INS, RT, RT, LT, ENTER}, "──", 3, 6, 0, 0},
        {"a first step toward a line continues on it", "    ───", 3, 8, {INS, RT, DN, DN, ENTER},
         "    ┬──\n    │", 5, 9, 0, 0},
        {"tab draws five", "", 3, 5, {INS, TAB, ENTER}, "─────", 3, 10, 0, 0},
        {"tab stops where the third step meets text", "  X", 3, 5, {INS, TAB}, "──X", 3, 7, 1, 0},
        {"erase in the middle of a line blanks both cells", "\n──────", 4, 7, {DEL, RT, ENTER}, "\n──  ──", 4, 8, 0, 0},
        {"erase next to a crossing cuts the vertical line", "  │\n──┼──\n  │", 4, 6, {DEL, RT},
         "  │\n─  ──\n  │", 4, 7, 0, MODE_ERASE},
        {"ending the erase there joins what is left", "  │\n──┼──\n  │", 4, 6, {DEL, RT, ENTER},
         "  │\n─ ├──\n  │", 4, 7, 0, 0},
        {"erase onto text fails; the end join blanks the lone piece", "\n─X", 4, 5, {DEL, RT}, "\n X", 4, 5, 1, 0},
        {"erase from text fails", "\nX─", 4, 5, {DEL, RT}, "\nX─", 4, 5, 1, 0},
        {"the line mode stays on between steps", "", 3, 5, {INS, RT}, "─", 3, 6, 0, MODE_DRAW},
        {"Ins then Del switches to erasing", "───", 3, 5, {INS, DEL, RT, ENTER}, "  ─", 3, 6, 0, 0},
    };
    for (const line_case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_rect(doc(), 1, 1, 30, 100);
        // Line type and direction are editor state that outlasts a case, and F8 changes the type
        // in some, so both are set back before the next.
        ed.line_type = LINE_SINGLE;
        ed.move_dir = DIR_RIGHT;
        put_picture(3, 5, c.before);
        at(c.row, c.col);
        clear_tones();
        press(c.codes);
        // Trailing blanks and empty rows at the end are left out of the picture, so "───┐" stands
        // for the whole area of 7 rows by 12 columns.
        EXPECT_EQ(chart(3, 5, 9, 16), c.after);
        EXPECT_EQ(ed.cursor_row, c.end_row);
        EXPECT_EQ(ed.cursor_col, c.end_col);
        EXPECT_EQ(error_tones(), c.tones);
        EXPECT_EQ(ed.edit_mode, c.mode);
    }
}

TEST_F(LinesTest, StepResultsTellBlankFromLineCells) {
    put_picture(5, 6, "│");
    at(5, 5);
    // The result tells of the cell being left, not the one entered: the first step fills blank
    // column 5 and gives 1 though column 6 holds a line; the second turns that line into ┼ and
    // gives 2.
    EXPECT_EQ(draw_line_step(-1, 0, DIR_RIGHT, LINE_SINGLE, &ed.chart_window), 1);
    EXPECT_EQ(draw_line_step(DIR_LEFT, 0, DIR_RIGHT, LINE_SINGLE, &ed.chart_window), 2);
    EXPECT_EQ(chart(5, 5, 5, 7), "─┼");
    EXPECT_EQ(ed.cursor_col, 7);
    // Bad arguments draw nothing and leave the cursor.
    EXPECT_EQ(draw_line_step(-2, 0, DIR_RIGHT, LINE_SINGLE, &ed.chart_window), 0);
    EXPECT_EQ(draw_line_step(-1, 3, DIR_RIGHT, LINE_SINGLE, &ed.chart_window), 0);
    EXPECT_EQ(draw_line_step(-1, 0, 4, LINE_SINGLE, &ed.chart_window), 0);
    EXPECT_EQ(draw_line_step(-1, 0, DIR_RIGHT, 3, &ed.chart_window), 0);
    EXPECT_EQ(ed.cursor_col, 7);
}

TEST_F(LinesTest, DrawingAtTheChartEdgeFailsAtOnce) {
    struct edge_case {
        int row, col, key;
    } cases[] = {{1, 5, UP}, {5, 1, LT}};
    for (const edge_case& c : cases) {
        at(c.row, c.col);
        clear_tones();
        press({INS, c.key});
        EXPECT_EQ(error_tones(), 1);
        EXPECT_EQ(ed.edit_mode, 0);
        EXPECT_EQ(chart(1, 1, 6, 6), "");
    }
    // The last column and the last row, with the view at the far corner.
    page_view(DIR_RIGHT, 1000, &ed.chart_window);
    page_view(DIR_DOWN, 1000, &ed.chart_window);
    for (int key : {RT, DN}) {
        at(doc().rows, doc().cols);
        clear_tones();
        press({INS, key});
        EXPECT_EQ(error_tones(), 1);
        EXPECT_EQ(ed.edit_mode, 0);
    }
}

TEST_F(LinesTest, DrawingPastTheWindowEdgeScrollsTheView) {
    at(23, 10);  // the window's last row
    press({INS, DN, DN, ENTER});
    // Leaving the window's last row scrolls five rows, from view row 1 to 6. The two pieces stand
    // in chart rows 23 and 24, and the cursor waits on blank row 25.
    EXPECT_EQ(ed.view_row, 6);
    EXPECT_EQ(ed.cursor_row, 25);
    EXPECT_EQ(chart(22, 10, 25, 10), "\n│\n│");
}

TEST_F(LinesTest, ShootStopsAtTextAndJoinsALine) {
    put_picture(3, 8, "X    ──────");
    at(10, 8);
    press({INS, F6});
    // Slot 5 shows 7 while F6 waits for a direction in drawing, against 8 in erasing.
    EXPECT_EQ(ed.status_slots[5], 7);
    press({UP});
    at(10, 14);
    press({F6, UP});
    // The first shot fills rows 10 up to 4 and stops under the X; the second runs on into the line
    // on row 3, whose piece at column 14 becomes ┬.
    EXPECT_EQ(chart(3, 8, 10, 18), "X    ─┬────\n│     │\n│     │\n│     │\n│     │\n│     │\n│     │\n│     │");
    EXPECT_EQ(ed.cursor_row, 10);
    EXPECT_EQ(ed.cursor_col, 14);
    // Only the start cell is shown highlighted.
    int lit = 0;
    for (int r = 2; r <= 24; ++r)
        for (int c = 0; c < 80; ++c) lit += platform.screen.cells[r][c].attr != platform.screen.cells[2][0].attr;
    EXPECT_EQ(lit, 1);
    EXPECT_NE(platform.screen.cells[2 + 9][13].attr, platform.screen.cells[2][0].attr);
    EXPECT_EQ(ed.edit_mode, MODE_DRAW);
    EXPECT_EQ(ed.status_slots[5], 15);
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(LinesTest, ShootStopsAtTheWindowEdgeWhereTheChartGoesOn) {
    at(10, 70);
    EXPECT_EQ(draw_line_step(-1, 0, DIR_RIGHT, LINE_SINGLE, &ed.chart_window), 1);
    EXPECT_EQ(shoot_line(LINE_SINGLE, DIR_RIGHT, 1, &ed.chart_window), 1);
    // The single step fills column 70 and the shot columns 71 to 80; 81 and 82 stay blank though
    // the chart has room there.
    EXPECT_EQ(chart(10, 69, 10, 82), " ───────────");
    // Through the dispatcher: a double line down to the window's last row.
    at(5, 20);
    press({INS, F8, F6, DN});
    EXPECT_EQ(chart(22, 20, 24, 20), "║\n║");
    EXPECT_EQ(*grid_cell(doc(), 24, 20), 0);
    EXPECT_EQ(ed.cursor_row, 5);
}

TEST_F(LinesTest, ShootFromTheWindowEdgeReturnsToItsStartCell) {
    at(23, 30);
    press({INS, F6, DN});
    // The first step scrolled the view; the cursor is back on the start cell.
    EXPECT_EQ(ed.view_row, 6);
    EXPECT_EQ(ed.cursor_row, 23);
    EXPECT_EQ(ed.cursor_col, 30);
    EXPECT_EQ(ed.chart_window.row, 23 - ed.view_row);
    // With the view at row 6 the window reaches row 6 + 23 - 1 = 28, so the line fills the six
    // rows 23 to 28 and row 29 stays empty.
    EXPECT_EQ(chart(22, 30, 29, 30), "\n│\n│\n│\n│\n│\n│");
}

TEST_F(LinesTest, ShootRefusedAtTheChartEdgeKeepsTheMode) {
    at(1, 30);
    press({INS, F6, UP});
    EXPECT_EQ(error_tones(), 1);
    // Unlike a plain step refused at the edge, which ends the mode, a refused shot leaves drawing
    // on.
    EXPECT_EQ(ed.edit_mode, MODE_DRAW);
    EXPECT_EQ(ed.cursor_row, 1);
    EXPECT_EQ(chart(1, 29, 2, 31), "");
}

TEST_F(LinesTest, F6PendingStatesAndKeysThatLeaveIt) {
    press({F6});
    EXPECT_EQ(error_tones(), 1);  // outside the line modes
    EXPECT_EQ(ed.edit_mode, 0);
    press({DEL, F6});
    EXPECT_EQ(ed.status_slots[5], 8);
    // The pending shot is a flag added to the line mode, so dropping it returns to erasing.
    EXPECT_EQ(ed.edit_mode, MODE_ERASE | MODE_SHOOT);
    press({F6});
    EXPECT_EQ(ed.status_slots[5], 0);
    EXPECT_EQ(ed.edit_mode, MODE_ERASE);
    press({F6, ENTER});
    EXPECT_EQ(ed.edit_mode, MODE_ERASE);  // Enter only leaves the shoot
    press({F6, F8});
    EXPECT_EQ(ed.edit_mode, MODE_ERASE);
    EXPECT_EQ(ed.line_type, LINE_DOUBLE);
    EXPECT_EQ(ed.status_slots[5], 0);
    press({ENTER});
    EXPECT_EQ(ed.edit_mode, 0);
    EXPECT_EQ(ed.status_slots[2], 0);
}

TEST_F(LinesTest, UnshootAStemLeavesStraightEdges) {
    put_picture(3, 5, "──┬──\n  │\n  │\n┌─┴─┐\n│   │\n└───┘");
    at(6, 7);
    press({DEL, F6, UP});
    // The start cell ┴ and the far ┬ lose just the arm toward the stem and become ─; the two cells
    // between them go blank.
    EXPECT_EQ(chart(3, 5, 8, 9), "─────\n\n\n┌───┐\n│   │\n└───┘");
    EXPECT_EQ(ed.cursor_row, 6);
    EXPECT_EQ(ed.cursor_col, 7);
    EXPECT_EQ(ed.edit_mode, MODE_ERASE);
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(LinesTest, UnshootRemovesOnlyItsOwnTypeAndStopsAtTheWindowEdge) {
    // A double stem running into a single line: the type comes from the stem.
    put_picture(3, 5, "─────\n  ║\n  ║\n  ║");
    at(6, 7);
    press({DEL, F6, UP});
    EXPECT_EQ(chart(3, 5, 6, 9), "─────");
    // A line to the window edge: all of it goes.
    put_picture(10, 1, "────────────────────────────────────────────────────────────────────────────────────");
    at(10, 40);
    // Erasing is still on from the first half, so F6 needs no Del. Columns 41 to 80 go blank;
    // column 40 keeps a piece, as the line goes on to its left, and 81 to 84 lie outside the
    // window.
    press({F6, RT});
    EXPECT_EQ(chart(10, 40, 10, 84), "─" + std::string(40, ' ') + "────");
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(LinesTest, UnshootFromTextIsRefused) {
    put_picture(5, 5, "X│");
    at(5, 5);
    press({DEL, F6, RT});
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(chart(5, 5, 5, 6), "X│");
    EXPECT_EQ(ed.edit_mode, MODE_ERASE);
}

TEST_F(LinesTest, ShootCellTakesOnlyBlanksOrItsOwnPiece) {
    put_picture(5, 1, " ─│X");
    refresh_view();
    // Window coordinates: chart row 5 is window row 4.
    EXPECT_EQ(shoot_cell(4, 0, 0xC4, 1, &ed.chart_window), 1);
    EXPECT_EQ(shoot_cell(4, 1, 0xC4, 1, &ed.chart_window), 1);
    EXPECT_EQ(shoot_cell(4, 2, 0xC4, 1, &ed.chart_window), 0);
    EXPECT_EQ(shoot_cell(4, 3, 0xC4, 1, &ed.chart_window), 0);
    // With 0 the piece is taken away where the cell holds it, which is why chart column 2 is blank
    // in the end.
    EXPECT_EQ(shoot_cell(4, 1, 0xC4, 0, &ed.chart_window), 1);
    EXPECT_EQ(shoot_cell(4, 2, 0xC4, 0, &ed.chart_window), 0);
    EXPECT_EQ(shoot_cell(30, 0, 0xC4, 1, &ed.chart_window), 0);
    EXPECT_EQ(chart(5, 1, 5, 4), "─ │X");
}

TEST_F(LinesTest, TypingEndsTheModeWithoutTheJoin) {
    put_picture(5, 5, "─────");
    at(3, 7);
    // Enter in place of the letter would have joined the stem to the line as ┴; the plain ─────
    // below shows that this way out skips that step.
    keys({-INS, -DN, -DN, 'A'});
    loop();
    EXPECT_EQ(ed.edit_mode, 0);
    // The letter is refused on the line, and the line is not joined either.
    EXPECT_EQ(chart(3, 5, 5, 9), "  │\n  │\n─────");
    EXPECT_EQ(error_tones(), 1);
}

}  // namespace

// A line drawn from one box's bottom edge to another's top edge joins both.
TEST_F(LinesTest, LineBetweenTwoBoxesFormsJunctionsOnBothEdges) {
    put_picture(5, 10, "┌──────┐\n│ Boss │\n└──────┘");
    put_picture(9, 10, "┌──────┐\n│ Team │\n└──────┘");
    at(7, 13);
    // The cursor starts on the upper box's bottom edge: the first Down turns it into ┬ and the
    // second fills row 8, which puts the cursor on the lower box's top edge, where Enter makes ┴.
    script("Ins Down*2 Enter");
    loop();
    EXPECT_EQ(chart(5, 10, 11, 18),
              "┌──────┐\n"
              "│ Boss │\n"
              "└──┬───┘\n"
              "   │\n"
              "┌──┴───┐\n"
              "│ Team │\n"
              "└──────┘");
    EXPECT_EQ(error_tones(), 0);
}
