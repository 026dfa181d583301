// The boundary of a box and the sideways row shifts: see shift_sideways.h.
#include "layout/rules/shift_sideways.h"

#include <algorithm>
#include <cstring>

#include "chart/grid.h"
#include "chart/trace_group.h"
#include "layout/engine/layout_state.h"
#include "layout/engine/step_guard.h"
#include "layout/engine/structure.h"

namespace {

inline int slot_in_use(const layout_work& w, int slot) {
    return slot >= 1 && slot <= BOX_TABLE_SLOTS && w.boxes[slot].top >= 1;
}

// The first non-blank column of the row from col on, or the last column when
// there is none.
int first_non_blank(layout_work& w, int row, int col) {
    if (col < 1) col = 1;
    const int first = w.ends.first(w.doc, w.changes, row);
    if (!first || col > w.ends.last(w.doc, w.changes, row)) return w.doc.cols;
    if (col <= first) return first;
    for (int c = col; c <= w.doc.cols; ++c)
        if (!is_blank_code(*grid_cell(w.doc, row, c))) return c;
    return w.doc.cols;
}

// The last non-blank column of the row, 0 for a blank row.
int last_non_blank(layout_work& w, int row) { return w.ends.last(w.doc, w.changes, row); }

// The lowest slot whose box has its bottom border on row and spans col.
int box_with_bottom_at(layout_work& w, int row, int col) {
    for (int j = 1; j <= BOX_TABLE_SLOTS; ++j) {
        const box_slot& b = w.boxes[j];
        if (b.top >= 1 && b.bottom == row && b.left <= col && col <= b.right) return j;
    }
    return 0;
}

int bottom_has_down_arm(layout_work& w, const box_slot& b) {
    for (int c = b.left; c <= b.right; ++c)
        if (layout_class(w.doc, b.bottom, c) & ARM_DOWN) return 1;
    return 0;
}

// Marks the subtree hanging below the box's bottom border, if any.
void mark_subtree(layout_work& w, const box_slot& b) {
    int row = b.bottom + 1;
    if (row > w.doc.rows) return;
    for (int c = b.left + 1; c < w.doc.cols; ++c)
        if (layout_class(w.doc, row, c) & ARM_UP) {
            trace_group_from(w.doc, row, c, 0);
            return;
        }
}

// The lowest slot whose box holds row r and reaches from left of col to col.
int box_across(layout_work& w, int r, int col) {
    if (col > w.doc.cols) return 0;
    for (int j = 1; j <= BOX_TABLE_SLOTS; ++j) {
        const box_slot& b = w.boxes[j];
        if (b.top >= 1 && b.top <= r && r <= b.bottom && b.left < col && col <= b.right) return j;
    }
    return 0;
}

// Whether row r has, from column col on, a non-blank cell right under a
// non-blank cell of the row above: boxes and lines run on from row to row
// that way, so a row without one starts what is not joined to the rows above.
bool hangs_on_row_above(layout_work& w, int r, int col) {
    for (int c = col < 1 ? 1 : col; c <= w.doc.cols; ++c)
        if (!is_blank_code(*grid_cell(w.doc, r, c)) && !is_blank_code(*grid_cell(w.doc, r - 1, c))) return true;
    return false;
}

// Where the boundary of row r at column c cuts a horizontal line, a right
// shift fills the opening with the line's own horizontal piece.
void mark_fill(layout_work& w, int r, int c) {
    if (c <= 1 || c > w.doc.cols || !(layout_class(w.doc, r, c) & ARM_LEFT)) return;
    int right_arms = layout_class(w.doc, r, c - 1) & ARM_RIGHT;
    int code = char_for_arms(right_arms | (right_arms << 2));
    *grid_cell(w.doc, r, 0) = static_cast<uint8_t>(code < 0 ? 0 : code);
}

}  // namespace

