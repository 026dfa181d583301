// Chart cells through the chart window: see chart_window.h.
#include "chart_window.h"

#include "chart/grid.h"
#include "platform/window_kit.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/view.h"

// The view offset turns a window position into a chart cell: with ed.view_row at 10, window row 3
// is chart row 13. The window test comes first, so grid_cell is not asked about positions outside.
int window_code(int row, int col, const text_window* window) {
    if (!in_window(row, col, window)) return -1;
    return *grid_cell(ed.doc, ed.view_row + row, ed.view_col + col);
}

void put_window_cell(text_window* window, uint8_t code) {
    if (!in_window(window->row, window->col, window)) return;
    *grid_cell(ed.doc, ed.view_row + window->row, ed.view_col + window->col) = code;
    wk_put_char(window, code);
}

void put_blank(text_window* window) { put_window_cell(window, 0x20); }

int window_cell_not_text(const text_window* window) {
    int code = window_code(window->row, window->col, window);
    // A position outside counts as not text; testing for a negative code first keeps it from
    // indexing char_class.
    return code < 0 || (char_class[code] & CC_TEXT) == 0;
}

int window_arms_around(const text_window* window) {
    const int row = window->row, col = window->col;
    // Up, right, down, left, the order of the DIR_ directions. A neighbour outside the window goes
    // in as -1.
    const int codes[4] = {window_code(row - 1, col, window), window_code(row, col + 1, window),
                          window_code(row + 1, col, window), window_code(row, col - 1, window)};
    return arms_pointing_in(codes);
}

int put_window_arms(int arms, int count, int extend, text_window* window) {
    int code = arms_code(arms, count, extend);
    if (code < 0) return 0;
    put_window_cell(window, static_cast<uint8_t>(code));
    return 1;
}

int join_window_cell(int extend, text_window* window) {
    int code = window_code(window->row, window->col, window);
    if (code < 0 || (char_class[code] & CC_TEXT)) return 0;
    int around = window_arms_around(window);
    int done = put_window_arms(around & ARMS_MASK, (around >> 12) & 0xF, extend, window);
    // The cursor's highlight is put back even when no character was written.
    place_cursor(1, window->row, window->col, window);
    return done;
}

void unjoin_cell(text_window* window) {
    put_blank(window);
    place_cursor(1, window->row, window->col, window);
}
