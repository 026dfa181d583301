// The marked rectangle on the screen: see marked_cells.h.
#include "marked_cells.h"

#include <algorithm>

#include "platform/window_kit.h"
#include "ui/editor.h"
#include "ui/view.h"
#include "ui/windows.h"

// Holds the marked rectangle as two corners: the mark cell stored in ed when marking starts, and
// the cursor cell read afresh on each call, so moving the cursor reshapes the rectangle without an
// update here. Both are chart positions; the view offset is applied when window cells are tested
// or coloured.
cell_rect marked_rect() { return rect_between(ed.mark_row, ed.mark_col, ed.cursor_row, ed.cursor_col); }

void start_marking(int row, int col) {
    ed.marking = true;
    ed.mark_row = row;
    ed.mark_col = col;
}

void stop_marking() { ed.marking = false; }

int chart_cell_attr(int window_row, int window_col) {
    if (!ed.marking) return ATTR_NORMAL;
    return marked_rect().holds(ed.view_row + window_row, ed.view_col + window_col) ? ATTR_MARKED : ATTR_NORMAL;
}

void show_marked_cells() {
    if (!ed.marking) return;
    text_window* w = &ed.chart_window;
    const cell_rect rect = marked_rect();
    const int row = w->row, col = w->col;
    // Only the part in view.
    const int top = std::max(rect.top - ed.view_row, 0), bottom = std::min(rect.bottom - ed.view_row, view_rows() - 1);
    const int left = std::max(rect.left - ed.view_col, 0), right = std::min(rect.right - ed.view_col, view_cols() - 1);
    // A rectangle wholly out of view gives top > bottom or left > right, so nothing is coloured.
    for (int wr = top; wr <= bottom; ++wr)
        for (int wc = left; wc <= right; ++wc) {
            if (wr == row && wc == col) continue;
            wk_goto(w, wr, wc, 0);
            wk_attr_cell(w, ATTR_MARKED);
        }
    wk_goto(w, row, col, 0);
}
