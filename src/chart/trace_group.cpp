// The group tracer: see trace_group.h.
//
// The follower walks the outside of the group with its left hand on the
// wall: at every cell it tries to turn left, then straight on, then right,
// then back. Every cell it visits joins its row's span, so a row's span runs
// from the leftmost to the rightmost outline cell. The
// row of the start cell is a wall everywhere except at the start column,
// and leaving upward there ends the trace.
#include "trace_group.h"

#include "chart/grid.h"
#include "chart/text_block.h"

namespace {

const uint16_t arm_of[4] = {ARM_UP, ARM_RIGHT, ARM_DOWN, ARM_LEFT};

// Directions tried at a cell, in order, by heading.
const int turn_order[4][4] = {
    {DIR_LEFT, DIR_UP, DIR_RIGHT, DIR_DOWN},  // heading up
    {DIR_UP, DIR_RIGHT, DIR_DOWN, DIR_LEFT},  // heading right
    {DIR_RIGHT, DIR_DOWN, DIR_LEFT, DIR_UP},  // heading down
    {DIR_DOWN, DIR_LEFT, DIR_UP, DIR_RIGHT},  // heading left
};

inline int opposite(int d) { return (d + 2) % 4; }
inline int class_at(const chart& doc, int row, int col) { return char_class[*doc.cell(row, col)]; }

struct tracer {
    chart& doc;
    int start_row, start_col;
    int closed_start_row;
    int row, col, heading;
    int lowest;
};

void add_cell(tracer& t, int row, int col) {
    row_span& span = t.doc.spans[row];
    if (span.first == 0 || col < span.first) span.first = static_cast<int16_t>(col);
    if (col > span.last) span.last = static_cast<int16_t>(col);
    if (row > t.lowest) t.lowest = row;
}

// A label met beside a line end: its whole text run joins the row's span.
void take_label(tracer& t, int label_col, int step) {
    box_spec run = {};
    if (!text_run(t.doc, t.row, label_col, &run)) return;
    row_span& span = t.doc.spans[t.row];
    // The walker's own cell keeps the row marked, whichever side the label is on.
    if (span.first == 0) add_cell(t, t.row, t.col);
    if (step > 0 && run.right > span.last) span.last = run.right;
    if (step < 0 && run.left < span.first) span.first = run.left;
}

// One step sideways; a cell that does not connect (text, a blank, a line
// character without the arm back) turns the walker round. A label one blank
// away counts as touching.
inline void move_sideways(tracer& t, int step) {
    int dir = step > 0 ? DIR_RIGHT : DIR_LEFT;
    int next = t.col + step;
    if (next < 1 || next > t.doc.cols) {
        t.heading = opposite(dir);
        return;
    }
    int cls = class_at(t.doc, t.row, next);
    if (cls & arm_of[opposite(dir)]) {
        t.col = next;
        return;
    }
    int reached = next;
    if (cls & CC_BLANK) {
        reached = next + step;
        if (reached < 1 || reached > t.doc.cols || (class_at(t.doc, t.row, reached) & CC_BLANK)) {
            t.heading = opposite(dir);
            return;
        }
    }
    if (class_at(t.doc, t.row, reached) & CC_TEXT) take_label(t, reached, step);
    t.heading = opposite(dir);
}

// The move step. Returns 1 when the walker leaves upward through the start cell.
int move_step(tracer& t) {
    switch (t.heading) {
        case DIR_UP:
            if (t.row - 1 < t.start_row) {
                t.heading = DIR_DOWN;
                return t.col == t.start_col;
            }
            if (t.closed_start_row && t.row - 1 == t.start_row && t.col != t.start_col) {
                t.heading = DIR_DOWN;
                return 0;
            }
            if (class_at(t.doc, t.row - 1, t.col) & ARM_DOWN)
                --t.row;
            else
                t.heading = DIR_DOWN;
            return 0;
        case DIR_DOWN:
            if (t.row + 1 <= t.doc.rows && (class_at(t.doc, t.row + 1, t.col) & ARM_UP))
                ++t.row;
            else
                t.heading = DIR_UP;
            return 0;
        case DIR_RIGHT: move_sideways(t, +1); return 0;
        default: move_sideways(t, -1); return 0;
    }
}

// The turn step: the first direction of the turn order in which the cell has
// an arm. 0 when it has none.
int turn_step(tracer& t) {
    int cls = class_at(t.doc, t.row, t.col);
    // The cell itself is part of the outline even when its first try
    // succeeds: a junction whose arm leads nowhere (├ at a box side with no
    // line) would otherwise fall outside its row's span and stay behind.
    add_cell(t, t.row, t.col);
    for (int d : turn_order[t.heading]) {
        if (cls & arm_of[d]) {
            t.heading = d;
            return 1;
        }
    }
    return 0;
}

}  // namespace

int trace_group_from(chart& doc, int start_row, int start_col, int closed_start_row) {
    // Row 0 is allowed: group selection puts a temporary stem there.
    if (start_row < 0 || start_row > doc.rows || start_col < 1 || start_col > doc.cols) return 0;
    int cls = class_at(doc, start_row, start_col);
    if (!(cls & ARM_UP) || !(cls & ARM_DOWN)) return 0;
    for (int r = 0; r <= doc.rows; ++r) doc.spans[r] = {0, 0};

    tracer t = {doc, start_row, start_col, closed_start_row, start_row - 1, start_col, DIR_DOWN, start_row};
    // The walk visits each (cell, heading) at most once on its way round; more
    // steps than that mean a pattern it cannot close, which counts as no group.
    long limit = 4L * (doc.rows + 2) * (doc.cols + 2);
    int result = 0;
    for (long steps = 0; steps < limit; ++steps) {
        if (move_step(t)) {
            result = t.lowest - start_row + 1;
            break;
        }
        if (!turn_step(t)) break;
    }
    if (!result)
        for (int r = 0; r <= doc.rows; ++r) doc.spans[r] = {0, 0};
    return result;
}
