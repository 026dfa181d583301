// Segment moves: see line_moves.h.
//
// Each cell of the segment is carried to its new place. A line that crossed
// the old place keeps a piece there; a line that ended at it is drawn out to
// the new place (from behind) or cut back to it (from the front).
#include "layout/rules/line_moves.h"

#include <utility>
#include <vector>

#include "chart/grid.h"
#include "chart/joins.h"
#include "layout/engine/layout_state.h"
#include "layout/engine/structure.h"

namespace {

// The cell gets the character with both arms; a pair no character has
// leaves it blank.
void put_both_arms(layout_work& w, int row, int col, int arms) {
    if (put_arms_at(w.doc, row, col, arms, 2, 0)) note_written(w, row, col, col);
}

int in_chart(const chart& doc, int row, int col) { return row >= 1 && row <= doc.rows && col >= 1 && col <= doc.cols; }

}  // namespace

void join_segment_ends(layout_work& w, segment_record seg) {
    join_layout_cell(w, seg.f1, seg.f2, 1);
    join_layout_cell(w, seg.f1, seg.f4, 1);
    join_layout_cell(w, seg.f3, seg.f4, 1);
    join_layout_cell(w, seg.f3, seg.f2, 1);
}

int move_vertical_line(layout_work& w, segment_record seg) {
    int top = seg.f1, bottom = seg.f3;
    int from = seg.f2, to = seg.f4;
    if (top > bottom || !in_chart(w.doc, top, from) || !in_chart(w.doc, bottom, from) || !in_chart(w.doc, bottom, to))
        return 0;
    // The lower end tells which column holds the line.
    int up_from = layout_class(w.doc, bottom, from) & ARM_UP, up_to = layout_class(w.doc, bottom, to) & ARM_UP;
    if ((up_from != 0) == (up_to != 0)) return 0;
    if (up_to) {
        int t = from;
        from = to;
        to = t;
    }
    // The line stays inside the boxes it ends on.
    for (int j = 1; j <= BOX_TABLE_SLOTS; ++j) {
        const box_slot& b = w.boxes[j];
        if (b.top < 1 || !(b.bottom == top || b.top == bottom) || from < b.left || from > b.right) continue;
        if (to <= b.left) to = b.left + 1;
        if (to >= b.right) to = b.right - 1;
    }
    if (to == from || !in_chart(w.doc, top, to)) return 0;
    int step = to > from ? 1 : -1;
    // The way must be free of text and of other vertical lines.
    for (int r = top + 1; r < bottom; ++r)
        for (int c = from + step; c != to + step; c += step)
            if (layout_class(w.doc, r, c) & TEXT_OR_VERTICAL) return 0;

    // Junctions of other lines on the way (only the end rows can have them:
    // the rows between were checked free).
    std::vector<std::pair<int, int>> crossings;
    int back_arm = step > 0 ? ARM_RIGHT : ARM_LEFT;   // what the cell behind points with
    int front_arm = step > 0 ? ARM_LEFT : ARM_RIGHT;  // what the cell in front points with
    for (int r = top; r <= bottom; ++r) {
        uint8_t code = *grid_cell(w.doc, r, from);
        int a = layout_class(w.doc, r, from - step) & back_arm;
        int b = layout_class(w.doc, r, from + step) & front_arm;
        put_cell(w, r, from, 0x20);
        put_cell(w, r, to, code);
        if (a && b) {
            put_both_arms(w, r, from, a | b);
            // The line runs on ahead of the move; where it ends before the
            // new place it is drawn out to it, and its end piece joined.
            for (int c = from + step; c != to; c += step) {
                if (is_blank_code(*grid_cell(w.doc, r, c)))
                    put_straight_piece(w, r, c, b);
                else if ((layout_class(w.doc, r, c) & ARMS_MASK) && !(layout_class(w.doc, r, c) & back_arm))
                    crossings.emplace_back(r, c);
            }
        } else if (a) {
            // Drawn out from the old place itself: a line moved by one
            // column would otherwise keep a gap there that the end joins
            // below cannot close. A junction on the way, where another line
            // meets this one, stays and is joined afterwards.
            for (int c = from; c != to; c += step) {
                if (c != from && (layout_class(w.doc, r, c) & VERTICAL_ARMS)) {
                    crossings.emplace_back(r, c);
                    continue;
                }
                put_straight_piece(w, r, c, a);
            }
        } else if (b) {
            // Cut back only as far as the first junction on the way: the
            // line that meets it there must stay joined to what moved.
            for (int c = from + step; c != to; c += step) {
                if (layout_class(w.doc, r, c) & VERTICAL_ARMS) {
                    crossings.emplace_back(r, c);
                    break;
                }
                put_cell(w, r, c, 0x20);
            }
        }
    }
    // The ends at the new place join what they meet; at the old place no
    // stub is drawn out into the gap (extend clear), so a line cut back
    // there ends where it was cut. Junctions on the way are joined first,
    // so that one next to the new place offers it its arm, and again at the
    // end, as the new place may now offer one back.
    for (const auto& [row, col] : crossings) join_layout_cell(w, row, col, 0);
    join_layout_cell(w, top, from, 0);
    join_layout_cell(w, top, to, 1);
    join_layout_cell(w, bottom, to, 1);
    join_layout_cell(w, bottom, from, 0);
    for (int r = top; r <= bottom; ++r) join_layout_cell(w, r, from, 0);
    for (const auto& [row, col] : crossings) join_layout_cell(w, row, col, 0);
    w.changed = 1;
    return 1;
}