void mark_box_boundary(layout_work& w, int slot) {
    for (int r = 0; r <= w.doc.rows; ++r) {
        *grid_cell(w.doc, r, 0) = 0;
        w.doc.spans[r] = {0, 0};
    }
    for (int c = 0; c <= w.doc.cols; ++c) *grid_cell(w.doc, 0, c) = 0;
    if (!slot_in_use(w, slot)) return;
    const box_slot box = w.boxes[slot];
    if (box.bottom > w.doc.rows || box.left < 1 || box.left > w.doc.cols) return;

    mark_subtree(w, box);
    w.doc.spans[box.bottom].first = box.left;
    // Below the subtree, what stands right of the box moves too: a family
    // further right that reaches below the box would otherwise be cut in two.
    // Only as far down as such a family can reach: a row with nothing right
    // of the box's left column that stands on something of the row above
    // ends it, and what lies below (another band of the chart) stays.
    int low = box.bottom;
    while (low < w.doc.rows && w.doc.spans[low + 1].first) ++low;
    for (int r = low + 1; r <= w.doc.rows && hangs_on_row_above(w, r, box.left); ++r) {
        // A box that reaches across the box's left column goes whole, with
        // the side its middle is on.
        int c = box.left, first = 0;
        for (int j = box_across(w, r, c); j && !first; j = box_across(w, r, c)) {
            const box_slot& b = w.boxes[j];
            if (b.left + (b.right - b.left) / 2 >= box.left)
                first = b.left;
            else
                c = b.right + 1;
        }
        if (!first) first = first_non_blank(w, r, c);
        w.doc.spans[r].first = static_cast<int16_t>(first);
        mark_fill(w, r, first);
    }

    // Climb from the box's left side: along its top border to the line that
    // enters it, up that line to its junction, along the horizontal line to
    // the right until a line leaves it upward, up that one, and so on.
    int c = box.left;
    for (int r = box.bottom - 1; r >= 1; --r) {
        int cls = layout_class(w.doc, r, c);
        int first;
        if (cls & HORIZONTAL_ARMS) {
            int j = box_with_bottom_at(w, r, c);
            if (j && bottom_has_down_arm(w, w.boxes[j])) {
                // A parent box the line enters from below moves along.
                first = w.boxes[j].left;
                c = first;
            } else if (j) {
                c = w.boxes[j].right + 1;
                if (c > w.doc.cols) c = w.doc.cols;
                first = first_non_blank(w, r, c);
            } else {
                mark_fill(w, r, c);
                first = c;
                while (c < w.doc.cols && !(layout_class(w.doc, r, c) & ARM_UP)) ++c;
            }
        } else {
            first = first_non_blank(w, r, c);
        }
        w.doc.spans[r].first = static_cast<int16_t>(first);
    }
}

int shift_right(layout_work& w, int n) {
    if (n < 1) return 0;
    int16_t lasts[GRID_MAX_ROWS + 1];
    for (int r = 1; r <= w.doc.rows; ++r) {
        int last = last_non_blank(w, r);
        if (w.doc.cols - last < n) return 0;
        lasts[r] = static_cast<int16_t>(last);
    }
    // Each marked row's cells from its boundary to its last moved whole.
    region_move moved;
    moved.top = 1;
    moved.cols_right = n;
    for (int r = 1; r <= w.doc.rows; ++r) {
        const int first = w.doc.spans[r].first, last = lasts[r];
        moved.spans.emplace_back(first > 0 && last > 0 ? first : 1, first > 0 && last > 0 ? last : 0);
    }
    guard_region_moved(w, std::move(moved));
    for (int r = 1; r <= w.doc.rows; ++r) {
        w.doc.spans[r].last = lasts[r];
        int first = w.doc.spans[r].first, last = lasts[r];
        if (first <= 0 || last <= 0) continue;
        if (first <= last)
            std::memmove(grid_cell(w.doc, r, first + n), grid_cell(w.doc, r, first), static_cast<size_t>(last - first + 1));
        uint8_t fill = *grid_cell(w.doc, r, 0);
        for (int c = first; c < first + n && c <= w.doc.cols; ++c) *grid_cell(w.doc, r, c) = fill;
        note_written(w, r, first, std::max(last + n, first + n - 1));
    }
    return 1;
}

int shift_left(layout_work& w, int n) {
    if (n < 1) return 0;
    int end = 1;
    for (; end <= w.doc.rows && w.doc.spans[end].first != 0; ++end) {
        int first = w.doc.spans[end].first;
        if (first <= n || first > w.doc.cols) return 0;
        for (int c = first - n; c < first; ++c)
            if (layout_class(w.doc, end, c) & TEXT_OR_VERTICAL) return 0;
    }
    if (end == 1) return 0;  // nothing marked from row 1
    region_move moved;
    moved.top = 1;
    moved.cols_right = -n;
    for (int r = 1; r < end; ++r) moved.spans.emplace_back(w.doc.spans[r].first, w.doc.cols);
    guard_region_moved(w, std::move(moved));
    for (int r = 1; r < end; ++r) {
        int first = w.doc.spans[r].first;
        w.doc.spans[r].last = static_cast<int16_t>(w.doc.cols);
        std::memmove(grid_cell(w.doc, r, first - n), grid_cell(w.doc, r, first),
                     static_cast<size_t>(w.doc.cols - first + 1));
        std::memset(grid_cell(w.doc, r, w.doc.cols - n + 1), 0x20, static_cast<size_t>(n));
        note_written(w, r, first - n, w.doc.cols);
    }
    return 1;
}

int push_box_right(layout_work& w, int n, int slot) {
    mark_box_boundary(w, slot);
    int done = shift_right(w, n);
    if (done) w.changed = 1;
    return done;
}

int pull_box_left(layout_work& w, int n, int slot) {
    mark_box_boundary(w, slot);
    int done = shift_left(w, n);
    if (done) w.changed = 1;
    return done;
}
