// Joining and un-joining cells: see joins.h.
#include "joins.h"

#include "chart/grid.h"
#include "chart/view.h"
#include "platform/window_kit.h"
#include "ui/cursor.h"

int join_lines(int extend, text_window* window, int from_grid) {
    int code = from_grid ? cell_at(cursor_row, cursor_col, window, 1) : cell_at(window->row, window->col, window, 0);
    if (code < 0 || (char_class[code] & CC_TEXT)) return 0;
    int around = neighbour_arms(window, from_grid);
    int done = put_arms_char(around & ARMS_MASK, (around >> 12) & 0xF, extend, window, from_grid);
    if (!from_grid) place_cursor(1, window->row, window->col, window);
    return done;
}

void unjoin_cell(text_window* window) {
    put_blank(window);
    place_cursor(1, window->row, window->col, window);
}
