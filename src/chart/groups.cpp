// Group selection: see groups.h.
#include "groups.h"

#include "chart/boxes.h"
#include "chart/grid.h"
#include "chart/joins.h"
#include "chart/trace_group.h"

// The edge cell under the temporary stem becomes a junction with it. Row 0
// is not part of the chart for the join, so for a box in row 1 the stem's
// arm is added by hand.
static void join_stem(int row, int col) {
    if (row > 1) {
        join_cell(row, col, 0);
        return;
    }
    int around = arms_around(row, col);
    int arms = (around & ARMS_MASK) | arm_bit(DIR_UP, LINE_SINGLE);
    int count = ((around >> 12) & 0xF) + 1;
    put_arms_at(row, col, arms, count, 0);
}

int select_group(int row, int col) {
    box_spec box = {};
    if (!find_box(row, col, &box)) return trace_group_from(row, col, 0);
    // Row 0 may hold scratch data; the stem may stand there.
    for (int c = 1; c <= the_chart->cols; ++c) *grid_cell(0, c) = 0x20;
    const int stem_row = box.top - 1, stem_col = box.left + 1;
    uint8_t* stem = grid_cell(stem_row, stem_col);
    uint8_t* edge = grid_cell(box.top, stem_col);
    const uint8_t old_stem = *stem, old_edge = *edge;
    *stem = 0xB3;
    join_stem(box.top, stem_col);
    // The stem row is closed: a box hanging straight from a bus joins the bus
    // in that row, and the bus with the box's siblings is not part of it.
    int rows = trace_group_from(stem_row, stem_col, 1);
    *stem = old_stem;
    *edge = old_edge;
    the_chart->spans[stem_row] = {0, 0};
    return rows;
}
