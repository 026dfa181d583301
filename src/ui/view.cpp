// The view onto the grid: see view.h.
#include "view.h"

#include <cstring>

#include "chart/grid.h"
#include "platform/devices.h"
#include "platform/text_screen.h"
#include "platform/window_kit.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/marked_cells.h"
#include "ui/status.h"
#include "ui/windows.h"

// Maps a window of the screen onto the chart grid and keeps three positions in step: the view
// origin, the cursor's chart cell and the cursor's place in the window. Chart cells count from 1
// and window places from 0, so the window place is the cursor cell less the origin. Scrolling
// moves the origin under a fixed cell, paging moves origin and cell together, and a jump or a
// resize works the origin out again. Each then calls refresh_view, except where a resize finds
// something open over the chart and leaves that redraw for later.
static int video_supported() {
    int mode = bios_video_mode();
    return mode == 2 || mode == 3 || mode == 7;
}

// The edges are inclusive, hence the + 1: rows 2 to 24 make 23.
int view_rows() { return ed.chart_window.bottom - ed.chart_window.top + 1; }
int view_cols() { return ed.chart_window.right - ed.chart_window.left + 1; }
int page_rows() { return view_rows() - 2; }
int page_cols() { return view_cols() - 4; }

// The window's rows from the first, the columns at and right of skip_cols
// in the rows above skip_rows, all columns below.
static void draw_rows(const uint8_t* origin, const text_window* window, int skip_rows, int skip_cols) {
    const uint8_t attr = wk_attr_value(window->attr);
    const int width = window->right - window->left + 1;
    for (int r = 0; r <= window->bottom - window->top; ++r) {
        const int screen_row = window->top + r;
        // On a screen of 100 columns and 30 rows, skipping 25 rows and 80 columns draws columns 80
        // to 99 beside the old area and whole rows from 25 down. A window no wider than skip_cols
        // gets nothing in the upper rows.
        const int first = screen_row < skip_rows ? skip_cols - window->left : 0;
        const uint8_t* src = origin + r * ed.doc.stride;
        screen_cell* dst = &platform.screen.cells[screen_row][window->left];
        for (int c = first < 0 ? 0 : first; c < width; ++c) dst[c] = {src[c], attr};
    }
}

int draw_view(const uint8_t* origin, text_window* window) {
    if (!video_supported()) return 0;
    draw_rows(origin, window, 0, 0);
    // Marks come last, as draw_rows has just given each cell the window's plain attribute.
    if (window == &ed.chart_window) show_marked_cells();
    return 1;
}

// How many of the wanted cells the view can move before it meets the chart's edge; -1 for an
// unknown direction, so callers test for n <= 0.
int scroll_room(int amount, int direction) {
    if (amount < 0) amount = -amount;
    int room;
    switch (direction) {
        case DIR_UP: room = ed.view_row - 1; break;
        // The last origin puts the chart's last row on the window's last: with 100 rows and 23
        // shown that is 78, so from 70 there is room for 8.
        case DIR_DOWN: room = ed.doc.rows - (view_rows() - 1) - ed.view_row; break;
        case DIR_LEFT: room = ed.view_col - 1; break;
        case DIR_RIGHT: room = ed.doc.cols - (view_cols() - 1) - ed.view_col; break;
        default: return -1;
    }
    // A chart smaller than the window would give negative room.
    if (room < 0) room = 0;
    return amount < room ? amount : room;
}

// Moves the view origin n cells in a direction.
static void shift_origin(int direction, int n) {
    switch (direction) {
        case DIR_UP: ed.view_row -= n; break;
        case DIR_DOWN: ed.view_row += n; break;
        case DIR_LEFT: ed.view_col -= n; break;
        default: ed.view_col += n; break;
    }
}

// The cursor stays on its chart cell, so its window place moves the opposite way and may end up
// outside the window; nothing here brings it back.
int scroll_view(int direction, text_window* window) {
    int step = (direction == DIR_UP || direction == DIR_DOWN) ? SCROLL_ROWS : SCROLL_COLS;
    int n = scroll_room(step, direction);
    if (n <= 0) return n;
    shift_origin(direction, n);
    switch (direction) {
        case DIR_UP: window->row += n; break;
        case DIR_DOWN: window->row -= n; break;
        case DIR_LEFT: window->col += n; break;
        default: window->col -= n; break;
    }
    refresh_view();
    return n;
}

// Origin and cursor cell shift by the same n, so the cursor's place in the window holds and needs
// no update.
void page_view(int direction, int amount, text_window* window) {
    (void)window;
    int n = scroll_room(amount, direction);
    if (n <= 0) return;
    shift_origin(direction, n);
    switch (direction) {
        case DIR_UP: ed.cursor_row -= n; break;
        case DIR_DOWN: ed.cursor_row += n; break;
        case DIR_LEFT: ed.cursor_col -= n; break;
        default: ed.cursor_col += n; break;
    }
    refresh_view();
    show_position();
}

