// What the three line-centring stages share (centre_top_lines.h,
// centre_bottom_lines.h, centre_side_lines.h): the lines on one side of a
// box, the middle of a side, and the walk over the box table that each of
// them makes.
#pragma once

#include "layout/engine/layout_state.h"
#include "layout/engine/stop_key.h"

// The left one of the two middle cells when the count is even.
inline int middle_of(int first, int last) { return first + (last - first) / 2; }

// Cells of the border run that carry the arm: how many (up to 2) and where
// the first is.
struct border_lines {
    int count;
    int first;
};

inline border_lines lines_on_row(layout_work& w, int row, int left, int right, int arm) {
    border_lines found = {0, 0};
    for (int c = left + 1; c < right && found.count < 2; ++c)
        if (layout_class(w.doc, row, c) & arm) {
            if (!found.count) found.first = c;
            ++found.count;
        }
    return found;
}

inline border_lines lines_on_column(layout_work& w, int col, int top, int bottom, int arm) {
    border_lines found = {0, 0};
    for (int r = top + 1; r < bottom && found.count < 2; ++r)
        if (layout_class(w.doc, r, col) & arm) {
            if (!found.count) found.first = r;
            ++found.count;
        }
    return found;
}

// Calls handle for every box of the table, polling the stop key per slot
// and redrawing after each box. 1, or 0 when a key stopped it.
template <typename Handler>
int for_each_box(layout_work& w, Handler handle) {
    stop_check_at_once(w.watch);
    for (int k = 1; k <= BOX_TABLE_SLOTS; ++k) {
        if (stop_requested(w.watch)) return 0;
        const box_slot box = w.boxes[k];
        if (box.top < 1) continue;
        int changed = w.changed;
        w.changed = 0;
        handle(box);
        if (w.changed) redraw_chart(w.watch);
        w.changed = static_cast<int16_t>(w.changed | changed);
    }
    return 1;
}
