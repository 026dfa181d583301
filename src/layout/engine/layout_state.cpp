// The layout's settings and cell helpers: see layout_state.h.
#include "layout/engine/layout_state.h"

#include <algorithm>

#include "chart/chart.h"
#include "chart/joins.h"
#include "chart/moves.h"
#include "chart/settings.h"
#include "layout/engine/step_guard.h"

// With a range of 1 to 5, a value of 9 reads as 5 and 0 reads as 1. An entry whose minimum is
// above its maximum has no range, and its value passes unchanged. The entry number itself is not
// checked.
int layout_setting(const chart& doc, int entry) {
    const setting_entry& e = doc.settings[entry];
    int value = e.value;
    if (e.minimum <= e.maximum) {
        if (value < e.minimum) value = e.minimum;
        if (value > e.maximum) value = e.maximum;
    }
    return value;
}

make_pretty_settings read_make_pretty_settings(const chart& doc) {
    make_pretty_settings s;
    s.spacing = layout_setting(doc, SET_MP_SPACING);
    s.box_gap = layout_setting(doc, SET_MP_BOX_GAP);
    s.gap_reach = layout_setting(doc, SET_MP_GAP_REACH);
    s.line_length = layout_setting(doc, SET_MP_LINE_LENGTH);
    s.justify_text = layout_setting(doc, SET_MP_JUSTIFY_TEXT);
    s.justification = layout_setting(doc, SET_MP_JUSTIFICATION);
    s.center_lines = layout_setting(doc, SET_MP_CENTER_LINES);
    s.center_children = layout_setting(doc, SET_MP_CENTER_CHILDREN);
    s.branch_position = layout_setting(doc, SET_MP_BRANCH_POSITION);
    s.box_margin = layout_setting(doc, SET_BOX_MARGIN);
    return s;
}

// The bounds and the arms are tested before anything is written, so a refused call leaves both
// chart and notes alone. Only a cell really written is noted.
int put_straight_piece(layout_work& w, int row, int col, int arms) {
    chart& doc = w.doc;
    if (row < 1 || row > doc.rows || col < 1 || col > doc.cols || !(arms & ARMS_MASK)) return 0;
    const int put = put_arms_at(doc, row, col, arms, 1, 1);
    if (put) note_written(w, row, col, col);
    return put;
}

// Notes (row, col) alone, which relies on join_cell writing no other cell.
int join_layout_cell(layout_work& w, int row, int col, int extend) {
    const int joined = join_cell(w.doc, row, col, extend);
    if (joined) note_written(w, row, col, col);
    return joined;
}

namespace {

// The marked region (the first run of marked rows from row 1) as it was
// before it moved k cells in direction, and where it went.
void note_moved_region(layout_work& w, int k, int direction) {
    // Indexed by direction, so the order up, right, down, left must match the DIR_ numbering.
    static const int step_row[4] = {-1, 0, 1, 0}, step_col[4] = {0, 1, 0, -1};
    const chart& doc = w.doc;
    const int dr = step_row[direction] * k, dc = step_col[direction] * k;
    int r = 1;
    while (r <= doc.rows && doc.spans[r].first == 0) ++r;
    // A first column of 0 means an unmarked row, and the region ends at the first one.
    for (; r <= doc.rows && doc.spans[r].first != 0; ++r) {
        const int first = std::max<int>(doc.spans[r].first, 1), last = std::min<int>(doc.spans[r].last, doc.cols);
        if (first > last) continue;
        note_written(w, r, first, last);
        // Both places are noted, since the move changes the cells left as well as those reached:
        // columns 10 to 14 moved 3 right give 10 to 14 and 13 to 17.
        note_written(w, r + dr, first + dc, last + dc);
    }
}

}  // namespace

// The notes use k, the distance move_group returns, not the count asked for. They read the row
// spans, which must still show the region where it stood before the move.
int move_layout_group(layout_work& w, int row, int col, int count, int direction) {
    const int k = move_group(w.doc, row, col, count, direction);
    if (k > 0) {
        note_moved_region(w, k, direction);
        guard_region_moved(w, k, direction);
    }
    return k;
}

// Traces nothing: the caller must have marked the region in the row spans first.
int move_layout_marked(layout_work& w, int count, int direction) {
    const int k = move_marked(w.doc, count, direction);
    if (k > 0) {
        note_moved_region(w, k, direction);
        guard_region_moved(w, k, direction);
    }
    return k;
}
