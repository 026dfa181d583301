// The boundary of a box and the sideways row shifts: see shift_sideways.h.
#include "shift_sideways.h"

#include <cstring>

#include "chart/grid.h"
#include "chart/trace_group.h"
#include "layout/layout_state.h"
#include "layout/structure.h"

namespace {

inline int slot_in_use(int slot) { return slot >= 1 && slot <= BOX_TABLE_SLOTS && the_layout.boxes[slot].top >= 1; }

// The first non-blank column of the row from col on, or the last column when
// there is none.
int first_non_blank(int row, int col) {
    for (int c = col < 1 ? 1 : col; c <= the_chart->cols; ++c)
        if (!is_blank_code(*grid_cell(*the_chart, row, c))) return c;
    return the_chart->cols;
}

// The last non-blank column of the row, 0 for a blank row.
int last_non_blank(int row) {
    for (int c = the_chart->cols; c >= 1; --c)
        if (!is_blank_code(*grid_cell(*the_chart, row, c))) return c;
    return 0;
}

// The lowest slot whose box has its bottom border on row and spans col.
int box_with_bottom_at(int row, int col) {
    for (int j = 1; j <= BOX_TABLE_SLOTS; ++j) {
        const box_slot& b = the_layout.boxes[j];
        if (b.top >= 1 && b.bottom == row && b.left <= col && col <= b.right) return j;
    }
    return 0;
}

int bottom_has_down_arm(const box_slot& b) {
    for (int c = b.left; c <= b.right; ++c)
        if (layout_class(b.bottom, c) & ARM_DOWN) return 1;
    return 0;
}

// Marks the subtree hanging below the box's bottom border, if any.
void mark_subtree(const box_slot& b) {
    int row = b.bottom + 1;
    if (row > the_chart->rows) return;
    for (int c = b.left + 1; c < the_chart->cols; ++c)
        if (layout_class(row, c) & ARM_UP) {
            trace_group_from(*the_chart, row, c, 0);
            return;
        }
}

// The lowest slot whose box holds row r and reaches from left of col to col.
int box_across(int r, int col) {
    if (col > the_chart->cols) return 0;
    for (int j = 1; j <= BOX_TABLE_SLOTS; ++j) {
        const box_slot& b = the_layout.boxes[j];
        if (b.top >= 1 && b.top <= r && r <= b.bottom && b.left < col && col <= b.right) return j;
    }
    return 0;
}

// Whether row r has, from column col on, a non-blank cell right under a
// non-blank cell of the row above: boxes and lines run on from row to row
// that way, so a row without one starts what is not joined to the rows above.
bool hangs_on_row_above(int r, int col) {
    for (int c = col < 1 ? 1 : col; c <= the_chart->cols; ++c)
        if (!is_blank_code(*grid_cell(*the_chart, r, c)) && !is_blank_code(*grid_cell(*the_chart, r - 1, c))) return true;
    return false;
}

// Where the boundary of row r at column c cuts a horizontal line, a right
// shift fills the opening with the line's own horizontal piece.
void mark_fill(int r, int c) {
    if (c <= 1 || c > the_chart->cols || !(layout_class(r, c) & ARM_LEFT)) return;
    int right_arms = layout_class(r, c - 1) & ARM_RIGHT;
    int code = char_for_arms(right_arms | (right_arms << 2));
    *grid_cell(*the_chart, r, 0) = static_cast<uint8_t>(code < 0 ? 0 : code);
}

}  // namespace

