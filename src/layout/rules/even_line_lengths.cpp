// Spacing, first stage: even line lengths (see even_line_lengths.h). Every
// box's connector to the junction above it and to the one below it is
// stretched or shortened to the run's line length, each change a guarded
// step, and what hangs below a connector moves with it.
#include "layout/rules/even_line_lengths.h"

#include "chart/grid.h"
#include "chart/moves.h"
#include "layout/engine/layout_state.h"
#include "layout/engine/step_guard.h"
#include "layout/engine/stop_key.h"
#include "layout/engine/structure.h"

namespace {

struct junction {
    int row, col;  // row 0: none
};

// The junction above the box's top border: the lowest of those its upward
// lines reach, the leftmost of equals.
junction upper_junction(layout_work& w, int top, int left, int right) {
    junction best = {0, 0};
    for (int c = left + 1; c < right; ++c) {
        if (!(layout_class(w.doc, top, c) & ARM_UP)) continue;
        for (int r = top - 1; r >= 1; --r) {
            int cls = layout_class(w.doc, r, c);
            if (!(cls & ARM_DOWN)) break;
            if (cls & HORIZONTAL_ARMS) {
                if (r > best.row) best = {r, c};
                break;
            }
        }
    }
    return best;
}

// The junction below the bottom border: the highest of those its downward
// lines reach, the leftmost of equals.
junction lower_junction(layout_work& w, int bottom, int left, int right) {
    junction best = {0, 0};
    for (int c = left + 1; c < right; ++c) {
        if (!(layout_class(w.doc, bottom, c) & ARM_DOWN)) continue;
        for (int r = bottom + 1; r <= w.doc.rows; ++r) {
            int cls = layout_class(w.doc, r, c);
            if (!(cls & ARM_UP)) break;
            if (cls & HORIZONTAL_ARMS) {
                if (best.row == 0 || r < best.row) best = {r, c};
                break;
            }
        }
    }
    return best;
}

// Brings the connector of d cells to the wanted length g. 1 when it tried.
int even_connector(layout_work& w, int d, int g, int pivot_row, int pivot_col) {
    if (d == g) return 0;
    if (d < g)
        stretch_connector(w, DIR_DOWN, g - d, pivot_row, pivot_col);
    else
        stretch_connector(w, DIR_UP, d - g, pivot_row, pivot_col);
    return 1;
}

// Both connectors of one box, each a guarded step; 1 when the chart may
// have changed.
int even_box_connectors(layout_work& w, box_slot box, int g) {
    int changed = 0;
    junction above = upper_junction(w, box.top, box.left, box.right);
    if (above.row && box.top - above.row - 1 != g && !line_has_loose_end(w.doc, above.row, above.col)) {
        int tried = 0;
        int kept = guarded_step(w, step_kind::upper_connector, [&] {
            tried = even_connector(w, box.top - above.row - 1, g, above.row, above.col);
        });
        if (tried && kept) {
            changed = 1;
            // The box now starts at the first horizontal arm below the junction.
            for (int r = above.row + 1; r <= w.doc.rows; ++r)
                if (layout_class(w.doc, r, above.col) & HORIZONTAL_ARMS) {
                    int moved = r - box.top;
                    box.top = static_cast<int16_t>(box.top + moved);
                    box.bottom = static_cast<int16_t>(box.bottom + moved);
                    break;
                }
        }
    }
    junction below = lower_junction(w, box.bottom, box.left, box.right);
    if (below.row && below.row - box.bottom - 1 != g && !line_has_loose_end(w.doc, below.row, below.col)) {
        int tried = 0;
        int kept = guarded_step(w, step_kind::lower_connector, [&] {
            tried = even_connector(w, below.row - box.bottom - 1, g, box.bottom, below.col);
        });
        if (tried && kept) changed = 1;
    }
    return changed;
}

int shorten(layout_work& w, int n, int pivot_row, int col) {
    if (pivot_row + 1 > w.doc.rows) return 0;
    int end = pivot_row + n + 1;
    if (end > w.doc.rows) end = w.doc.rows;
    // Only a run of vertical pieces is taken apart; anything else stays.
    for (int r = pivot_row + 1; r <= end; ++r)
        if (!(layout_class(w.doc, r, col) & ARM_DOWN)) return 0;
    int arms = 0;
    for (int r = pivot_row + 1; r <= end; ++r) {
        arms = layout_class(w.doc, r, col) & ARM_DOWN;
        put_cell(w, r, col, 0x20);
    }
    put_straight_piece(w, end, col, arms);
    move_layout_group(w, end, col, n, DIR_UP);
    // A move that fell short is closed up again.
    int last = end + 1 > w.doc.rows ? w.doc.rows : end + 1;
    for (int r = pivot_row + 1; r <= last; ++r) {
        if (!is_blank_code(*grid_cell(w.doc, r, col))) break;
        put_straight_piece(w, r, col, arms);
    }
    return 0;
}

// Another line that came down into the moved group through the pivot row
// was cut there: it is drawn down again to where the group now is. The
// span of the pivot row is still the one the group move traced.
void rejoin_cut_lines(layout_work& w, int pivot_row, int pivot_col) {
    const row_span span = w.doc.spans[pivot_row];
    for (int c = span.first; c >= 1 && c <= span.last && c <= w.doc.cols; ++c) {
        if (c == pivot_col) continue;
        int arms = layout_class(w.doc, pivot_row - 1, c) & ARM_DOWN;
        if (!arms) continue;
        for (int r = pivot_row; r <= w.doc.rows && is_blank_code(*grid_cell(w.doc, r, c)); ++r)
            put_straight_piece(w, r, c, arms);
    }
}

int lengthen(layout_work& w, int n, int pivot_row, int col) {
    uint8_t pivot = *grid_cell(w.doc, pivot_row, col);
    int arms = layout_class(w.doc, pivot_row, col) & ARM_DOWN;
    int below = layout_class(w.doc, pivot_row + 1, col);
    if (pivot_row + 1 <= w.doc.rows && !(below & HORIZONTAL_ARMS)) arms = below & ARM_DOWN;
    // The pivot becomes a plain piece, so the group below is cut off from
    // the line through the pivot and moves alone.
    put_straight_piece(w, pivot_row, col, arms);
    int moved = move_layout_group(w, pivot_row, col, n, DIR_DOWN);
    put_cell(w, pivot_row, col, pivot);
    if (moved < 1) return 0;
    rejoin_cut_lines(w, pivot_row, col);
    int r = pivot_row + 1;
    for (; r <= w.doc.rows; ++r) {
        int cls = layout_class(w.doc, r, col);
        if (cls & (HORIZONTAL_ARMS | CC_TEXT)) break;
        put_straight_piece(w, r, col, arms);
    }
    w.changed = 1;
    return r - pivot_row;
}

}  // namespace