void home_view(int reset_status) {
    ed.view_row = ed.view_col = 1;
    ed.cursor_row = ed.cursor_col = 2;
    place_cursor(1, 1, 1, &ed.chart_window);
    refresh_view();
    if (reset_status) show_status(0);
    show_position();
}

int in_window(int row, int col, const text_window* window) {
    return row >= 0 && row <= window->bottom - window->top && col >= 0 && col <= window->right - window->left;
}

// Takes the whole step or none: when the target is outside, the window's cursor stays put and 0
// comes back. It neither scrolls nor changes the cursor's chart cell.
int step_in_window(int count, int direction, text_window* window) {
    int row = window->row, col = window->col;
    switch (direction) {
        case DIR_UP: row -= count; break;
        case DIR_RIGHT: col += count; break;
        case DIR_DOWN: row += count; break;
        case DIR_LEFT: col -= count; break;
        default: return 0;
    }
    if (!in_window(row, col, window)) return 0;
    wk_goto(window, row, col, 0);
    return 1;
}

// The view origin on one axis that shows a cell in the middle of a window
// of this size, inside the chart.
static int centred_origin(int cell, int size, int chart_size) {
    // For cell 50 in a window of 23 the origin is 39, with 11 rows on either side. Near the end of
    // a 100-row chart, cell 95 would give 84, which is cut to 78.
    int origin = cell - size / 2;
    if (origin > chart_size - (size - 1)) origin = chart_size - (size - 1);
    return origin < 1 ? 1 : origin;
}

void cursor_to_cell(int row, int col) {
    if (row < 1 || row > ed.doc.rows || col < 1 || col > ed.doc.cols) return;
    // Each axis is judged alone, so a jump along a visible row leaves the view's rows where they
    // were.
    if (row < ed.view_row || row >= ed.view_row + view_rows())
        ed.view_row = centred_origin(row, view_rows(), ed.doc.rows);
    if (col < ed.view_col || col >= ed.view_col + view_cols())
        ed.view_col = centred_origin(col, view_cols(), ed.doc.cols);
    ed.cursor_row = row;
    ed.cursor_col = col;
    ed.chart_window.row = row - ed.view_row;
    ed.chart_window.col = col - ed.view_col;
    refresh_view();
    show_position();
}

// The view origin on one axis: as it was if the cursor's cell stays in the
// window and the window stays on the chart, else moved as little as that takes.
static int kept_origin(int origin, int cursor, int size, int chart_size) {
    // A window shrunk to 15 rows with origin 40 and cursor 60 shows only up to 54, so the origin
    // becomes 46.
    if (cursor > origin + size - 1) origin = cursor - (size - 1);
    if (origin > chart_size - (size - 1)) origin = chart_size - (size - 1);
    // The cursor can lie before the origin after a scroll. Lowering the origin last cannot break
    // the limit set just above.
    if (origin > cursor) origin = cursor;
    return origin < 1 ? 1 : origin;
}

void fill_top_lines() {
    const uint8_t attr = wk_attr_value(ed.status_window.attr);
    for (int r = 0; r < ed.chart_window.top; ++r)
        for (int c = SCREEN_COLS; c < platform.screen.cols; ++c) platform.screen.cells[r][c] = {0x20, attr};
}

void fit_chart_window() {
    // The new edges must be set first, because view_rows and view_cols below read them.
    ed.chart_window.bottom = platform.screen.rows - 1;
    ed.chart_window.right = platform.screen.cols - 1;
    ed.screen_window.bottom = platform.screen.rows - 1;
    ed.screen_window.right = platform.screen.cols - 1;
    if (!ed.doc.has_cells()) return;
    ed.view_row = kept_origin(ed.view_row, ed.cursor_row, view_rows(), ed.doc.rows);
    ed.view_col = kept_origin(ed.view_col, ed.cursor_col, view_cols(), ed.doc.cols);
    ed.chart_window.row = ed.cursor_row - ed.view_row;
    ed.chart_window.col = ed.cursor_col - ed.view_col;
}

void screen_resized() {
    fit_chart_window();
    if (!ed.doc.has_cells()) return;
    if (!ed.chart_showing) {
        // Only around what is open over the chart now (in the PC's screen);
        // the rest when it has closed.
        if (video_supported())
            draw_rows(grid_cell(ed.doc, ed.view_row, ed.view_col), &ed.chart_window, SCREEN_ROWS, SCREEN_COLS);
        // Tells redraw_after_resize that the part under the open window is still stale.
        ed.redraw_pending = 1;
        return;
    }
    refresh_view();
    show_status(0);
    show_position();
}

void redraw_after_resize() {
    if (!ed.redraw_pending) return;
    // Cleared before drawing, so one resize leads to one late redraw.
    ed.redraw_pending = 0;
    refresh_view();
    ed.status_dirty = 1;
}