void mark_box_boundary(int slot) {
    for (int r = 0; r <= the_chart->rows; ++r) {
        *grid_cell(*the_chart, r, 0) = 0;
        the_chart->spans[r] = {0, 0};
    }
    for (int c = 0; c <= the_chart->cols; ++c) *grid_cell(*the_chart, 0, c) = 0;
    if (!slot_in_use(slot)) return;
    const box_slot box = the_layout.boxes[slot];
    if (box.bottom > the_chart->rows || box.left < 1 || box.left > the_chart->cols) return;

    mark_subtree(box);
    the_chart->spans[box.bottom].first = box.left;
    // Below the subtree, what stands right of the box moves too: a family
    // further right that reaches below the box would otherwise be cut in two.
    // Only as far down as such a family can reach: a row with nothing right
    // of the box's left column that stands on something of the row above
    // ends it, and what lies below (another band of the chart) stays.
    int low = box.bottom;
    while (low < the_chart->rows && the_chart->spans[low + 1].first) ++low;
    for (int r = low + 1; r <= the_chart->rows && hangs_on_row_above(r, box.left); ++r) {
        // A box that reaches across the box's left column goes whole, with
        // the side its middle is on.
        int c = box.left, first = 0;
        for (int j = box_across(r, c); j && !first; j = box_across(r, c)) {
            const box_slot& b = the_layout.boxes[j];
            if (b.left + (b.right - b.left) / 2 >= box.left)
                first = b.left;
            else
                c = b.right + 1;
        }
        if (!first) first = first_non_blank(r, c);
        the_chart->spans[r].first = static_cast<int16_t>(first);
        mark_fill(r, first);
    }

    // Climb from the box's left side: along its top border to the line that
    // enters it, up that line to its junction, along the horizontal line to
    // the right until a line leaves it upward, up that one, and so on.
    int c = box.left;
    for (int r = box.bottom - 1; r >= 1; --r) {
        int cls = layout_class(r, c);
        int first;
        if (cls & HORIZONTAL_ARMS) {
            int j = box_with_bottom_at(r, c);
            if (j && bottom_has_down_arm(the_layout.boxes[j])) {
                // A parent box the line enters from below moves along.
                first = the_layout.boxes[j].left;
                c = first;
            } else if (j) {
                c = the_layout.boxes[j].right + 1;
                if (c > the_chart->cols) c = the_chart->cols;
                first = first_non_blank(r, c);
            } else {
                mark_fill(r, c);
                first = c;
                while (c < the_chart->cols && !(layout_class(r, c) & ARM_UP)) ++c;
            }
        } else {
            first = first_non_blank(r, c);
        }
        the_chart->spans[r].first = static_cast<int16_t>(first);
    }
}

int shift_right(int n) {
    if (n < 1) return 0;
    static int16_t lasts[GRID_MAX_ROWS + 1];
    for (int r = 1; r <= the_chart->rows; ++r) {
        int last = last_non_blank(r);
        if (the_chart->cols - last < n) return 0;
        lasts[r] = static_cast<int16_t>(last);
    }
    for (int r = 1; r <= the_chart->rows; ++r) {
        the_chart->spans[r].last = lasts[r];
        int first = the_chart->spans[r].first, last = lasts[r];
        if (first <= 0 || last <= 0) continue;
        if (first <= last) std::memmove(grid_cell(*the_chart, r, first + n), grid_cell(*the_chart, r, first), static_cast<size_t>(last - first + 1));
        uint8_t fill = *grid_cell(*the_chart, r, 0);
        for (int c = first; c < first + n && c <= the_chart->cols; ++c) *grid_cell(*the_chart, r, c) = fill;
    }
    return 1;
}

int shift_left(int n) {
    if (n < 1) return 0;
    int end = 1;
    for (; end <= the_chart->rows && the_chart->spans[end].first != 0; ++end) {
        int first = the_chart->spans[end].first;
        if (first <= n || first > the_chart->cols) return 0;
        for (int c = first - n; c < first; ++c)
            if (layout_class(end, c) & TEXT_OR_VERTICAL) return 0;
    }
    if (end == 1) return 0;  // nothing marked from row 1
    for (int r = 1; r < end; ++r) {
        int first = the_chart->spans[r].first;
        the_chart->spans[r].last = static_cast<int16_t>(the_chart->cols);
        std::memmove(grid_cell(*the_chart, r, first - n), grid_cell(*the_chart, r, first), static_cast<size_t>(the_chart->cols - first + 1));
        std::memset(grid_cell(*the_chart, r, the_chart->cols - n + 1), 0x20, static_cast<size_t>(n));
    }
    return 1;
}

int push_box_right(int n, int slot) {
    mark_box_boundary(slot);
    int done = shift_right(n);
    if (done) the_layout.changed = 1;
    return done;
}

int pull_box_left(int n, int slot) {
    mark_box_boundary(slot);
    int done = shift_left(n);
    if (done) the_layout.changed = 1;
    return done;
}
