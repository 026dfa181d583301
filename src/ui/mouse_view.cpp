// The mouse over the chart window: see mouse_view.h.
#include "mouse_view.h"

#include "platform/window_kit.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/status.h"
#include "ui/view.h"

// Maps screen cells to chart cells for clicks and wheel turns. A click inside the chart window
// moves the cursor there; the wheel shifts the view origin, then fits the cursor into the new
// view. Both finish through cursor_to, which sets the window position and the chart position
// together, the second being origin plus offset.
int chart_window_cell(int screen_row, int screen_col, int* row, int* col) {
    const text_window& w = ed.chart_window;
    if (screen_row < w.top || screen_row > w.bottom || screen_col < w.left || screen_col > w.right) return 0;
    *row = screen_row - w.top;
    *col = screen_col - w.left;
    return 1;
}

static void cursor_to(int row, int col) {
    place_cursor(1, row, col, &ed.chart_window);
    ed.cursor_row = ed.view_row + row;
    ed.cursor_col = ed.view_col + col;
    show_position();
}

int click_to_cursor(const mouse_event& click) {
    int row, col;
    if (!chart_window_cell(click.row, click.col, &row, &col)) return 0;
    cursor_to(row, col);
    return 1;
}

static int held(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

int wheel_scroll(const mouse_event& wheel) {
    const bool up = wheel.kind == MOUSE_WHEEL_UP;
    const int direction = wheel.shift ? (up ? DIR_LEFT : DIR_RIGHT) : (up ? DIR_UP : DIR_DOWN);
    const int amount = wheel.shift ? SCROLL_COLS : SCROLL_ROWS;
    const int n = scroll_room(amount, direction);
    if (n <= 0) return 0;
    switch (direction) {
        case DIR_UP: ed.view_row -= n; break;
        case DIR_DOWN: ed.view_row += n; break;
        case DIR_LEFT: ed.view_col -= n; break;
        default: ed.view_col += n; break;
    }
    // With view_row now 8, a cursor on row 10 keeps its cell at window row 2, but one on row 5
    // gives -3, held to 0, and lands on row 8.
    const int row = held(ed.cursor_row - ed.view_row, 0, view_rows() - 1);
    const int col = held(ed.cursor_col - ed.view_col, 0, view_cols() - 1);
    // Compared before cursor_to overwrites the old cursor position.
    const int moved = ed.view_row + row != ed.cursor_row || ed.view_col + col != ed.cursor_col;
    ed.chart_window.row = row;
    ed.chart_window.col = col;
    refresh_view();
    cursor_to(row, col);
    return moved;
}