int stretch_connector(layout_work& w, int direction, int n, int pivot_row, int pivot_col) {
    if (n < 1 || pivot_row < 1 || pivot_row > w.doc.rows || pivot_col < 1 || pivot_col > w.doc.cols) return 0;
    int result = 0;
    if (direction == DIR_UP)
        result = shorten(w, n, pivot_row, pivot_col);
    else if (direction == DIR_DOWN)
        result = lengthen(w, n, pivot_row, pivot_col);
    return result;
}

int even_line_lengths(layout_work& w, int first_row, int last_row, int column_extent) {
    stop_check_at_once(w.watch);
    int g = w.settings.line_length;
    if (first_row < 1) first_row = 1;
    if (last_row > w.doc.rows) last_row = w.doc.rows;
    int rescan = 0;
    for (int pass = 1; pass <= 2; ++pass) {
        for (int row = first_row; row <= last_row; ++row) {
            if (stop_requested(w.watch)) return 0;
            if (rescan) {
                if (!find_boxes(w, w.doc.rows, column_extent, 1)) return 0;
                count_box_tops(w);
                redraw_chart(w.watch);
                rescan = 0;
            }
            int n = *grid_cell(w.doc, row, 0);
            for (int slot = 1; slot <= BOX_TABLE_SLOTS && n > 0; ++slot) {
                box_slot& box = w.boxes[slot];
                if (box.top != row || box.done) continue;
                --n;
                box.done = 1;
                if (even_box_connectors(w, box, g)) rescan = 1;
            }
        }
        // The second pass starts from a fresh table.
        rescan = 1;
    }
    return 1;
}
