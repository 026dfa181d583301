// Centring lines, second stage: see centre_bottom_lines.h. The line from
// the box down to its end is moved to the middle column as one segment
// (line_moves.h); when a branch of it ends loosely, the group below moves
// sideways instead (chart/moves.h) and the border is joined to it again.
#include "layout/rules/centre_bottom_lines.h"

#include "chart/grid.h"
#include "chart/joins.h"
#include "chart/moves.h"
#include "layout/engine/layout_state.h"
#include "layout/engine/step_guard.h"
#include "layout/engine/structure.h"
#include "layout/rules/border_lines.h"
#include "layout/rules/line_moves.h"

namespace {

void join_grid_cell(layout_work& w, int row, int col) { join_layout_cell(w, row, col, 0); }

void center_bottom_line(layout_work& w, const box_slot& box) {
    border_lines down = lines_on_row(w, box.bottom, box.left, box.right, ARM_DOWN);
    if (down.count != 1) return;
    int end = box.bottom;
    for (int r = box.bottom + 1; r <= w.doc.rows && (layout_class(w.doc, r, down.first) & ARM_UP); ++r) end = r;
    // Branches that end loosely belong to what hangs there: the whole group moves.
    for (int r = box.bottom + 1; r <= end; ++r)
        if (line_has_loose_end(w.doc, r, down.first)) {
            guarded_step(w, step_kind::bottom_line,
                         [&] { align_hanging_group(w, box.top, box.left, box.bottom, box.right); });
            return;
        }
    int centre = middle_of(box.left + 1, box.right - 1);
    if (down.first == centre) return;
    guarded_step(w, step_kind::bottom_line, [&] {
        move_vertical_line(w, 
            {box.bottom, static_cast<int16_t>(down.first), static_cast<int16_t>(end), static_cast<int16_t>(centre)});
    });
}

}  // namespace

int center_bottom_lines(layout_work& w) {
    return for_each_box(w, [&](const box_slot& box) { center_bottom_line(w, box); });
}

void align_hanging_group(layout_work& w, int top, int left, int bottom, int right) {
    (void)top;
    int c = 0;
    for (int col = left; col <= right; ++col)
        if (layout_class(w.doc, bottom, col) & ARM_DOWN) {
            c = col;
            break;
        }
    if (!c || bottom + 1 > w.doc.rows) return;
    int position = w.settings.branch_position;
    int target = position == 0 ? left + 2 : position == 2 ? right - 2 : left + (right - left) / 2;
    int direction = target < c ? DIR_LEFT : DIR_RIGHT;
    int amount = target < c ? c - target : target - c;
    if (amount == 0) return;
    if (move_layout_group(w, bottom + 1, c, amount, direction) > 0) w.changed = 1;
    // The border loses the old line's arm and gains the moved one's.
    join_grid_cell(w, bottom, c);
    int step = direction == DIR_LEFT ? -1 : 1;
    int col = c;
    while (col != target && !(layout_class(w.doc, bottom + 1, col) & ARM_UP)) col += step;
    join_grid_cell(w, bottom, col);
}