int move_horizontal_line(layout_work& w, segment_record seg) {
    int row = seg.f1, target = seg.f3;
    int side = seg.f2, far_end = seg.f4;
    if (!in_chart(w.doc, row, side) || !in_chart(w.doc, target, side) || !in_chart(w.doc, row, far_end) ||
        !in_chart(w.doc, target, far_end))
        return 0;
    // The box side tells which row holds the line.
    int side_arm = side > far_end ? ARM_LEFT : ARM_RIGHT;
    int on_row = layout_class(w.doc, row, side) & side_arm, on_target = layout_class(w.doc, target, side) & side_arm;
    if ((on_row != 0) == (on_target != 0)) return 0;
    if (on_target) {
        int t = row;
        row = target;
        target = t;
    }
    int step = target > row ? 1 : -1;
    int low = side < far_end ? side : far_end, high = side < far_end ? far_end : side;
    // The way must be free of text and of other horizontal lines.
    for (int c = low + 1; c < high; ++c)
        for (int r = row + step; r != target + step; r += step)
            if (layout_class(w.doc, r, c) & TEXT_OR_HORIZONTAL) return 0;

    int back_arm = step > 0 ? ARM_DOWN : ARM_UP;
    int front_arm = step > 0 ? ARM_UP : ARM_DOWN;
    int upper = row < target ? row : target, lower = row < target ? target : row;
    for (int c = low; c <= high; ++c) {
        uint8_t code = *grid_cell(w.doc, row, c);
        int a = layout_class(w.doc, row - step, c) & back_arm;
        int b = layout_class(w.doc, row + step, c) & front_arm;
        put_cell(w, row, c, 0x20);
        put_cell(w, target, c, code);
        // The line from behind is drawn out from the old row to the new one;
        // the line in front is cut back to it. The new cell keeps what it got.
        if (a && b) {
            put_both_arms(w, row, c, a | b);
        } else if (a) {
            put_straight_piece(w, row, c, a);
            for (int r = upper + 1; r < lower; ++r) put_straight_piece(w, r, c, a);
        } else if (b) {
            for (int r = upper + 1; r < lower; ++r) put_cell(w, r, c, 0x20);
        }
    }
    join_segment_ends(w, seg);
    w.changed = 1;
    return 1;
}
