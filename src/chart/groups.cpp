// Group selection: see groups.h.
#include "groups.h"

#include "chart/boxes.h"
#include "chart/grid.h"
#include "chart/joins.h"
#include "chart/trace_group.h"

// The edge cell under the temporary stem becomes a junction with it. Row 0
// is not part of the chart for the join, so for a box in row 1 the stem's
// arm is added by hand.
static void join_stem(chart& doc, int row, int col) {
    if (row > 1) {
        join_cell(doc, row, col, 0);
        return;
    }
    int around = arms_around(doc, row, col);
    int arms = (around & ARMS_MASK) | arm_bit(DIR_UP, LINE_SINGLE);
    int count = ((around >> 12) & 0xF) + 1;
    put_arms_at(doc, row, col, arms, count, 0);
}

int select_group(chart& doc, int row, int col) {
    box_spec box = {};
    if (!find_box(doc, row, col, &box)) return trace_group_from(doc, row, col, 0);
    // Row 0 may hold scratch data; the stem may stand there.
    for (int c = 1; c <= doc.cols; ++c) *doc.cell(0, c) = 0x20;
    const int stem_row = box.top - 1, stem_col = box.left + 1;
    uint8_t* stem = doc.cell(stem_row, stem_col);
    uint8_t* edge = doc.cell(box.top, stem_col);
    const uint8_t old_stem = *stem, old_edge = *edge;
    *stem = 0xB3;
    join_stem(doc, box.top, stem_col);
    // The stem row is closed: a box hanging straight from a bus joins the bus
    // in that row, and the bus with the box's siblings is not part of it.
    int rows = trace_group_from(doc, stem_row, stem_col, 1);
    *stem = old_stem;
    *edge = old_edge;
    doc.spans[stem_row] = {0, 0};
    return rows;
}
