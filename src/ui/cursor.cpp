// Chart cursor, view refresh, text cursor and display mode.
#include "cursor.h"

#include "chart/grid.h"
#include "platform/text_screen.h"
#include "ui/editor.h"
#include "ui/marked_cells.h"
#include "ui/status.h"
#include "ui/view.h"
#include "ui/windows.h"

// The look of a window's cell without the cursor: in the chart window a
// marked cell keeps the marked colour.
static int plain_attr(const text_window* window) {
    return window == &ed.chart_window ? chart_cell_attr(window->row, window->col) : ATTR_NORMAL;
}

// The old cell gets its plain look before wk_goto moves on, because plain_attr reads the window's
// current position. ed.cursor_row and ed.cursor_col are left alone here; move_cursor sets them.
void place_cursor(int show, int row, int col, text_window* window) {
    wk_attr_cell(window, plain_attr(window));
    wk_goto(window, row, col, 1);
    wk_attr_cell(window, show ? ATTR_HIGHLIGHT : plain_attr(window));
}

// Returns the steps that could not be made, 0 when none are left over. Steps beyond the window's
// edge become the excess, which is tried again by recursion as long as scroll_view reports
// movement. With last row 20, the cursor on row 18 and 5 steps down, it stops at 20 with 3 to go.
int move_cursor(int show, int count, int direction, text_window* window) {
    if (count < 0 && direction >= DIR_UP && direction <= DIR_LEFT) {
        count = -count;
        // Opposite directions are two apart in the order up, right, down, left, so -3 up becomes 3
        // down.
        direction = (direction + 2) % 4;
    }
    int r = window->row, c = window->col;
    int last_row = wk_height(window) - 1, last_col = wk_width(window) - 1;
    int excess = 0;
    switch (direction) {
        case DIR_UP:
            r -= count;
            if (r < 0) {
                excess = count - window->row;
                r = 0;
            }
            break;
        case DIR_RIGHT:
            c += count;
            if (c > last_col) {
                excess = c - last_col;
                c = last_col;
            }
            break;
        case DIR_DOWN:
            r += count;
            if (r > last_row) {
                excess = r - last_row;
                r = last_row;
            }
            break;
        case DIR_LEFT:
            c -= count;
            if (c < 0) {
                excess = count - window->col;
                c = 0;
            }
            break;
        default:
            return count;
    }
    // Never past the chart, whatever the window and the view say.
    if (ed.view_row + r > ed.doc.rows) r = ed.doc.rows - ed.view_row;
    // Chart cells count from 1, so a chart of 100 columns seen from column 61 allows c up to 39.
    if (ed.view_col + c > ed.doc.cols) c = ed.doc.cols - ed.view_col;
    if (r < 0) r = 0;
    if (c < 0) c = 0;
    place_cursor(show, r, c, window);
    ed.cursor_row = ed.view_row + r;
    ed.cursor_col = ed.view_col + c;
    if (show) show_position();
    if (excess > 0) {
        if (scroll_view(direction, window) > 0) return move_cursor(show, excess, direction, window);
        return excess;
    }
    return 0;
}

void refresh_view() {
    fill_top_lines();
    // Before start-up gives the chart its cells there is nothing to show.
    if (!ed.doc.has_cells()) return;
    draw_view(grid_cell(ed.doc, ed.view_row, ed.view_col), &ed.chart_window);
    place_cursor(1, ed.chart_window.row, ed.chart_window.col, &ed.chart_window);
}

void cursor_visible(int show) {
    uint8_t& start = ed.remembered_cursor_start;
    uint8_t& end = ed.remembered_cursor_end;
    // Values above 13, such as the 255 of a new editor, mean the shape is not known yet; it is
    // read before the first change so that it can be put back.
    if (start > 13 || end > 13) bios_get_cursor_shape(&start, &end);
    if (show)
        bios_set_cursor_shape(start & 0x0F, end & 0x0F);
    else
        bios_set_cursor_shape(static_cast<uint8_t>(start | 0x20), end);
}

void display_mode(int set) {
    int mode = bios_video_mode();
    if (mode >= 7) return;
    if (set) {
        // Saved before the change, for the later call with set 0; while this is still -1 that call
        // restores nothing.
        ed.remembered_video_mode = mode;
        bios_set_video_mode(2);
        cursor_visible(0);
    } else if (ed.remembered_video_mode >= 0) {
        bios_set_video_mode(ed.remembered_video_mode);
    }
}
